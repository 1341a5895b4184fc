/*
 * Checks how a singleton finds its one instance: it takes the one in the scene, or creates an
 * object that is kept across scenes when there is none. Later calls return the same instance until
 * it is destroyed, after which the search starts again. Once the engine has shut down, the answer
 * is null and nothing is created. The log is checked along with the pointers, as it tells which of
 * these ways was taken.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/Singleton.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "support/SimulationFixture.h"

namespace {
// A second type built on the same template, to show that instances are held per type.
class PlainManager : public Singleton<PlainManager> {};

class SingletonTest : public SimulationTest {
protected:
    void SetUp() override {
        SimulationTest::SetUp();
        TypeRegistry::Global().Component<PlainManager>("PlainManager");
    }
};
} // namespace

TEST_F(SingletonTest, CreatesAnInstanceKeptAcrossScenesWhenThereIsNone) {
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->GetSceneObject().GetName(), "(singleton) GameManager");
    EXPECT_TRUE(gm->GetSceneObject().KeepsAcrossScenes());
    EXPECT_EQ(log.Count(LogLevel::Info,
                        "[Singleton] An instance of GameManager is needed in the scene, so "
                        "'(singleton) GameManager (SceneObject)' was created with KeepAcrossScenes."),
              1);
    EXPECT_EQ(GameManager::Instance(), gm);
    EXPECT_EQ(GetEngine().CountObjectsOfType<GameManager>(), 1);
    // One line in all: the repeated call above found the instance without logging again.
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(SingletonTest, UsesTheOneFoundInTheScene) {
    GameManager* placed = GetEngine().CreateSceneObject("Managers")->AddComponent<GameManager>();
    EXPECT_EQ(GameManager::Instance(), placed);
    EXPECT_EQ(log.Count(LogLevel::Info, "[Singleton] Using instance already created: Managers"), 1);
    // Only an instance the singleton creates is marked to be kept; one placed in a scene goes by
    // that scene's rules.
    EXPECT_FALSE(placed->GetSceneObject().KeepsAcrossScenes());
}

TEST_F(SingletonTest, ComplainsAboutTwoAndUsesTheFirst) {
    GameManager* first = GetEngine().CreateSceneObject("First")->AddComponent<GameManager>();
    GetEngine().CreateSceneObject("Second")->AddComponent<GameManager>();
    EXPECT_EQ(GameManager::Instance(), first);
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "[Singleton] Something went really wrong  - there should never be more "
                        "than 1 singleton! Reopening the scene might fix it."),
              1);
    EXPECT_EQ(GameManager::Instance(), first);
    // The second call returns the instance already chosen, so it neither searches nor complains
    // again.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(SingletonTest, LooksAgainOnceTheInstanceIsDestroyed) {
    GameManager* first = GameManager::Instance();
    Destroy(&first->GetSceneObject());
    // Lets the destruction finish, so that the replacement is the only instance left to find.
    RunFrame();
    GameManager* placed = GetEngine().CreateSceneObject("Replacement")->AddComponent<GameManager>();
    EXPECT_EQ(GameManager::Instance(), placed);
}

TEST_F(SingletonTest, ReturnsNoneAndCreatesNothingOnceTheApplicationQuits) {
    GameManager::Instance();
    GetEngine().Shutdown();
    // Drops the line about the creation, leaving only what the call after the shutdown writes.
    log.Clear();
    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "[Singleton] Instance 'GameManager' already destroyed on application quit. "
                        "Won't create again - returning null."),
              1);
    EXPECT_EQ(GetEngine().CountObjectsOfType<GameManager>(true), 0);
}

TEST_F(SingletonTest, ThePlainTwinKeepsItsOwnInstance) {
    GameManager* gm = GameManager::Instance();
    PlainManager* plain = PlainManager::Instance();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetSceneObject().GetName(), "(singleton) PlainManager");
    // Each type gets an object of its own instead of sharing one.
    EXPECT_NE(&plain->GetSceneObject(), &gm->GetSceneObject());
    EXPECT_EQ(PlainManager::Instance(), plain);
    EXPECT_TRUE(log.Contains("'(singleton) PlainManager (SceneObject)' was created with KeepAcrossScenes."));
}
