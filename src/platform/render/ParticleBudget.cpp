#include "platform/render/ParticleBudget.h"

#include <algorithm>
#include <vector>

#include "platform/render/ParticleSystem.h"

namespace {
struct Entry {
    float lived; // of its life, 0 to 1
    float area;
};

struct Budget {
    float cap = ParticleBudget::DefaultCap;
    std::vector<ParticleSystem*> systems;
    std::vector<Entry> entries; // kept: a flood like the last one allocates nothing
};

// Never destroyed: systems in objects that outlive main's statics still leave it.
Budget& TheBudget() {
    static Budget* budget = new Budget;
    return *budget;
}

float Lived(const ParticleSystem::Particle& p) {
    return p.age / p.lifetime;
}

float Area(const ParticleSystem& system, const ParticleSystem::Particle& p) {
    float side = p.size * Mathf::LerpUnclamped(system.sizeOverLifetimeStart, system.sizeOverLifetimeEnd, Lived(p));
    return std::max(side * side, ParticleBudget::MinArea);
}

bool Ending(const ParticleSystem::Particle& p) {
    return p.lifetime - p.age <= ParticleBudget::FadeSeconds;
}

// The rest of its life within FadeSeconds, at the same point of its blend.
void Hurry(ParticleSystem::Particle& p) {
    float lived = Lived(p);
    p.lifetime = ParticleBudget::FadeSeconds / (1 - lived);
    p.age = lived * p.lifetime;
}

// The least part of life among the furthest-lived entries that together cover `area` (sorted).
float Reaching(const std::vector<Entry>& sorted, float area) {
    float covered = 0;
    for (const Entry& e : sorted)
        if ((covered += e.area) >= area) return e.lived;
    return 0;
}
} // namespace

float ParticleBudget::Cap() {
    return TheBudget().cap;
}

void ParticleBudget::SetCap(float cap) {
    TheBudget().cap = std::max(cap, 0.f);
}

float ParticleBudget::Covered() {
    float covered = 0;
    for (const ParticleSystem* system : TheBudget().systems)
        for (const ParticleSystem::Particle& p : system->_particles)
            covered += Area(*system, p);
    return covered;
}

void ParticleBudget::Join(ParticleSystem& system) {
    auto& systems = TheBudget().systems;
    if (std::find(systems.begin(), systems.end(), &system) == systems.end()) systems.push_back(&system);
}

void ParticleBudget::Leave(ParticleSystem& system) {
    std::erase(TheBudget().systems, &system);
}

void ParticleBudget::Enforce() {
    Budget& budget = TheBudget();
    if (Covered() <= budget.cap) return;
    budget.entries.clear();
    float covered = 0;
    for (const ParticleSystem* system : budget.systems)
        for (const ParticleSystem::Particle& p : system->_particles) {
            budget.entries.push_back({Lived(p), Area(*system, p)});
            covered += budget.entries.back().area;
        }
    std::sort(budget.entries.begin(), budget.entries.end(),
              [](const Entry& a, const Entry& b) { return a.lived > b.lived; });
    // Furthest through their lives first (ties in the order of the systems): beyond the cap's worth
    // they go now, the next cap's worth fades.
    const float over = covered - budget.cap;
    float going = std::max(over - budget.cap, 0.f), fading = std::min(over, budget.cap);
    const float goFrom = going > 0 ? Reaching(budget.entries, going) : 2.f;
    const float fadeFrom = Reaching(budget.entries, over);
    for (ParticleSystem* system : budget.systems) {
        auto& particles = system->_particles;
        for (std::size_t i = 0; i < particles.size();) {
            ParticleSystem::Particle& p = particles[i];
            const float lived = Lived(p), area = Area(*system, p);
            if (going > 0 && lived >= goFrom) {
                going -= area;
                p = particles.back();
                particles.pop_back();
                continue;
            }
            if (fading > 0 && lived >= fadeFrom) {
                fading -= area;
                if (!Ending(p)) Hurry(p);
            }
            ++i;
        }
    }
}
