#include "platform/render/ParticleBudget.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/render/ParticleSystem.h"

namespace {
// Parts of a life, for choosing those furthest through theirs without sorting them.
constexpr int Bands = 64;

struct Budget {
    float cap = ParticleBudget::DefaultCap;
    std::vector<ParticleSystem*> systems;
};

// Never destroyed: systems in objects that outlive main's statics still leave it.
Budget& TheBudget() {
    static Budget* budget = new Budget;
    return *budget;
}

float Lived(const ParticleSystem::Particle& p) {
    return p.age / p.lifetime;
}

int Band(const ParticleSystem::Particle& p) {
    return std::clamp(int(Lived(p) * Bands), 0, Bands - 1);
}

float Area(const ParticleSystem& system, const ParticleSystem::Particle& p) {
    float side =
        p.size * Mathf::LerpUnclamped(system.sizeOverLifetimeStart, system.sizeOverLifetimeEnd, Lived(p));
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

// The lowest band from which the bands furthest through their lives cover `area`.
int Reaching(const std::array<float, Bands>& covered, float area) {
    float sum = 0;
    for (int band = Bands - 1; band >= 0; --band)
        if ((sum += covered[std::size_t(band)]) >= area) return band;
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
    if (system._budgetSlot >= 0) return;
    system._budgetSlot = int(systems.size());
    systems.push_back(&system);
}

void ParticleBudget::Leave(ParticleSystem& system) {
    auto& systems = TheBudget().systems;
    if (system._budgetSlot < 0) return;
    ParticleSystem* last = systems.back();
    systems[std::size_t(system._budgetSlot)] = last;
    last->_budgetSlot = system._budgetSlot;
    systems.pop_back();
    system._budgetSlot = -1;
}

void ParticleBudget::Enforce() {
    Budget& budget = TheBudget();
    std::array<float, Bands> covered{};
    float total = 0;
    for (const ParticleSystem* system : budget.systems)
        for (const ParticleSystem::Particle& p : system->_particles) {
            float area = Area(*system, p);
            covered[std::size_t(Band(p))] += area;
            total += area;
        }
    if (total <= budget.cap) return;
    // Furthest through their lives first (within a band, in the order of the systems): beyond the
    // cap's worth they go now, the next cap's worth fades.
    const float over = total - budget.cap;
    float going = std::max(over - budget.cap, 0.f), fading = std::min(over, budget.cap);
    const int goFrom = going > 0 ? Reaching(covered, going) : Bands;
    const int fadeFrom = Reaching(covered, over);
    for (ParticleSystem* system : budget.systems) {
        auto& particles = system->_particles;
        for (std::size_t i = 0; i < particles.size();) {
            ParticleSystem::Particle& p = particles[i];
            const int band = Band(p);
            const float area = Area(*system, p);
            if (going > 0 && band >= goFrom) {
                going -= area;
                p = particles.back();
                particles.pop_back();
                continue;
            }
            if (fading > 0 && band >= fadeFrom) {
                fading -= area;
                if (!Ending(p)) Hurry(p);
            }
            ++i;
        }
    }
}
