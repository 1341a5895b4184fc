#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>

#include "platform/scene/SceneObject.h"
#include "platform/base/Time.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/base/detail/WideVectors.h"
#include "platform/render/DrawList.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/detail/Shading.h"
#include "platform/render/detail/Turns.h"

namespace {
constexpr int Batch = 32; // particles worked out together
// The batch loops run over whole blocks of lanes, a wide vector of floats each, so that they have no
// one-at-a-time remainder; the lanes past a batch's particles are worked out and left unused.
constexpr int Lanes = detail::TurnBlock;
static_assert(Batch % Lanes == 0);

// New particles of a batch, a field per array, so that each step is a loop the compiler vectorises.
struct NewParticles {
    float x[Batch], y[Batch], vx[Batch], vy[Batch], lifetime[Batch], size[Batch];
};

// A turn, as its cosine and sine.
struct Rotation {
    float c, s;
};

// A level of a transform chain. Plain numbers, so that the levels a burst does not use are not
// initialised.
struct Level {
    float scaleX, scaleY;
    Rotation turn;
    float x, y;
};

// Maps the points of `blocks` blocks of the batch through `depth` levels, innermost first, as
// Transform::TransformPoint does (at each, scaled, turned, moved), and turns the velocities by
// `direction`, as Transform::TransformDirection does. One call for the lot, as the loops are short.
BS_WIDE_VECTORS void PlaceBlocks(NewParticles& batch, int blocks, const Level* levels, int depth,
                                 Rotation direction) {
    const int n = blocks * Lanes;
    for (int d = 0; d < depth; ++d) {
        const Level l = levels[d];
        for (int i = 0; i < n; ++i) {
            const float sx = batch.x[i] * l.scaleX, sy = batch.y[i] * l.scaleY;
            batch.x[i] = (sx * l.turn.c - sy * l.turn.s) + l.x;
            batch.y[i] = (sx * l.turn.s + sy * l.turn.c) + l.y;
        }
    }
    for (int i = 0; i < n; ++i) {
        const float dx = batch.vx[i], dy = batch.vy[i];
        batch.vx[i] = dx * direction.c - dy * direction.s;
        batch.vy[i] = dx * direction.s + dy * direction.c;
    }
}

// Maps points and directions of a transform's space into the world with the arithmetic of
// Transform::TransformPoint and TransformDirection, but with each level's sine and cosine worked out
// once for a whole burst rather than once per particle, and each level applied to a whole batch at
// once. Deeper chains than it keeps are left to the transform itself. Made without a transform, for a
// system in local space, it places nothing.
class WorldPlacement {
public:
    explicit WorldPlacement(const Transform* t) : _transform(t) {
        if (!t) return;
        _direction = Turn(t->GetRotation());
        const Transform* level = t;
        for (; level && _depth < MaxDepth; level = level->GetParent()) {
            const Vec3 scale = level->GetLocalScale(), position = level->GetLocalPosition();
            _levels[_depth++] = {scale.x, scale.y, Turn(level->GetLocalRotation()), position.x, position.y};
        }
        _complete = level == nullptr;
    }

    bool Places() const { return _transform != nullptr; }

    // Moves the points of the batch's first blocks and turns their velocities into the world.
    void Place(NewParticles& batch, int blocks) const {
        if (!_complete) {
            for (int i = 0; i < blocks * Lanes; ++i) {
                const Vec2 p = _transform->TransformPoint(Vec3(batch.x[i], batch.y[i], 0)).XY();
                batch.x[i] = p.x, batch.y[i] = p.y;
            }
        }
        PlaceBlocks(batch, blocks, _levels, _complete ? _depth : 0, _direction);
    }

private:
    static Rotation Turn(float degrees) {
        const float r = degrees * Mathf::Deg2Rad;
        // Unturned levels are the common case: the cosine of +-0 is 1 and its sine the zero itself.
        if (r == 0) return {1, r};
        return {std::cos(r), std::sin(r)};
    }
    static constexpr int MaxDepth = 8;

    const Transform* _transform;
    Rotation _direction;
    Level _levels[MaxDepth];
    int _depth = 0;
    bool _complete = false;
};

constexpr std::uint32_t Modulus = std::minstd_rand::modulus;

// state * factor modulo 2^31 - 1 without a division: 2^31 is 1 modulo the modulus, so the
// product's bits from 31 up fold onto those below (both below the modulus, the sum fits 32 bits).
// The low bits come from a 32-bit product, so that only the high ones are packed from 64-bit lanes.
constexpr std::uint32_t Times(std::uint32_t state, std::uint32_t factor) {
    const std::uint32_t low = state * factor;
    const std::uint32_t high = std::uint32_t((std::uint64_t(state) * factor) >> 31);
    const std::uint32_t folded = (low & Modulus) + high;
    // Below twice the modulus: taking it away once, where that does not wrap, brings it below.
    return std::min(folded, folded - Modulus);
}

// A particle takes six draws. The k-th state of std::minstd_rand after s is s * a^k modulo its
// modulus, so every draw of a batch comes from the state before the batch at once instead of one
// after another: the i-th particle's k-th draw from s * a^(6i + k).
constexpr int DrawsPerParticle = 6;
constexpr std::uint32_t Multiplier = std::minstd_rand::multiplier;
// DrawPowers[k - 1][i] = a^(6i + k).
constexpr auto DrawPowers = [] {
    std::array<std::array<std::uint32_t, Batch>, DrawsPerParticle> p{};
    std::uint32_t power = 1;
    for (int i = 0; i < Batch; ++i)
        for (int k = 0; k < DrawsPerParticle; ++k)
            p[std::size_t(k)][std::size_t(i)] = power = Times(power, Multiplier);
    return p;
}();
// BatchPowers[n] = a^(6n): from the state before n particles to the state after them.
constexpr auto BatchPowers = [] {
    std::array<std::uint32_t, Batch + 1> p{1};
    for (int n = 1; n <= Batch; ++n)
        p[std::size_t(n)] = Times(p[std::size_t(n - 1)], DrawPowers[DrawsPerParticle - 1][0]);
    return p;
}();

// The draw std::uniform_real_distribution<float> makes from one state, the same to the bit with
// GCC's library, without its general set-up: the state over the generator's range, that range
// rounded to float being 2^31.
float Unit(std::uint32_t state) {
    constexpr float OverRange = 1.f / 2147483648.f;
    // Steps from 2^31 - 64 up round to 2^31, a draw of 1, which the distribution turns into the float
    // below 1: that is 2^31 - 128 over the range. Clamped on the integer, so there is no branch.
    const std::uint32_t step = std::min<std::uint32_t>(state - std::minstd_rand::min(), 0x7FFFFF80u);
    return float(std::int32_t(step)) * OverRange;
}

// The k-th draw of the i-th particle after `state`.
float NthDraw(std::uint32_t state, int i, int k) {
    return Unit(Times(state, DrawPowers[std::size_t(k - 1)][std::size_t(i)]));
}

// Game time one frame covers at most in steady play: the app's longest frame at normal speed.
constexpr double LongestFrame = 0.1;

// The most particles `s` holds at once with its settings, in frames of up to LongestFrame. A
// particle lives at most the longest lifetime L, so the live ones were emitted in the last
// L + LongestFrame seconds: from the rate, its amount over that window plus the fraction carried
// in; from the bursts, those of floor(window / cycle) + 1 cycles, as a cycle starts at least a
// cycle after the one before, looping or played again once it ended. One more of each covers
// rounding. Stopping and playing at will, or emitting by hand, can exceed it: the storage grows.
std::size_t MostAlive(const ParticleSystem& s) {
    const double cap = std::clamp(s.maxParticles, 0, 100000);
    const double window = std::max({s.startLifetime.x, s.startLifetime.y, 1e-3f}) + LongestFrame;
    double perCycle = 0;
    for (const ParticleBurst& burst : s.bursts)
        perCycle += std::max(burst.count, 0);
    const double cycles = std::floor(window / std::max(s.duration, 1e-3f)) + 2;
    const double most = perCycle * cycles + std::max(s.rateOverTime, 0.f) * window + 2;
    return std::size_t(most < cap ? most : cap); // unreadable settings (NaN) reserve the cap
}

// A random range as the distribution scales a unit draw into it, set up once per burst.
struct Span {
    float low, width;
    static Span Of(Vec2 range) {
        const float a = std::min(range.x, range.y), b = std::max(range.x, range.y);
        return {a, b - a};
    }
    float At(float u) const { return u * width + low; }
};

// What every particle of a burst draws from.
struct BurstDraws {
    float baseAngle; // degrees
    float shapeRadius;
    Span spread, turn, unit, speed, lifetime, size;
};

// The `count` particles whose draws follow `state`, in whole blocks of lanes, before they are placed in
// the world.
BS_WIDE_VECTORS void DrawBatch(const BurstDraws& b, std::uint32_t state, int count, NewParticles& out) {
    if (count <= 0) return;
    const int n = (count + Lanes - 1) / Lanes * Lanes;
    // The headings' angles come first and the offsets' from `count` on, so that the turns take as few
    // blocks as the particles need. Zeros fill the last block turned, and stand for the turns of the
    // unused lanes read past it.
    float angles[2 * Batch + Lanes], cosines[2 * Batch + Lanes], sines[2 * Batch + Lanes], reach[Batch],
        speed[Batch];
    for (int i = 0; i < n; ++i) {
        angles[i] = (b.baseAngle + b.spread.At(NthDraw(state, i, 1))) * Mathf::Deg2Rad;
        reach[i] = b.shapeRadius * std::sqrt(b.unit.At(NthDraw(state, i, 3)));
        speed[i] = b.speed.At(NthDraw(state, i, 4));
        out.lifetime[i] = std::max(b.lifetime.At(NthDraw(state, i, 5)), 1e-3f);
        out.size[i] = b.size.At(NthDraw(state, i, 6));
    }
    for (int i = 0; i < n; ++i)
        angles[count + i] = b.turn.At(NthDraw(state, i, 2));
    const int turned = (2 * count + Lanes - 1) / Lanes * Lanes;
    std::fill_n(angles + count + n, Lanes, 0.f);
    // Angles beyond the reduction, from unreadable settings, have the library turn them.
    if (detail::TurnWholeBlocks(angles, cosines, sines, turned / Lanes) != 0)
        detail::Turns(angles, cosines, sines, turned);
    std::fill_n(cosines + turned, Lanes, 0.f);
    std::fill_n(sines + turned, Lanes, 0.f);
    for (int i = 0; i < n; ++i) {
        out.x[i] = cosines[count + i] * reach[i], out.y[i] = sines[count + i] * reach[i];
        out.vx[i] = cosines[i] * speed[i], out.vy[i] = sines[i] * speed[i];
    }
}

// Calls f on every particle system of the objects below `transform` (not on its own object).
template <class F>
void ForEachDescendantSystem(const Transform& transform, F& f) {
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

template <class F>
void ParticleSystem::ForEachSystem(bool withChildren, F&& f) {
    f(*this);
    if (withChildren) ForEachDescendantSystem(GetTransform(), f);
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) {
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
    // Seeded as std::minstd_rand is.
    const std::uint32_t seed = std::uint32_t(randomSeed != 0 ? randomSeed : GetInstanceID()) % Modulus;
    _random = seed != 0 ? seed : 1;
    _particles.reserve(MostAlive(*this));
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    _emitting = false;
    _particles.clear();
}

void ParticleSystem::OnUpdate() {
    Simulate(Time::DeltaTime());
}

void ParticleSystem::Emit(int count) {
    count = std::min(count, maxParticles - int(_particles.size()));
    if (count <= 0) return;
    const WorldPlacement world(simulationSpace == ParticleSimulationSpace::WORLD ? &GetTransform() : nullptr);
    const BurstDraws draws{
        // Straight up is the common case: a quarter turn, as atan2 gives it (the float nearest pi, halved).
        (direction.x == 0 && direction.y > 0 ? Mathf::PI * 0.5f : std::atan2(direction.y, direction.x)) *
            Mathf::Rad2Deg,
        shapeRadius,
        Span::Of({-spreadAngle * 0.5f, spreadAngle * 0.5f}),
        Span::Of({0, 2 * Mathf::PI}),
        Span::Of({0, 1}),
        Span::Of(startSpeed),
        Span::Of(startLifetime),
        Span::Of(startSize)};
    NewParticles batch;
    for (int first = 0; first < count; first += Batch) {
        const int n = std::min(Batch, count - first), blocks = (n + Lanes - 1) / Lanes;
        DrawBatch(draws, _random, n, batch);
        _random = Times(_random, BatchPowers[std::size_t(n)]);
        if (world.Places()) world.Place(batch, blocks);
        // One by one into the reserved room: a resize would fill it with zeros first.
        for (int i = 0; i < n; ++i)
            _particles.push_back(
                {{batch.x[i], batch.y[i]}, {batch.vx[i], batch.vy[i]}, 0, batch.lifetime[i], batch.size[i]});
    }
}

void ParticleSystem::FireBursts(float from, float to, bool includeEnd) {
    for (const ParticleBurst& burst : bursts)
        if (burst.time >= from && (burst.time < to || (includeEnd && burst.time <= to))) Emit(burst.count);
}

void ParticleSystem::Advance(float seconds) {
    Vec2 fall = gravity * seconds;
    if (simulationSpace == ParticleSimulationSpace::LOCAL) {
        const Transform& t = GetTransform();
        Vec3 origin = t.GetPosition();
        fall = t.InverseTransformPoint(origin + Vec3(fall)).XY() - t.InverseTransformPoint(origin).XY();
    }
    for (std::size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += seconds;
        if (p.age >= p.lifetime) {
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        p.velocity += fall;
        p.position += p.velocity * seconds;
        ++i;
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0) return;
    Advance(seconds);
    if (!_emitting) return;
    _rateDebt += std::max(rateOverTime, 0.f) * seconds;
    int fromRate = int(_rateDebt);
    _rateDebt -= float(fromRate);
    if (fromRate > 0) Emit(fromRate);
    float cycle = std::max(duration, 1e-3f);
    float from = _cycleTime, to = _cycleTime + seconds;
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
    float pixelsPerUnit = toPixels.ApplyVector({0, 1}).Length();
    float largest = std::max(startSize.x, startSize.y) * std::max(sizeOverLifetimeStart, sizeOverLifetimeEnd);
    DrawTexture texture;
    Vec2 aspect{1, 1};
    if (sprite && !sprite->IsEmpty()) {
        float side = float(std::max(sprite->Width(), sprite->Height()));
        texture = list.SpriteTexture(*sprite, largest * pixelsPerUnit / side);
        if (!texture) return;
        aspect = {sprite->Width() / side, sprite->Height() / side};
    } else {
        texture = list.DiscTexture();
    }
    Color tint = detail::Shading::Multiply(startColor, detail::Shading(material.get(), Color{}).At(0.5f));
    const std::array<Vec2, 4> uvs = DrawList::QuadUvs(false, false);
    for (const Particle& p : _particles) {
        float life = p.age / p.lifetime;
        Vec2 half = Vec2{aspect.x, aspect.y} *
                    (p.size * Mathf::LerpUnclamped(sizeOverLifetimeStart, sizeOverLifetimeEnd, life) * 0.5f);
        Rgba8 c = DrawList::ToRgba8(
            detail::Shading::Multiply(tint, Color::Lerp(colorOverLifetimeStart, colorOverLifetimeEnd, life)));
        list.Quad(texture,
                  {toPixels.Apply(p.position + Vec2{-half.x, -half.y}),
                   toPixels.Apply(p.position + Vec2{half.x, -half.y}), toPixels.Apply(p.position + half),
                   toPixels.Apply(p.position + Vec2{-half.x, half.y})},
                  uvs, {c, c, c, c});
    }
}
