/*
 * Runs particle systems, built from short scene texts, through simulated time and checks when they
 * count as emitting, alive or empty. Two builders supply most subjects: a burst that waits for
 * Play and a looping stream that starts by itself. A test steps time with the SimulationTest base,
 * then compares particle counts or positions with what rate, lifetime and gravity predict. The
 * position checks run a frame after Play, so that the burst has been emitted before it is read.
 */
#include <gtest/gtest.h>

#include "platform/base/Random.h"
#include "platform/render/ParticleSystem.h"
#include "support/SimulationFixture.h"

namespace {
class ParticleSystemTest : public SimulationTest {
protected:
    // A system on a new object at the origin; `fields` are extra attributes, `inner` child elements.
    ParticleSystem* AddSystem(const std::string& fields, const std::string& inner = "") {
        // EXPECT is used because ASSERT returns without a value, which a function with a result
        // cannot do. A failed load therefore reports the loader's error and gives null.
        auto roots = AddObjects("<scene><object name=\"Effect\"><component type=\"ParticleSystem\" " +
                                fields + ">" + inner + "</component></object></scene>");
        EXPECT_EQ(roots.size(), 1u) << LastLoadError();
        return roots.empty() ? nullptr : roots[0]->GetComponent<ParticleSystem>();
    }
    // A one-shot burst of 20 particles living 1 second.
    ParticleSystem* AddBurst(const std::string& extra = "") {
        return AddSystem("playOnAwake=\"false\" duration=\"0.5\" rateOverTime=\"0\" startLifetime=\"1 1\" " +
                             extra,
                         "<bursts><item time=\"0\" count=\"20\"/></bursts>");
    }
    // Emits 60 particles a second forever, each living 1 second.
    ParticleSystem* AddStream() {
        // playOnAwake is left out: the tests rely on the stream starting without Play, both when
        // created and when its object is activated again.
        return AddSystem("looping=\"true\" duration=\"1\" rateOverTime=\"60\" startLifetime=\"1 1\"");
    }
};

TEST_F(ParticleSystemTest, ABurstIsAliveUntilItsLastParticleDies) {
    ParticleSystem* burst = AddBurst();
    EXPECT_FALSE(burst->IsAlive());
    burst->Play();
    EXPECT_TRUE(burst->IsAlive());
    RunSeconds(0.2f);
    EXPECT_EQ(burst->ParticleCount(), 20);
    EXPECT_FALSE(burst->IsEmitting() && burst->ParticleCount() == 0);
    // This reaches 0.8 s: past the 0.5 s cycle, but within the 1 s life of particles born at time
    // 0. The next 0.4 s makes 1.2 s, which outlasts them.
    RunSeconds(0.6f);
    EXPECT_FALSE(burst->IsEmitting()) << "the 0.5 s cycle is over";
    EXPECT_TRUE(burst->IsAlive()) << "its particles still live";
    RunSeconds(0.4f);
    EXPECT_EQ(burst->ParticleCount(), 0);
    EXPECT_FALSE(burst->IsAlive());
}

TEST_F(ParticleSystemTest, StopLetsParticlesFinishWhileClearRemovesThem) {
    ParticleSystem* stopped = AddStream();
    ParticleSystem* cleared = AddStream();
    ParticleSystem* both = AddStream();
    RunSeconds(0.5f);
    // 60 a second for 0.5 s makes about 30, so 20 is a bound with room to spare.
    ASSERT_GT(stopped->ParticleCount(), 20);

    stopped->Stop();
    cleared->Clear();
    both->Stop();
    both->Clear();
    EXPECT_TRUE(stopped->IsAlive());
    EXPECT_GT(stopped->ParticleCount(), 20);
    EXPECT_EQ(cleared->ParticleCount(), 0);
    EXPECT_TRUE(cleared->IsAlive()) << "clearing alone does not stop the emission";
    EXPECT_FALSE(both->IsAlive());

    // Longer than the 1 s lifetime: the stopped stream runs dry, while the one that was only
    // cleared fills up again.
    RunSeconds(1.1f);
    EXPECT_FALSE(stopped->IsAlive());
    EXPECT_GT(cleared->ParticleCount(), 20);
    EXPECT_FALSE(both->IsAlive());
}

TEST_F(ParticleSystemTest, AliveCountsChildSystemsUnlessAskedNotTo) {
    auto roots = AddObjects(R"(<scene><object name="Effect">
        <component type="ParticleSystem" playOnAwake="false" rateOverTime="0" duration="0.1"/>
        <object name="Sparks"><component type="ParticleSystem" playOnAwake="false" rateOverTime="0"
            duration="0.1" startLifetime="2 2"><bursts><item time="0" count="5"/></bursts></component></object>
      </object></scene>)");
    ASSERT_EQ(roots.size(), 1u) << LastLoadError();
    auto* parent = roots[0]->GetComponent<ParticleSystem>();
    auto* child = roots[0]->GetTransform().Find("Sparks")->GetSceneObject().GetComponent<ParticleSystem>();
    parent->Play();
    EXPECT_TRUE(child->IsEmitting()) << "Play reaches the children";
    // Both 0.1 s cycles are over by now. The parent has neither rate nor bursts, so only the
    // child's five particles, which live 2 s, keep it alive.
    RunSeconds(0.5f);
    EXPECT_EQ(parent->ParticleCount(), 0);
    EXPECT_TRUE(parent->IsAlive());
    EXPECT_FALSE(parent->IsAlive(false));
    // Clear has to reach the child too, or its particles would still make the parent alive.
    parent->Clear();
    EXPECT_FALSE(parent->IsAlive());
}

TEST_F(ParticleSystemTest, DeactivationClearsAndReactivationPlaysOnAwake) {
    ParticleSystem* stream = AddStream();
    RunSeconds(0.2f);
    stream->GetSceneObject().SetActive(false);
    EXPECT_FALSE(stream->IsAlive());
    stream->Play();
    EXPECT_FALSE(stream->IsAlive()) << "an inactive system does not play";
    stream->GetSceneObject().SetActive(true);
    EXPECT_TRUE(stream->IsEmitting());
    // Activation starts the emission afresh, and no frame has run since, so none of the earlier
    // particles may show.
    EXPECT_EQ(stream->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, EmissionFollowsTheRateAndTheCap) {
    ParticleSystem* stream = AddStream();
    RunSeconds(0.5f);
    EXPECT_EQ(stream->ParticleCount(), 30);
    // The burst asks for 20 particles in one frame, so the cap of 8 decides.
    ParticleSystem* capped = AddBurst("maxParticles=\"8\"");
    capped->Play();
    RunFrame();
    EXPECT_EQ(capped->ParticleCount(), 8);
}

TEST_F(ParticleSystemTest, WorldParticlesStayBehindWhileLocalOnesMoveWithTheObject) {
    ParticleSystem* world = AddBurst("simulationSpace=\"WORLD\" startSpeed=\"0 0\"");
    ParticleSystem* local = AddBurst("simulationSpace=\"LOCAL\" startSpeed=\"0 0\"");
    world->Play();
    local->Play();
    RunFrame();
    // No frame runs between the move and the reading, so the difference comes from the simulation
    // space alone. With no start speed, particles stay where they were born.
    world->GetTransform().SetPosition({5, 0, 0});
    local->GetTransform().SetPosition({5, 0, 0});
    std::vector<Vec2> positions;
    world->GetParticlePositions(positions);
    ASSERT_EQ(positions.size(), 20u);
    EXPECT_NEAR(positions[0].x, 0, 1e-4f);
    local->GetParticlePositions(positions);
    ASSERT_EQ(positions.size(), 20u);
    EXPECT_NEAR(positions[0].x, 5, 1e-4f);
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDown) {
    ParticleSystem* falling = AddBurst("startSpeed=\"0 0\" gravity=\"0 -10\" startLifetime=\"5 5\"");
    falling->Play();
    // One frame lets the burst appear, so that the half second after it is all falling time.
    RunFrame();
    RunSeconds(0.5f);
    std::vector<Vec2> positions;
    falling->GetParticlePositions(positions);
    ASSERT_FALSE(positions.empty());
    // Half of g t squared: 0.5 * 10 * 0.25 = 1.25 units down. The tolerance leaves room for
    // stepping frame by frame.
    EXPECT_NEAR(positions[0].y, -0.5f * 10 * 0.5f * 0.5f, 0.1f);
}

TEST_F(ParticleSystemTest, ParticlesLeaveTheGameRandomSequenceAlone) {
    Random::SetSeed(7);
    float expected = Random::Value();
    // The same seed must give the same first value although a stream is loaded and emits for 0.3 s
    // in between; one draw from the shared sequence would shift it.
    Random::SetSeed(7);
    AddStream();
    RunSeconds(0.3f);
    EXPECT_EQ(Random::Value(), expected);
}
} // namespace
