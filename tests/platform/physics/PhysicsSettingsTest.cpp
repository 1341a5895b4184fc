/*
 * Feeds small XML snippets to the physics settings parser and checks the resulting gravity, layer
 * names and collision table together with the exact log output. A log sink is created before each
 * parse it observes, so it holds only the messages of that parse. Bad entries cost one warning
 * each and are skipped, while an unusable document costs an error and leaves the defaults. The
 * last test reads the real project file and goes through the global layer names, so it also guards
 * the game's own configuration.
 */
#include <gtest/gtest.h>

#include "platform/base/LayerMask.h"
#include "platform/base/Log.h"
#include "platform/physics/PhysicsSettings.h"

namespace {

TEST(PhysicsSettingsTest, ReadsGravityLayerNamesAndTheCollisionTable) {
    CaptureLogSink log;
    PhysicsSettings s = PhysicsSettings::Parse(R"(<physics gravity="0.5 -3">
        <layers><layer index="0" name="Default"/><layer index="7" name="Wall"/><layer index="9" name="Ghost"/></layers>
        <collisions><collide layer="Wall" with="Default Wall"/></collisions>
      </physics>)",
                                               "test.xml");
    EXPECT_EQ(s.gravity, (Vec2{0.5f, -3}));
    EXPECT_EQ(s.layerNames[7], "Wall");
    EXPECT_TRUE(s.Collides(7, 0));
    EXPECT_TRUE(s.Collides(0, 7)); // both ways
    EXPECT_TRUE(s.Collides(7, 7));
    EXPECT_FALSE(s.Collides(0, 0)); // a listed table is the whole table
    // Ghost has a name but appears in no collide entry, so naming a layer gives it no contacts.
    EXPECT_FALSE(s.Collides(9, 7));
    EXPECT_EQ(log.lines.size(), 0u);
}

// An absent collisions element means that everything collides, unlike a listed table, where
// unlisted pairs do not.
TEST(PhysicsSettingsTest, WithoutACollisionListEveryLayerCollides) {
    PhysicsSettings s = PhysicsSettings::Parse("<physics/>", "test.xml");
    EXPECT_EQ(s.gravity, (Vec2{0, -9.81f}));
    EXPECT_TRUE(s.Collides(0, 31));
    EXPECT_TRUE(s.Collides(12, 12));
}

TEST(PhysicsSettingsTest, BadEntriesAreWarnedAboutWithTheirLineAndSkipped) {
    struct Case {
        const char* body;
        const char* warning;
    } cases[] = {
        {R"(<physics gravity="0 down"/>)",
         "test.xml:1: gravity '0 down' is not two finite numbers; ignored."},
        {"<physics>\n<layers><layer index=\"32\" name=\"X\"/></layers></physics>",
         "test.xml:2: layer index '32' is not a number from 0 to 31; ignored."},
        {R"(<physics><layers><layer index="3" name="Two words"/></layers></physics>)",
         "test.xml:1: layer 3 needs a name without spaces; ignored."},
        {R"(<physics><layers><layer index="3" name="A"/><layer index="3" name="B"/></layers></physics>)",
         "test.xml:1: layer 3 is named twice; keeping 'A'."},
        {R"(<physics><layers><layer index="3" name="Default"/></layers></physics>)",
         "test.xml:1: layer name 'Default' is already used by layer 0; ignored."},
        {R"(<physics><collisions><collide layer="Default" with="Nowhere"/></collisions></physics>)",
         "test.xml:1: unknown layer 'Nowhere'; ignored."},
        {R"(<physics><collisions><collide layer="Nowhere" with="Default"/></collisions></physics>)",
         "test.xml:1: unknown layer 'Nowhere'; line ignored."},
    };
    for (const Case& c : cases) {
        CaptureLogSink log;
        PhysicsSettings::Parse(c.body, "test.xml");
        EXPECT_EQ(log.Count(LogLevel::Warning, c.warning), 1) << c.body;
        // Together with the count above, this proves that one bad entry yields exactly one message
        // and no follow-up noise.
        EXPECT_EQ(log.lines.size(), 1u) << c.body;
    }
}

TEST(PhysicsSettingsTest, AnUnreadableFileFallsBackToTheDefaultsWithAnError) {
    // The first text is cut off before its tags close; the second is well-formed but has the wrong
    // root element. Both must end in the same defaults.
    for (const char* text : {"<physics><layers>", "<settings/>"}) {
        CaptureLogSink log;
        PhysicsSettings s = PhysicsSettings::Parse(text, "broken.xml");
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << text;
        EXPECT_TRUE(log.Contains("Cannot load physics settings 'broken.xml': line 1: ")) << text;
        EXPECT_EQ(s.gravity, (Vec2{0, -9.81f}));
        EXPECT_TRUE(s.Collides(3, 4));
    }
    CaptureLogSink log;
    PhysicsSettings::Load("config/no-such-physics.xml");
    EXPECT_TRUE(log.Contains("Cannot load physics settings 'config/no-such-physics.xml': file not found"));
}

TEST(PhysicsSettingsTest, TheProjectFileNamesTheGameLayers) {
    CaptureLogSink log;
    PhysicsSettings s = PhysicsSettings::Load();
    EXPECT_TRUE(log.lines.empty());
    // Name lookups below are static and take no settings object, so the parsed names have to be
    // applied first.
    s.ApplyLayerNames();
    const int balloon = Layers::NameToLayer("Balloon"), cloud = Layers::NameToLayer("Cloud"),
              border = Layers::NameToLayer("Border"), gameArea = Layers::NameToLayer("GameArea"),
              tip = Layers::NameToLayer("RainbowTip");
    // Layer 0 is Default, so a game layer must resolve to a positive index before it is used in
    // the table checks.
    for (int layer : {balloon, cloud, border, gameArea, tip})
        ASSERT_GT(layer, 0);
    EXPECT_TRUE(s.Collides(balloon, balloon));
    EXPECT_TRUE(s.Collides(balloon, border));
    EXPECT_TRUE(s.Collides(balloon, tip));
    EXPECT_TRUE(s.Collides(cloud, border));
    EXPECT_FALSE(s.Collides(cloud, balloon));
    // GameArea must collide with nothing, itself included.
    for (int layer = 0; layer < 32; ++layer)
        EXPECT_FALSE(s.Collides(gameArea, layer)) << layer;
}

} // namespace
