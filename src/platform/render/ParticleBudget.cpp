#include "platform/render/ParticleBudget.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/render/ParticleSystem.h"

namespace {
struct Budget {
    int cap = ParticleBudget::DefaultCap;
    std::vector<ParticleSystem*> systems;
    std::vector<float> lived; // kept: a flood like the last one allocates nothing
};

// Never destroyed: systems in objects that outlive main's statics still leave it.
Budget& TheBudget() {
    static Budget* budget = new Budget;
    return *budget;
}

float Lived(const ParticleSystem::Particle& p) {
    return p.age / p.lifetime;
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
} // namespace

int ParticleBudget::Cap() {
    return TheBudget().cap;
}

void ParticleBudget::SetCap(int cap) {
    TheBudget().cap = std::max(cap, 0);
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
    budget.lived.clear();
    for (ParticleSystem* system : budget.systems)
        for (const ParticleSystem::Particle& p : system->_particles)
            budget.lived.push_back(Lived(p));
    const auto over = std::ptrdiff_t(budget.lived.size()) - budget.cap;
    if (over <= 0) return;
    // The `over` furthest through their lives; of them, up to the cap's number may fade.
    std::nth_element(budget.lived.begin(), budget.lived.begin() + (over - 1), budget.lived.end(), std::greater<>());
    const float furthest = budget.lived[std::size_t(over - 1)];
    std::ptrdiff_t fading = std::min<std::ptrdiff_t>(over, budget.cap), going = over - fading;
    for (ParticleSystem* system : budget.systems) {
        auto& particles = system->_particles;
        for (std::size_t i = 0; i < particles.size() && fading + going > 0;) {
            ParticleSystem::Particle& p = particles[i];
            if (Lived(p) >= furthest) {
                if (going > 0) {
                    --going;
                    p = particles.back();
                    particles.pop_back();
                    continue;
                }
                --fading;
                if (!Ending(p)) Hurry(p);
            }
            ++i;
        }
    }
}
