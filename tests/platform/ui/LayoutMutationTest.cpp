/*
 * Builds 150 randomly damaged copies of the demo layout, each under a new controller, and checks
 * that the returned result, the rebuild count and the root agree. One frame runs with whatever was
 * built and another after its object is destroyed, so each round starts without the last one's
 * elements.
 */
#include "UiFixture.h"

#include <fstream>
#include <random>
#include <sstream>

#include "platform/loading/Resources.h"

namespace {
// Damaged copies of a real layout: characters replaced, dropped or doubled at random. Whatever the
// file holds, the build either succeeds or reports one error, and the frames after it run.
TEST_F(UiTest, DamagedLayoutsNeverCrashAndFailWithOneError) {
    std::ifstream in(Resources::FindFile("layouts/ui-demo.xml"));
    std::stringstream text;
    text << in.rdbuf();
    const std::string original = text.str();
    ASSERT_FALSE(original.empty());
    const std::string alphabet = "<>/=\" -#0123456789.abcdefghijklmnopqrstuvwxyz";
    // The fixed seed gives the same damage on every run, so a failing round can be repeated.
    // Adding or moving a draw changes all later rounds.
    std::mt19937 random(11);
    for (int round = 0; round < 150; ++round) {
        std::string damaged = original;
        int edits = 1 + int(random() % 6);
        // Erasing can empty the text, and the modulo below would then divide by zero.
        for (int e = 0; e < edits && !damaged.empty(); ++e) {
            std::size_t at = random() % damaged.size();
            switch (random() % 3) {
            case 0:
                damaged[at] = alphabet[random() % alphabet.size()];
                break;
            case 1:
                damaged.erase(at, 1 + random() % 8);
                break;
            default:
                damaged.insert(at, damaged.substr(at, 1 + random() % 40));
                break;
            }
        }
        log.Clear();
        SceneObject* object = CreateSceneObject("Layout");
        object->GetTransform().SetParent(&canvas_->GetTransform(), false);
        auto* c = object->AddComponent<CountingController>();
        bool ok = c->BuildFromText(damaged, "damaged.xml");
        if (!ok) {
            EXPECT_EQ(log.Count(LogLevel::Error), 1) << damaged;
        }
        EXPECT_EQ(c->rebuilt, ok ? 1 : 0);
        EXPECT_EQ(c->Root() != nullptr, ok);
        RunFrame();
        Destroy(&c->GetSceneObject());
        RunFrame();
    }
}
} // namespace
