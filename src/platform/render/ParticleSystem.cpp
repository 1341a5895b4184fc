/*
 * Emits, moves and draws the particles of one system, which all live in the vector `_particles`. A
 * step of Simulate first ages and moves the living through Advance, then adds new ones through
 * Emit, for the steady rate and for the bursts that fall due; `_cycleTime` and `_rateDebt` carry
 * the emission from step to step. Draw works out size and colour from a particle's age, so nothing
 * but age, position and velocity has to be advanced. Play, Stop and Clear act on this system and,
 * if asked, on those below it. Enabling joins the shared budget and disabling leaves it.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>

#include "platform/base/Time.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/render/DrawList.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleBudget.h"
#include "platform/render/Sprite.h"
#include "platform/render/detail/Shading.h"
#include "platform/scene/SceneObject.h"

namespace {
// Maps points and directions of a transform's space into the world with the arithmetic of
// Transform::TransformPoint and TransformDirection, but with each level's sine and cosine worked out
// once for a whole burst rather than once per particle. Deeper chains than it keeps are left to the
// transform itself.
class WorldPlacement {
public:
    // Holds a reference to the transform and copies its levels as they are now, so it must be used
    // at once and dropped before anything moves.
    explicit WorldPlacement(const Transform& t) : _transform(t), _direction(Turn(t.GetRotation())) {
        const Transform* level = &t;
        for (; level && _depth < MaxDepth; level = level->GetParent())
            _levels[_depth++] = {level->GetLocalScale().XY(), Turn(level->GetLocalRotation()),
                                 level->GetLocalPosition().XY()};
        // A null level means the root was reached, so a chain of exactly MaxDepth levels still
        // counts as complete; with one more, Point goes through the transform.
        _complete = level == nullptr;
    }

    Vec2 Point(Vec2 local) const {
        if (!_complete) return _transform.TransformPoint(Vec3(local)).XY();
        for (int i = 0; i < _depth; ++i) {
            const Level& l = _levels[i];
            // From the object up to the root, each level scales, then turns, then shifts; another
            // order gives another place. With an object at (1, 0) under a parent at (0, 5), scaled
            // by 2 and turned 90 degrees, the local origin goes to (1, 0), (2, 0), (0, 2) and ends
            // at (0, 7).
            local = l.turn.Apply({local.x * l.scale.x, local.y * l.scale.y});
            local = {local.x + l.position.x, local.y + l.position.y};
        }
        return local;
    }
    // Turns only, without scale or position, so a WORLD particle keeps its start speed in world
    // units however large its object is.
    Vec2 Direction(Vec2 local) const { return _direction.Apply(local); }

private:
    struct Rotation {
        float c = 1, s = 0;
        Vec2 Apply(Vec2 v) const { return {v.x * c - v.y * s, v.x * s + v.y * c}; }
    };
    static Rotation Turn(float degrees) {
        const float r = degrees * Mathf::Deg2Rad;
        return {std::cos(r), std::sin(r)};
    }
    struct Level {
        Vec2 scale;
        Rotation turn;
        Vec2 position;
    };
    static constexpr int MaxDepth = 8;

    const Transform& _transform;
    Rotation _direction;
    Level _levels[MaxDepth];
    int _depth = 0;
    bool _complete = false;
};

// Game time one frame covers at most in steady play: the app's longest frame at normal speed.
constexpr double LongestFrame = 0.1;

// The most particles `s` holds at once with its settings, in frames of up to LongestFrame. A
// particle lives at most the longest lifetime L, so the live ones were emitted in the last
// L + LongestFrame seconds: from the rate, its amount over that window plus the fraction carried
// in; from the bursts, those of floor(window / cycle) + 1 cycles, as a cycle starts at least a
// cycle after the one before, looping or played again once it ended. One more of each covers
// rounding. Stopping and playing at will, or emitting by hand, can exceed it: the storage grows.
std::size_t MostAlive(const ParticleSystem& s) {
    // The fields are public and can hold anything, so the limits given in Reflect are applied
    // again here: a negative maximum would become a huge size_t.
    const double cap = std::clamp(s.maxParticles, 0, 100000);
    const double window = std::max({s.startLifetime.x, s.startLifetime.y, 1e-3f}) + LongestFrame;
    double perCycle = 0;
    for (const ParticleBurst& burst : s.bursts)
        perCycle += std::max(burst.count, 0);
    const double cycles = std::floor(window / std::max(s.duration, 1e-3f)) + 2;
    // With a duration and lifetime of 1, a rate of 10 and one burst of 10, the window is 1.1
    // seconds and touches 3 cycles, which makes 30 + 11 + 2 = 43 particles.
    const double most = perCycle * cycles + std::max(s.rateOverTime, 0.f) * window + 2;
    return std::size_t(most < cap ? most : cap); // unreadable settings (NaN) reserve the cap
}

// Calls f on every particle system of the objects below `transform` (not on its own object).
template <class F>
void ForEachDescendantSystem(const Transform& transform, F& f) {
    // Goes down depth first, a parent's system before those of its children, and passes through
    // objects that have no system of their own.
    for (Transform* child : transform.Children()) {
        if (auto* system = child->GetSceneObject().GetComponent<ParticleSystem>()) f(*system);
        ForEachDescendantSystem(*child, f);
    }
}
} // namespace

void ParticleBurst::Reflect(TypeBuilder<ParticleBurst>& t) {
    t.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count, {0, 100000});
}

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
    t.Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("direction", &ParticleSystem::direction)
        .Field("spreadAngle", &ParticleSystem::spreadAngle)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("sizeOverLifetimeStart", &ParticleSystem::sizeOverLifetimeStart)
        .Field("sizeOverLifetimeEnd", &ParticleSystem::sizeOverLifetimeEnd)
        .Field("colorOverLifetimeStart", &ParticleSystem::colorOverLifetimeStart)
        .Field("colorOverLifetimeEnd", &ParticleSystem::colorOverLifetimeEnd)
        .Field("rateOverTime", &ParticleSystem::rateOverTime, {0, 100000})
        .Field("bursts", &ParticleSystem::bursts)
        .Field("maxParticles", &ParticleSystem::maxParticles, {0, 100000})
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("sprite", &ParticleSystem::sprite)
        .Field("randomSeed", &ParticleSystem::randomSeed);
}

// F&& takes a temporary lambda, which has a name by the time it reaches ForEachDescendantSystem
// and so binds to the F& there; one and the same callable serves the whole tree.
template <class F>
void ParticleSystem::ForEachSystem(bool withChildren, F&& f) {
    f(*this);
    if (withChildren) ForEachDescendantSystem(GetTransform(), f);
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) {
        // Checked for each system on its own, so one that is already emitting keeps its place in
        // the cycle while its idle neighbours start. Particles left from an earlier cycle live on.
        if (!s.IsActiveAndEnabled() || s._emitting) return;
        s._emitting = true;
        s._cycleTime = 0;
        s._rateDebt = 0;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) { s._emitting = false; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) { s._particles.clear(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    bool alive = _emitting || !_particles.empty();
    auto check = [&alive](const ParticleSystem& s) { alive = alive || s._emitting || !s._particles.empty(); };
    // The walk below is skipped once this system itself answers the question.
    if (withChildren && !alive) ForEachDescendantSystem(GetTransform(), check);
    return alive;
}

void ParticleSystem::GetParticlePositions(std::vector<Vec2>& out) const {
    out.clear();
    bool world = simulationSpace == ParticleSimulationSpace::WORLD;
    for (const Particle& p : _particles)
        out.push_back(world ? p.position : GetTransform().TransformPoint(Vec3(p.position)).XY());
}

void ParticleSystem::OnCreate() {
    // A fixed seed repeats the same effect on each run, provided the calls that draw numbers come
    // in the same order.
    _random.seed(std::uint32_t(randomSeed != 0 ? randomSeed : GetInstanceID()));
    // Reserved from the settings as they stand now; raising them later costs a reallocation at
    // most, as Emit checks maxParticles itself.
    _particles.reserve(MostAlive(*this));
}

// Comes after OnDisable for a system that was enabled, and without it for one that never was, so
// Leave has to accept a system that holds no slot.
ParticleSystem::~ParticleSystem() {
    ParticleBudget::Leave(*this);
}

void ParticleSystem::OnEnable() {
    ParticleBudget::Join(*this);
    // This system only: those below get their own OnEnable and follow their own playOnAwake.
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    _emitting = false;
    _particles.clear();
    ParticleBudget::Leave(*this);
}

void ParticleSystem::OnUpdate() {
    Simulate(Time::DeltaTime());
}

// The distribution requires its lower end first, so a range with x above y is turned round and
// means the same.
float ParticleSystem::RandomRange(Vec2 range) {
    return std::uniform_real_distribution<float>(std::min(range.x, range.y),
                                                 std::max(range.x, range.y))(_random);
}

void ParticleSystem::Emit(int count) {
    // Trims the request to the room left. The room is negative if maxParticles was lowered below
    // the live count, and then nothing is emitted.
    count = std::min(count, maxParticles - int(_particles.size()));
    if (count <= 0) return;
    std::optional<WorldPlacement> world;
    if (simulationSpace == ParticleSimulationSpace::WORLD) world.emplace(GetTransform());
    // The default direction (0, 1) gives 90 degrees, so a spread of 90 sends particles out between
    // 45 and 135. A zero direction gives atan2(0, 0) = 0, which is along +x.
    const float baseAngle = std::atan2(direction.y, direction.x) * Mathf::Rad2Deg;
    for (int i = 0; i < count; ++i) {
        const float angle =
            (baseAngle + RandomRange({-spreadAngle * 0.5f, spreadAngle * 0.5f})) * Mathf::Deg2Rad;
        const Vec2 heading{std::cos(angle), std::sin(angle)};
        const float offsetAngle = RandomRange({0, 2 * Mathf::PI});
        // The square root spreads the starts evenly over the circle's area. Without it half of
        // them would fall within half the radius, which is only a quarter of the area.
        const Vec2 offset = Vec2{std::cos(offsetAngle), std::sin(offsetAngle)} *
                            (shapeRadius * std::sqrt(RandomRange({0, 1})));
        // Braces evaluate from left to right, so the numbers are drawn as speed, lifetime, size.
        // Reordering these draws changes how a given seed looks. The floor on the lifetime keeps
        // Draw from dividing by zero.
        Particle p{offset, heading * RandomRange(startSpeed), 0, std::max(RandomRange(startLifetime), 1e-3f),
                   RandomRange(startSize)};
        if (world) {
            p.position = world->Point(offset);
            p.velocity = world->Direction(p.velocity);
        }
        _particles.push_back(p);
    }
}

// Takes in `from` but not `to`, so that a burst on the border between two steps fires once.
// `includeEnd` adds the border itself, for the end of a last cycle. Bursts go in list order, and
// earlier ones get the room under maxParticles first.
void ParticleSystem::FireBursts(float from, float to, bool includeEnd) {
    for (const ParticleBurst& burst : bursts)
        if (burst.time >= from && (burst.time < to || (includeEnd && burst.time <= to))) Emit(burst.count);
}

void ParticleSystem::Advance(float seconds) {
    Vec2 fall = gravity * seconds;
    if (simulationSpace == ParticleSimulationSpace::LOCAL) {
        const Transform& t = GetTransform();
        Vec3 origin = t.GetPosition();
        // Brings the world's fall into local space as the difference of two points, which cancels
        // the object's position and keeps its rotation and scale. Done each step, so gravity still
        // pulls the world's way while the object turns.
        fall = t.InverseTransformPoint(origin + Vec3(fall)).XY() - t.InverseTransformPoint(origin).XY();
    }
    for (std::size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += seconds;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, which makes removal cheap but loses the order. `i`
            // stays where it is, because the particle moved here has not been advanced yet.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        // Velocity changes before position, so a particle moves with the speed it has at the end
        // of the step.
        p.velocity += fall;
        p.position += p.velocity * seconds;
        ++i;
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0) return;
    // Advancing comes before emitting, so that new particles are first seen at age 0 where they
    // start. It also comes before the test of `_emitting`, so a stopped system's particles finish
    // their lives.
    Advance(seconds);
    if (!_emitting) return;
    _rateDebt += std::max(rateOverTime, 0.f) * seconds;
    int fromRate = int(_rateDebt);
    // Keeps the fraction for later steps. A rate of 10 at 0.016 seconds adds 0.16 a step: the
    // seventh reaches 1.12, emits one and keeps 0.12. Without this, slow rates would never emit.
    _rateDebt -= float(fromRate);
    if (fromRate > 0) Emit(fromRate);
    float cycle = std::max(duration, 1e-3f);
    float from = _cycleTime, to = _cycleTime + seconds;
    // One step can end several cycles. With a cycle of 1, a time of 0.9 and a step of 0.3, `to` is
    // 1.2: bursts from 0.9 up to 1 fire, then those from 0 up to 0.2. The floor on `cycle` makes
    // the loop end even with a duration of 0.
    while (to >= cycle && _emitting) {
        FireBursts(from, cycle, !looping);
        if (!looping) _emitting = false;
        from = 0;
        to -= cycle;
    }
    if (_emitting) FireBursts(from, to, false);
    _cycleTime = to;
}

void ParticleSystem::Draw(DrawList& list) {
    if (_particles.empty()) return;
    Affine2D toPixels = simulationSpace == ParticleSimulationSpace::WORLD
                            ? list.WorldView()
                            : list.WorldView() * DrawList::LocalToWorld(GetTransform());
    // The length on screen of one upright unit of simulation space, which includes the object's
    // scale for LOCAL particles.
    float pixelsPerUnit = toPixels.ApplyVector({0, 1}).Length();
    float largest = std::max(startSize.x, startSize.y) * std::max(sizeOverLifetimeStart, sizeOverLifetimeEnd);
    DrawTexture texture;
    Vec2 aspect{1, 1};
    if (sprite && !sprite->IsEmpty()) {
        float side = float(std::max(sprite->Width(), sprite->Height()));
        // Asks for the texture at the scale of the largest particle, so the others are shrunk from
        // it. At size 0.5, 100 pixels per unit and a sprite of 200 by 100, the scale is 50 / 200 =
        // 0.25 and the quad measures 0.5 by 0.25 units.
        texture = list.SpriteTexture(*sprite, largest * pixelsPerUnit / side);
        if (!texture) return;
        aspect = {sprite->Width() / side, sprite->Height() / side};
    } else {
        texture = list.DiscTexture();
    }
    // Read at draw time and not stored in the particles, so a change of startColor also tints
    // those already flying.
    Color tint = detail::Shading::Multiply(startColor, detail::Shading(material.get(), Color{}).At(0.5f));
    for (const Particle& p : _particles) {
        float life = p.age / p.lifetime;
        Vec2 half = Vec2{aspect.x, aspect.y} *
                    (p.size * Mathf::LerpUnclamped(sizeOverLifetimeStart, sizeOverLifetimeEnd, life) * 0.5f);
        Rgba8 c = DrawList::ToRgba8(
            detail::Shading::Multiply(tint, Color::Lerp(colorOverLifetimeStart, colorOverLifetimeEnd, life)));
        // The corners are offset before the transform, so LOCAL particles turn and stretch with
        // their object, while WORLD ones stay level with the world's axes.
        list.SpriteQuad(texture,
                        {toPixels.Apply(p.position + Vec2{-half.x, -half.y}),
                         toPixels.Apply(p.position + Vec2{half.x, -half.y}),
                         toPixels.Apply(p.position + half),
                         toPixels.Apply(p.position + Vec2{-half.x, half.y})},
                        false, false, c, true);
    }
}
