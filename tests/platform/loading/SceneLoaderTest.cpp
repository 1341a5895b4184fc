/*
 * Loads small pieces of XML and checks the objects they become, or the one error that stops them.
 * Most scenes go through AddObjects, which returns the root objects and leaves its message in
 * LastLoadError; templates and files are given to SceneLoader directly, where the error comes back
 * in the tree. The good scene covers values and references together, and the table of bad ones
 * also checks that the engine holds as many objects as before.
 */
#include "support/SimulationFixture.h"

#include <cctype>

#include "platform/loading/SceneLoader.h"
#include "platform/loading/SceneManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TestComponents.h"

namespace {
class SceneLoaderTest : public SimulationTest {
protected:
    void SetUp() override {
        // The base set-up comes first; the test types are registered after it and before any test
        // body runs, as the scenes name Everything and Recorder.
        SimulationTest::SetUp();
        RegisterTestTypes();
    }
};

// References are written in three ways: "#h" by id, "/target" from the roots and "./kid/grandkid"
// from the object itself. The holder refers to an object further down the file, so references can
// only be resolved once all objects have been read.
TEST_F(SceneLoaderTest, ReadsObjectsFieldsAndResolvesReferences) {
    auto roots = AddObjects(R"(<scene>
  <object name="holder" tag="Managers" layer="3" id="h">
    <transform position="1 2" rotation="45" scale="2 2"/>
    <component type="Everything" number="-4" big="9000000000" ratio="0.25" flag="true" text="hi"
               mood="HAPPY" point="1.5 -2" place="1 2 3" tint="#FF000080" mask="0x5"
               other="/target" child="./kid/grandkid" recorder="#rec">
      <names><item>a</item><item>b</item></names>
      <entries><item name="one" count="3" target="#h"/><item name="two"/></entries>
    </component>
    <object name="kid"><object name="grandkid"/></object>
  </object>
  <object name="target" id="rec" active="false"><component type="Recorder" label="x"/></object>
</scene>)");
    // Stops the test here if the load failed, as the lines below index both roots.
    ASSERT_EQ(roots.size(), 2u) << LastLoadError();
    SceneObject* holder = roots[0];
    EXPECT_EQ(holder->GetTag(), "Managers");
    EXPECT_EQ(holder->GetLayer(), 3);
    // Two numbers are enough for a position or a scale: the missing z is 0 for the position and 1
    // for the scale.
    EXPECT_EQ(holder->GetTransform().GetLocalPosition(), Vec3(1, 2, 0));
    EXPECT_EQ(holder->GetTransform().GetLocalScale(), Vec3(2, 2, 1));
    EXPECT_FLOAT_EQ(holder->GetTransform().GetLocalRotation(), 45);
    auto* e = holder->GetComponent<Everything>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->number, -4);
    // Does not fit in 32 bits, so it would come out wrong if it were read as an int on the way.
    EXPECT_EQ(e->big, 9000000000LL);
    EXPECT_FLOAT_EQ(e->ratio, 0.25f);
    EXPECT_TRUE(e->flag);
    EXPECT_EQ(e->text, "hi");
    EXPECT_EQ(e->mood, Mood::HAPPY);
    EXPECT_EQ(e->point, Vec2(1.5f, -2));
    EXPECT_EQ(e->place, Vec3(1, 2, 3));
    // The last two hex digits are the alpha: 0x80 is 128 of 255, about 0.502.
    EXPECT_NEAR(e->tint.a, 128 / 255.f, 1e-6);
    EXPECT_EQ(e->mask.value, 5u);
    EXPECT_EQ(e->names, (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(e->entries.size(), 2u);
    EXPECT_EQ(e->entries[0].count, 3);
    EXPECT_EQ(e->entries[0].target.Get(), holder);
    EXPECT_EQ(e->entries[1].count, 1) << "fields left out keep their defaults";
    EXPECT_EQ(e->other.Get(), roots[1]);
    EXPECT_EQ(e->child.Get(), holder->GetTransform().Find("kid/grandkid"));
    // The id names an object, but the field wants a Recorder, so the reference ends at that
    // object's component. The object being inactive does not stop it.
    EXPECT_EQ(e->recorder.Get(), roots[1]->GetComponent<Recorder>());
    EXPECT_FALSE(roots[1]->ActiveSelf());
}

struct BadFile {
    const char* what;
    const char* xml;
    const char* error; // expected part of the message, after "file:line: "
    int line;
};

class BadSceneTest : public SceneLoaderTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadSceneTest, BadFileStopsLoadingWithOneErrorNamingFileAndLine) {
    const BadFile& c = GetParam();
    // Counted first, because the engine may already hold objects; only the difference matters.
    std::size_t before = GetEngine().Objects().size();
    auto roots = AddObjects(c.xml);
    EXPECT_TRUE(roots.empty()) << c.what;
    EXPECT_EQ(GetEngine().Objects().size(), before) << "nothing is loaded half-way";
    const std::string& error = LastLoadError();
    // Finding the prefix at position 0 means that the message starts with it, which pins the file
    // and line, while the text after them is matched only in part.
    EXPECT_EQ(error.rfind("test-scene.xml:" + std::to_string(c.line) + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BadSceneTest,
    ::testing::Values(
        BadFile{"malformed", "<scene>\n<object name='a'>\n</scene>", "malformed XML", 3},
        BadFile{"wrong root", "<level/>", "expected <scene>", 1},
        BadFile{"unknown type", "<scene>\n<object><component type='Nope'/></object></scene>",
                "unknown component type 'Nope'", 2},
        BadFile{"unknown field",
                "<scene><object>\n<component type='Recorder' colour='red'/></object></scene>",
                "unknown field 'colour' on component 'Recorder'", 2},
        BadFile{"wrong kind",
                "<scene><object><component type='Everything'\n number='three'/></object></scene>",
                "expected a whole number, got 'three'", 1},
        BadFile{"bad enum", "<scene><object><component type='Everything' mood='SAD'/></object></scene>",
                "'SAD' is not a member of Mood", 1},
        BadFile{"dangling reference",
                "<scene><object>\n\n<component type='Everything' other='/missing'/></object></scene>",
                "reference '/missing' does not resolve", 3},
        BadFile{
            "reference to wrong type",
            "<scene><object id='a'/><object><component type='Everything' recorder='#a'/></object></scene>",
            "has no component of the type", 1},
        BadFile{"unknown element", "<scene><object><light/></object></scene>", "unknown element <light>", 1},
        BadFile{"duplicate id", "<scene><object id='x'/>\n<object id='x'/></scene>", "id 'x' is used twice",
                2}),
    [](const ::testing::TestParamInfo<BadFile>& info) {
        // Test names may hold only letters, digits and underscores, so "wrong root" becomes
        // "wrong_root".
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(SceneLoaderTest, TemplatesMustHoldOneObjectAndMissingFilesAreNamed) {
    LoadedTree two = SceneLoader::LoadText("<template><object/><object/></template>", "t.xml", true);
    EXPECT_NE(two.error.find("exactly one object"), std::string::npos);
    LoadedTree missing = SceneLoader::LoadFile("templates/does-not-exist.xml", true);
    // A file that was not found has no line to point at, so the message goes from the name
    // straight to the reason.
    EXPECT_EQ(missing.error, "templates/does-not-exist.xml: file not found");
}

TEST_F(SceneLoaderTest, MissingSceneIndexIsAnErrorNotACrash) {
    EXPECT_FALSE(SceneManager::LoadScene(99));
    EXPECT_TRUE(log.Contains("No scene has build index 99."));
}
} // namespace
