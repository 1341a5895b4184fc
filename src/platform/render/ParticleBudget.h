#pragma once
// What the live particles of every system cover, kept under a cap once a frame, after the frame's
// updates and before it is drawn, so that a flood of effects (a long chain of explosions, each with
// its flash, smoke and word) cannot swamp a frame while fresh bursts still show. A particle counts
// the area it covers in world units squared, at least MinArea (a small one still costs a draw).
// Past the cap, those furthest through their lives go first: up to the cap's worth of them are
// hurried to their end within FadeSeconds, still blending their size and colour on from where they
// were; any more go at once. A frame then draws at most twice the cap.
#include "platform/scene/EngineSystem.h"

class ParticleSystem;

class ParticleBudget final : public EngineSystem {
public:
    static constexpr float DefaultCap = 120; // about two views of the game, overlapping
    static constexpr float MinArea = 0.2f;
    static constexpr float FadeSeconds = 0.2f;

    static float Cap();
    static void SetCap(float cap);
    // What the live particles cover now, as the cap counts it.
    static float Covered();
    // Brings the particles past the cap to their end, those furthest through their lives first.
    static void Enforce();

    void OnLateUpdate() override { Enforce(); }

private:
    friend class ParticleSystem;
    static void Join(ParticleSystem& system);
    static void Leave(ParticleSystem& system);
};
