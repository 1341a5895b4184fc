#pragma once
// Particles simulated on the CPU and drawn as tinted pictures (a soft disc without a sprite).
// A cycle lasts `duration` seconds of game time: particles are emitted at `rateOverTime` per
// second and in `bursts`; a looping system starts the next cycle, another stops emitting. Each
// particle lives `startLifetime` seconds (a random value between x and y, as for speed and size),
// flies off within `spreadAngle` degrees around `direction` (local), falls with `gravity` (world
// units per second squared) and blends its size and colour from the start to the end values over
// its life. LOCAL particles move with the object; WORLD particles stay where they were emitted.
// Deactivating the system (or disabling it) stops and clears it. Its random numbers are its own,
// so effects do not change the game's random sequence. All systems together keep a budget of the
// area live particles cover: past it the oldest hurry to their end (see ParticleBudget.h).
#include <memory>
#include <random>
#include <vector>

#include "platform/base/Math.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/Renderer.h"

class ParticleBudget;
class Sprite;

enum class ParticleSimulationSpace { LOCAL, WORLD };

class ParticleSystem : public Renderer {
public:
    float duration = 1;
    bool looping = false;
    bool playOnAwake = true;
    Vec2 startLifetime{1, 1};
    Vec2 startSpeed{2, 2};
    Vec2 startSize{0.2f, 0.2f};
    Color startColor;
    Vec2 direction{0, 1};
    float spreadAngle = 360;
    float shapeRadius = 0; // particles start anywhere within this circle
    Vec2 gravity{0, 0};
    float sizeOverLifetimeStart = 1;
    float sizeOverLifetimeEnd = 1;
    Color colorOverLifetimeStart;
    Color colorOverLifetimeEnd;
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    int maxParticles = 1000;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::LOCAL;
    std::shared_ptr<Sprite> sprite;
    int randomSeed = 0; // 0: derived from the instance id

    // A live particle, in the simulation space.
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age;
        float lifetime;
        float size;
    };

    static void Reflect(TypeBuilder<ParticleSystem>& t);

    // Starts a new cycle unless already emitting; systems on inactive objects are left alone.
    void Play(bool withChildren = true);
    // Stops emitting; live particles finish their lives.
    void Stop(bool withChildren = true);
    // Removes every live particle; emission goes on if it was on.
    void Clear(bool withChildren = true);
    // Emitting, or holding live particles (here or, withChildren, in any descendant system).
    bool IsAlive(bool withChildren = true) const;
    bool IsEmitting() const { return _emitting; }
    int ParticleCount() const { return int(_particles.size()); }
    // The live particles, oldest first until the first one dies; the storage is reserved for as
    // many as the settings let live at once.
    const std::vector<Particle>& Particles() const { return _particles; }
    // The world (x, y) of every live particle, replacing the contents of `out`.
    void GetParticlePositions(std::vector<Vec2>& out) const;
    // Emits `count` particles at once (up to maxParticles).
    void Emit(int count);
    // Advances the particles and the emission by `seconds`; the engine calls it every frame.
    void Simulate(float seconds);

    ~ParticleSystem() override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void Draw(DrawList& list) override;

private:
    friend class ParticleBudget;
    template <class F>
    void ForEachSystem(bool withChildren, F&& f);
    void FireBursts(float from, float to, bool includeEnd);
    void Advance(float seconds);
    float RandomRange(Vec2 range);

    std::vector<Particle> _particles;
    bool _emitting = false;
    float _cycleTime = 0;
    float _rateDebt = 0;
    std::minstd_rand _random;
    int _budgetSlot = -1; // where the particle budget keeps it, while enabled
};
