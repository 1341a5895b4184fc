#include "support/SimulationFixture.h"

#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/TestComponents.h"

namespace {
// A family of component types, some registered with the type table and some not, so that look-ups
// go both through the table's remembered answers and through plain casts.
class Shape : public Component {};
class Round : public Shape {};
class Square : public Shape {};
class Unlisted : public Round {};
// Not a component: found by a cross cast.
class Tagged {
public:
    virtual ~Tagged() = default;
};
class TaggedSquare : public Square, public Tagged {};

class SceneObjectTest : public SimulationTest {
protected:
    void SetUp() override {
        SimulationTest::SetUp();
        RegisterTestTypes();
        TypeRegistry& types = TypeRegistry::Global();
        types.Component<Round>("Round");
        types.Component<Square>("Square");
        types.Component<TaggedSquare>("TaggedSquare");
    }
};

TEST_F(SceneObjectTest, LookUpsFindComponentsByKindInTheOrderTheyWereAdded) {
    SceneObject* o = CreateSceneObject("o");
    auto* recorder = o->AddComponent<Recorder>();
    auto* square = o->AddComponent<Square>();
    auto* unlisted = o->AddComponent<Unlisted>();
    auto* tagged = o->AddComponent<TaggedSquare>();
    auto* round = o->AddComponent<Round>();
    // Asked twice: the second answers come from what the first ones taught the type table.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(o->GetComponent<Shape>(), square);
        EXPECT_EQ(o->GetComponent<Round>(), unlisted);
        EXPECT_EQ(o->GetComponent<Unlisted>(), unlisted);
        EXPECT_EQ(o->GetComponent<Square>(), square);
        EXPECT_EQ(o->GetComponent<TaggedSquare>(), tagged);
        EXPECT_EQ(o->GetComponent<Tagged>(), static_cast<Tagged*>(tagged));
        EXPECT_EQ(o->GetComponent<Recorder>(), recorder);
        EXPECT_EQ(o->GetComponent<Everything>(), nullptr);
        std::vector<Shape*> shapes;
        o->GetComponents(shapes);
        EXPECT_EQ(shapes, (std::vector<Shape*>{square, unlisted, tagged, round}));
        std::vector<Round*> rounds;
        o->GetComponents(rounds);
        EXPECT_EQ(rounds, (std::vector<Round*>{unlisted, round}));
        std::vector<Tagged*> tags;
        o->GetComponents(tags);
        EXPECT_EQ(tags, (std::vector<Tagged*>{tagged}));
    }
}
} // namespace
