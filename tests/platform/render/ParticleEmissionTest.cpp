// What a particle system emits, against a plain reference (std::minstd_rand through
// std::uniform_real_distribution, the library's sine and cosine, the transform's own arithmetic),
// and the room it keeps for its particles: reserved from its settings and enough for everything
// they let live at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "support/SimulationFixture.h"

namespace {
using Particle = ParticleSystem::Particle;

// What `count` new particles of `s` are, worked out one draw after another.
std::vector<Particle> ReferenceEmission(const ParticleSystem& s, std::minstd_rand& random, int count) {
    // A range may be given either way round, such as a startSpeed of 6 to 3, but the standard
    // distribution needs its lower bound first. A fresh distribution per draw carries no state
    // over, so the result depends on the generator alone.
    auto draw = [&random](Vec2 range) {
        return std::uniform_real_distribution<float>(std::min(range.x, range.y),
                                                     std::max(range.x, range.y))(random);
    };
    const Transform& t = s.GetTransform();
    // The middle of the spread, in degrees from the x axis: direction (1, 1) gives 45, and with a
    // spread of 90 the headings lie between 0 and 90.
    const float base = std::atan2(s.direction.y, s.direction.x) * Mathf::Rad2Deg;
    std::vector<Particle> out;
    for (int i = 0; i < count; ++i) {
        // The draws take from one sequence, so their order is part of the result: heading, place
        // angle, radius, speed, lifetime, size. Swapping two of them, or skipping one whose range
        // is a single value, would shift the numbers that follow.
        const float angle = (base + draw({-s.spreadAngle * 0.5f, s.spreadAngle * 0.5f})) * Mathf::Deg2Rad;
        const float offsetAngle = draw({0, 2 * Mathf::PI});
        // The square root spreads the places evenly over the disc. A draw of 0.25 gives half the
        // radius, and the disc inside that holds a quarter of the area.
        const float radius = s.shapeRadius * std::sqrt(draw({0, 1}));
        const Vec2 outward{std::cos(offsetAngle), std::sin(offsetAngle)};
        const Vec2 heading{std::cos(angle), std::sin(angle)};
        Vec2 position = outward * radius;
        Vec2 velocity = heading * draw(s.startSpeed);
        // The floor is a thousandth of a second: in the range -1 to 0.0005, each draw ends up as
        // 0.001.
        const float lifetime = std::max(draw(s.startLifetime), 1e-3f);
        const float size = draw(s.startSize);
        // WORLD particles go through the transform at birth; otherwise position and velocity stay
        // in the system's own space.
        if (s.simulationSpace == ParticleSimulationSpace::WORLD) {
            position = t.TransformPoint(Vec3(position)).XY();
            velocity = t.TransformDirection(velocity);
        }
        out.push_back({position, velocity, 0, lifetime, size});
    }
    return out;
}

// Bit for bit, so that a sign of zero or the last place counts.
std::vector<std::uint32_t> Bits(const std::vector<Particle>& particles) {
    // A particle gives seven words in a fixed order, so a differing index can be traced: index 16
    // is 2 * 7 + 2, the third particle's velocity.x.
    std::vector<std::uint32_t> bits;
    for (const Particle& p : particles)
        for (float f : {p.position.x, p.position.y, p.velocity.x, p.velocity.y, p.age, p.lifetime, p.size})
            bits.push_back(std::bit_cast<std::uint32_t>(f));
    return bits;
}

class ParticleEmissionTest : public SimulationTest {
protected:
    // A system on an object below `depth` parents that each have the transform `parent`.
    ParticleSystem* AddSystem(const std::string& fields, const std::string& parent = "", int depth = 0,
                              const std::string& own = "") {
        std::string xml = "<object name=\"Effect\"><transform " + own +
                          "/><component type=\"ParticleSystem\" " + fields + "/></object>";
        // Wraps from the inside out, so roots[0] is the outermost parent and the loop further down
        // goes one child deeper per parent to reach the effect.
        for (int i = 0; i < depth; ++i)
            xml = "<object name=\"Parent\"><transform " + parent + "/>" + xml + "</object>";
        auto roots = AddObjects("<scene>" + xml + "</scene>");
        EXPECT_EQ(roots.size(), 1u) << LastLoadError();
        if (roots.empty()) return nullptr;
        Transform* effect = &roots[0]->GetTransform();
        for (int i = 0; i < depth; ++i)
            effect = effect->Children()[0];
        return effect->GetSceneObject().GetComponent<ParticleSystem>();
    }
};

// One system setup and the sizes of the bursts asked of it in turn. The generator runs on between
// bursts, so a later burst also checks that the earlier ones used the right number of draws.
struct EmissionCase {
    const char* name;
    std::string fields;
    std::string parent; // transform of each parent
    int depth;
    std::string own; // the system's own transform
    std::vector<int> emits;
};

TEST_F(ParticleEmissionTest, EmitsWhatThePlainDrawsGive) {
    // A system that started by itself could emit first and use up draws that the reference does
    // not know of.
    const std::string quiet = "playOnAwake=\"false\" ";
    // Fields left out of a case keep the component's defaults, which the reference reads from the
    // system itself.
    const std::vector<EmissionCase> cases = {
        {"local, the defaults", "randomSeed=\"1\"", "", 0, "", {1, 7, 30}},
        {"world under turned and scaled parents",
         "simulationSpace=\"WORLD\" shapeRadius=\"0.4\" spreadAngle=\"90\" "
         "direction=\"1 1\" startSpeed=\"3 6\" randomSeed=\"77\"",
         "position=\"3 -2\" rotation=\"30\" scale=\"2 0.5\"",
         2,
         "position=\"0.5 0.25\" rotation=\"-15\"",
         {14, 22}},
        {"world below more parents than a burst looks up",
         "simulationSpace=\"WORLD\" shapeRadius=\"0.3\"",
         "position=\"0.25 0.5\" rotation=\"10\" scale=\"1.1 0.9\"",
         9,
         "",
         {5, 5}},
        {"world, unturned at the origin, straight up",
         "simulationSpace=\"WORLD\" shapeRadius=\"0.35\" "
         "direction=\"-0 3\"",
         "",
         0,
         "",
         {30}},
        {"reversed ranges, the top seed",
         "startSpeed=\"6 3\" startLifetime=\"0.7 0.35\" startSize=\"0.36 0.16\" "
         "shapeRadius=\"0.6\" randomSeed=\"2147483646\"",
         "",
         0,
         "",
         {3, 26}},
        {"a negative seed, lifetimes below the floor",
         "randomSeed=\"-5\" startLifetime=\"-1 0.0005\"",
         "",
         0,
         "",
         {10}},
        // The first state after this seed is the generator's largest, which rounds to a draw of 1.
        {"a draw kept below 1", "randomSeed=\"247665088\"", "", 0, "", {2}},
        {"one straight line, no shape",
         "direction=\"0 1\" spreadAngle=\"0\" startSpeed=\"0.8 0.8\" "
         "startSize=\"2.6 2.6\" simulationSpace=\"WORLD\"",
         "position=\"-4 7\"",
         1,
         "",
         {1, 1, 1}},
        {"the seed from the instance id, against the cap",
         "maxParticles=\"12\" shapeRadius=\"1\"",
         "",
         0,
         "",
         {5, 20, 3}},
        // Headings of many whole turns.
        {"a spread of many turns",
         "spreadAngle=\"1000000000000\" shapeRadius=\"0.5\" randomSeed=\"9\"",
         "",
         0,
         "",
         {12, 3}},
    };
    for (const EmissionCase& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem* system = AddSystem(quiet + c.fields, c.parent, c.depth, c.own);
        ASSERT_NE(system, nullptr);
        const int seed = system->randomSeed != 0 ? system->randomSeed : system->GetInstanceID();
        // The conversion to unsigned wraps a negative seed: -5 becomes 4294967291, which the
        // generator reduces modulo 2147483647 to 2147483644.
        std::minstd_rand random{std::uint32_t(seed)};
        std::vector<Particle> expected;
        for (int count : c.emits) {
            system->Emit(count);
            // No time passes between bursts, so earlier particles are still alive and fill the
            // cap. With a cap of 12 and bursts of 5, 20 and 3, the room is 12, 7 and 0, and the
            // bursts yield 5, 7 and 0. The reference makes no draws for particles that find no
            // room.
            const int room = std::max(system->maxParticles - int(expected.size()), 0);
            for (const Particle& p : ReferenceEmission(*system, random, std::min(count, room)))
                expected.push_back(p);
        }
        ASSERT_EQ(system->ParticleCount(), int(expected.size()));
        EXPECT_EQ(Bits(system->Particles()), Bits(expected));
    }
}

struct StorageCase {
    const char* name;
    std::string fields;
    std::string bursts;
    std::vector<float> frames; // repeated for the run
    bool playAgain;            // played again as soon as a cycle has ended
};

TEST_F(ParticleEmissionTest, StorageHoldsEveryCycleWithoutGrowing) {
    const std::string three = "<bursts><item time=\"0\" count=\"14\"/><item time=\"0.15\" count=\"3\"/>"
                              "<item time=\"0.3\" count=\"5\"/></bursts>";
    // Particles can outlive the cycle that emitted them. Lives of up to 1.2 s over a 0.3 s cycle
    // of 22 particles mean about four cycles at once, or some 88 particles, and the storage has to
    // allow for that.
    const std::vector<StorageCase> cases = {
        {"bursts, played once",
         "duration=\"0.3\" rateOverTime=\"0\" startLifetime=\"0.35 0.7\"",
         three,
         {1 / 60.f},
         false},
        // Seven frames fit in one lifetime, so the live ones were emitted over nearly 0.7 s.
        {"rate only, looping, at long frames",
         "looping=\"true\" duration=\"1\" rateOverTime=\"36\" "
         "startLifetime=\"0.6 0.6\"",
         "",
         {0.0999f},
         false},
        {"looping bursts living several cycles",
         "looping=\"true\" duration=\"0.3\" rateOverTime=\"0\" "
         "startLifetime=\"1.1 1.2\"",
         three,
         {1 / 60.f, 0.1f, 0.033f},
         false},
        {"played again after each finished cycle",
         "duration=\"0.3\" rateOverTime=\"0\" startLifetime=\"0.6 1.1\"",
         three,
         {1 / 60.f, 0.05f},
         true},
        {"rate and bursts, a short cycle and long frames",
         "looping=\"true\" duration=\"0.05\" "
         "rateOverTime=\"100\" startLifetime=\"0.5 0.5\"",
         "<bursts><item time=\"0\" count=\"7\"/></bursts>",
         {0.1f, 0.07f},
         false},
        {"held to the cap",
         "looping=\"true\" duration=\"0.1\" rateOverTime=\"500\" startLifetime=\"2 2\" "
         "maxParticles=\"20\"",
         three,
         {1 / 60.f},
         false},
    };
    for (const StorageCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto roots = AddObjects("<scene><object name=\"Effect\"><component type=\"ParticleSystem\" "
                                "playOnAwake=\"false\" " +
                                c.fields + ">" + c.bursts + "</component></object></scene>");
        ASSERT_EQ(roots.size(), 1u) << LastLoadError();
        auto* system = roots[0]->GetComponent<ParticleSystem>();
        // Read before Play(), so this is the room made when the object was created.
        const std::size_t reserved = system->Particles().capacity();
        system->Play();
        int most = 0;
        for (int frame = 0; frame < 400; ++frame) {
            if (c.playAgain) system->Play();
            // The frame lengths repeat in turn: with three of them, frame 4 takes index 4 % 3 = 1.
            system->Simulate(c.frames[std::size_t(frame) % c.frames.size()]);
            most = std::max(most, system->ParticleCount());
        }
        // A vector that outgrows its storage gets a larger capacity, so an unchanged one means
        // that the 400 frames fitted into the first reservation.
        EXPECT_EQ(system->Particles().capacity(), reserved);
        EXPECT_GT(most, 0);
        // Reserved from the settings, not for the thousand particles of the default cap.
        EXPECT_LE(reserved, std::size_t(5 * most));
    }
}

TEST_F(ParticleEmissionTest, SettingsChangedAfterCreationGrowTheStorage) {
    ParticleSystem* system =
        AddSystem("playOnAwake=\"false\" rateOverTime=\"0\" duration=\"0.5\" randomSeed=\"3\"");
    ASSERT_NE(system, nullptr);
    const std::size_t reserved = system->Particles().capacity();
    // Raised well above the burst, so that the cap does not cut it short.
    system->maxParticles = 100000;
    // Forty more particles than there is room for, due at time 0, so the first step has to enlarge
    // the storage.
    system->bursts = {{0, int(reserved) + 40}};
    system->Play();
    system->Simulate(1 / 60.f);
    EXPECT_EQ(system->ParticleCount(), int(reserved) + 40);
    std::minstd_rand random(3);
    // The reference has age 0 and unmoved positions, so a match also requires that the step that
    // emits particles does not yet advance them.
    EXPECT_EQ(Bits(system->Particles()), Bits(ReferenceEmission(*system, random, int(reserved) + 40)));
}
} // namespace
