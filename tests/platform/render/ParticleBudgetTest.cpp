/*
 * Checks how a cap on covered area, shared by the particle systems, decides which particles stay.
 * The tests release motionless particles of known size in bursts, let time pass so that some are
 * older than others, and compare counts and remaining lives. Past the cap the older ones are
 * hurried to their end within FadeSeconds, and a large excess is dropped at once. The cap is
 * static, so the fixture restores it after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/ParticleBudget.h"
#include "platform/render/ParticleSystem.h"
#include "support/SimulationFixture.h"

namespace {
class ParticleBudgetTest : public SimulationTest {
protected:
    void SetUp() override {
        SimulationTest::SetUp();
        ParticleBudget::SetCap(100); // a hundred particles of one unit square
    }
    void TearDown() override {
        ParticleBudget::SetCap(ParticleBudget::DefaultCap);
        SimulationTest::TearDown();
    }
    // `count` particles of `size` units living `lifetime` seconds, emitted at once, standing still.
    ParticleSystem* Burst(int count, float lifetime, float size = 1) {
        // A rate of 0 and ranges with equal ends make a burst exact. maxParticles lies far above
        // the largest burst, so the budget and not the system's own limit removes particles.
        auto roots = AddObjects(
            "<scene><object name=\"Effect\"><component type=\"ParticleSystem\" playOnAwake=\"false\" "
            "maxParticles=\"5000\" rateOverTime=\"0\" startSpeed=\"0 0\" startLifetime=\"" +
            std::to_string(lifetime) + " " + std::to_string(lifetime) + "\" startSize=\"" +
            std::to_string(size) + " " + std::to_string(size) + "\"/></object></scene>");
        EXPECT_EQ(roots.size(), 1u) << LastLoadError();
        auto* system = roots[0]->GetComponent<ParticleSystem>();
        system->Emit(count);
        return system;
    }
    static float LongestLeft(const ParticleSystem& s) {
        float left = 0;
        for (const auto& p : s.Particles())
            left = std::max(left, p.lifetime - p.age);
        return left;
    }
};

TEST_F(ParticleBudgetTest, UnderTheCapEveryParticleLivesItsLife) {
    // 60 + 40 fills the cap of 100 exactly, which does not yet count as past it.
    ParticleSystem* a = Burst(60, 2);
    ParticleSystem* b = Burst(40, 2);
    RunSeconds(1);
    EXPECT_EQ(a->ParticleCount(), 60);
    EXPECT_EQ(b->ParticleCount(), 40);
    EXPECT_GT(LongestLeft(*a), 0.9f);
}

TEST_F(ParticleBudgetTest, PastTheCapTheOldestFadeWhileAFreshBurstShows) {
    ParticleSystem* old = Burst(80, 2);
    RunSeconds(1); // halfway through their lives
    ParticleSystem* fresh = Burst(80, 2);
    RunFrame();
    EXPECT_EQ(fresh->ParticleCount(), 80) << "the fresh burst is untouched";
    EXPECT_GT(LongestLeft(*fresh), 1.9f);
    EXPECT_EQ(old->ParticleCount(), 80) << "the oldest fade rather than vanish";
    int hurried = 0;
    for (const auto& p : old->Particles()) {
        // Adds 1 for a hurried particle. Its age and lifetime shrink together: halfway through, a
        // particle with 0.1 s left has an age of 0.1 s and a lifetime of 0.2 s.
        hurried += p.lifetime - p.age <= ParticleBudget::FadeSeconds + 1e-4f;
        // Hurried or not, a particle stays at the same point of its blend.
        EXPECT_NEAR(p.age / p.lifetime, 0.5f, 0.05f);
    }
    EXPECT_EQ(hurried, 60) << "as many as are past the cap";
    RunSeconds(ParticleBudget::FadeSeconds + 0.05f);
    EXPECT_EQ(old->ParticleCount(), 20);
    EXPECT_EQ(fresh->ParticleCount(), 80);
}

TEST_F(ParticleBudgetTest, AFloodIsDrawnAtMostTwiceTheCap) {
    ParticleSystem* flood = Burst(1000, 2);
    RunFrame();
    // Of the 1000, 100 stay, 100 fade and 800 vanish.
    EXPECT_EQ(flood->ParticleCount(), 200) << "the cap's number fade, the rest go at once";
    RunSeconds(ParticleBudget::FadeSeconds + 0.05f);
    EXPECT_EQ(flood->ParticleCount(), 100);
}

TEST_F(ParticleBudgetTest, AParticleCountsTheAreaItCoversAndAtLeastAMinimum) {
    struct Case {
        float size;
        int count;
        float covered;
    };
    // The area is the size squared: two particles of size 5 cover 2 * 25 = 50.
    for (const Case& c : {Case{1, 30, 30}, Case{5, 2, 50}, Case{0.01f, 100, 100 * ParticleBudget::MinArea}}) {
        ParticleSystem* s = Burst(c.count, 2, c.size);
        EXPECT_NEAR(ParticleBudget::Covered(), c.covered, 1e-3f) << c.size;
        // Takes the system out of the sum; otherwise the next case would read 30 + 50.
        s->GetSceneObject().SetActive(false);
    }
}

TEST_F(ParticleBudgetTest, ALargeOldFlashGivesWayToSmallFreshSparks) {
    ParticleSystem* flash = Burst(1, 2, 9); // 81 units square
    RunSeconds(1);
    ParticleSystem* sparks = Burst(50, 2);
    // 81 + 50 is 131, past the cap, and the flash is the oldest particle.
    RunFrame();
    ASSERT_EQ(flash->ParticleCount(), 1) << "it fades rather than vanishes";
    EXPECT_LE(flash->Particles()[0].lifetime - flash->Particles()[0].age,
              ParticleBudget::FadeSeconds + 1e-4f);
    EXPECT_EQ(sparks->ParticleCount(), 50);
    EXPECT_GT(LongestLeft(*sparks), 1.9f);
}

TEST_F(ParticleBudgetTest, ADisabledSystemLeavesTheBudget) {
    ParticleSystem* gone = Burst(90, 2);
    gone->GetSceneObject().SetActive(false);
    ParticleSystem* kept = Burst(90, 2);
    RunFrame();
    EXPECT_EQ(kept->ParticleCount(), 90);
    EXPECT_GT(LongestLeft(*kept), 1.9f);
}
} // namespace
