#pragma once
// The live particles of every system, kept under a cap once a frame, after the frame's updates and
// before it is drawn, so that a flood of effects (a long chain of explosions) cannot swamp a frame
// while fresh bursts still show. Past the cap, those furthest through their lives go first: up to the
// cap's number of them are hurried to their end within FadeSeconds, still blending their size and
// colour on from where they were; the rest go at once. A frame then draws at most twice the cap.
#include "platform/EngineSystem.h"

class ParticleSystem;

class ParticleBudget final : public EngineSystem {
public:
    static constexpr int DefaultCap = 1000;
    static constexpr float FadeSeconds = 0.2f;

    static int Cap();
    static void SetCap(int cap);
    // Brings the particles past the cap to their end, those furthest through their lives first.
    static void Enforce();

    void OnLateUpdate() override { Enforce(); }

private:
    friend class ParticleSystem;
    static void Join(ParticleSystem& system);
    static void Leave(ParticleSystem& system);
};
