// The whole game headless, from the splash through the menus and back to play.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameSceneFixture.h"
#include "platform/base/Time.h"
#include "platform/loading/SceneManager.h"
#include "playfield/spawning/SpawnerSystemBalloon.h"

namespace {
class ScreenFlowTest : public GameSceneTest {};

// One row of the transition table: put the flow in `from`, relay `request`, expect `to`. The name
// becomes part of the gtest name, so it must be unique and made of letters and digits.
struct RelayCase {
    const char* name;
    const char* from; // the state the flow is put in first
    UIEventActionEnums request;
    const char* to;
};

class ScreenFlowTableTest : public GameSceneTest, public ::testing::WithParamInterface<RelayCase> {};
} // namespace

TEST_F(ScreenFlowTest, FromTheSplashThroughTheMenusBackToPlay) {
    // Starts at the splash scene and not through StartGame(), so the steps below have to fill in
    // the fixture's pointers themselves.
    ASSERT_TRUE(LoadScene("0"));
    RunSeconds(1);
    PressAnyKey();
    RunFrames(8);
    ASSERT_EQ(SceneManager::ActiveSceneBuildIndex(), 1);
    GameManager* gm = GameManager::Instance();
    ASSERT_EQ(gm->Status(), InitializationStatus::READY);
    // Looked up once scene 1 is active. OpenMenu() and the later checks rely on these members, and
    // the flow is the GraphOwner on the relay's own object.
    hud = GetEngine().FindFirstObjectOfType<InGameLayoutController>();
    relay = GetEngine().FindFirstObjectOfType<UIEventRelay>();
    ASSERT_TRUE(hud && relay);
    flow = relay->GetComponent<GraphOwner>();
    ASSERT_TRUE(flow);
    RunSeconds(2);

    OpenMenu();
    EXPECT_EQ(flow->CurrentState(), "MainMenu");
    // The menu leaves time creeping at about 0.01, so the check allows a small scale and does not
    // ask for zero.
    EXPECT_LT(Time::TimeScale(), 0.02f);

    Press("@ShowSettingsPanel", 1.2f);
    EXPECT_EQ(flow->CurrentState(), "Settings");
    Drag("settingsPanel/balloonCount/slider", 50);
    Press("@ApplySettingsPanel", 0.5f);
    EXPECT_EQ(flow->CurrentState(), "MainMenu");
    // The applied value is checked twice: read back from the settings file, and on the live
    // spawner, which must take it without a restart.
    auto stored = SettingModel::LoadFromFile((std::filesystem::path(DataDir()) / "settings.dat").string());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->MaxBalloonAmount(), 50);
    EXPECT_EQ(GetEngine().FindFirstObjectOfType<SpawnerSystemBalloon>()->maxNumberOfItems, 50);

    Press("@ShowLoadGamePanel", 0.5f);
    EXPECT_EQ(flow->CurrentState(), "SaveSlots");
    Press("saveslot2/loadButton", 1.3f);
    EXPECT_EQ(gm->CurrentPlayerDataManifest()->SaveNumber(), 2);
    EXPECT_TRUE(Shown("saveslot2/loadedText"));

    Press("saveSlotsPlay", 0.2f);
    EXPECT_EQ(flow->CurrentState(), "Play");
    // The time scale needs a moment to return to 1 after the menu closes, so it is read after 0.31
    // s of game time.
    RunGameSeconds(0.31f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
    EXPECT_FALSE(Shown("overlay"));
    EXPECT_FALSE(Shown("mainMenu"));
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}

TEST_P(ScreenFlowTableTest, AnswersTheRelay) {
    const RelayCase& c = GetParam();
    StartGame();
    // The requests that lead from Play to each starting state. For "SaveSlots" the test relays
    // TOGGLE_MENU, then SAVESLOT; "Play" needs none because StartGame() already ends there.
    const std::pair<const char*, std::vector<UIEventActionEnums>> paths[] = {
        {"Play", {}},
        {"MainMenu", {UIEventActionEnums::TOGGLE_MENU}},
        {"Settings", {UIEventActionEnums::TOGGLE_MENU, UIEventActionEnums::SETTINGS}},
        {"SaveSlots", {UIEventActionEnums::TOGGLE_MENU, UIEventActionEnums::SAVESLOT}},
        {"ConfirmExit", {UIEventActionEnums::TOGGLE_MENU, UIEventActionEnums::CLOSEGAME}}};
    for (auto& [state, requests] : paths)
        if (std::string(state) == c.from)
            for (UIEventActionEnums request : requests) {
                relay->RelayAction(request);
                // The wait after each request lets the flow take up its new state before the next
                // one arrives.
                RunSeconds(0.4f);
            }
    // A `from` that is misspelt or absent from the table matches no path, leaves the flow in Play
    // and fails here.
    ASSERT_EQ(flow->CurrentState(), c.from);
    relay->RelayAction(c.request);
    RunSeconds(0.4f);
    EXPECT_EQ(flow->CurrentState(), c.to);
    // One telltale element for each menu state. It must be shown exactly when its state is the
    // target, so a screen left open behind the new one fails too. Play has no entry: when it is
    // the target, all four must be hidden.
    const char* layouts[][2] = {{"MainMenu", "mainMenu"},
                                {"Settings", "settingsPanel"},
                                {"SaveSlots", "saveslot1"},
                                {"ConfirmExit", "confirmationCard"}};
    for (auto& [state, element] : layouts)
        EXPECT_EQ(Shown(element), std::string(state) == c.to) << element;
}

// The same request can lead to different places: TOGGLE_MENU closes SaveSlots straight to Play but
// takes ConfirmExit back to MainMenu. In the last row `from` and `to` are equal, which is how an
// ignored request is written.
INSTANTIATE_TEST_SUITE_P(
    Rows, ScreenFlowTableTest,
    ::testing::Values(RelayCase{"PlayOpensTheMenu", "Play", UIEventActionEnums::TOGGLE_MENU, "MainMenu"},
                      RelayCase{"MenuClosesToPlay", "MainMenu", UIEventActionEnums::TOGGLE_MENU, "Play"},
                      RelayCase{"MenuOpensSettings", "MainMenu", UIEventActionEnums::SETTINGS, "Settings"},
                      RelayCase{"MenuOpensSaveSlots", "MainMenu", UIEventActionEnums::SAVESLOT, "SaveSlots"},
                      RelayCase{"MenuAsksToQuit", "MainMenu", UIEventActionEnums::CLOSEGAME, "ConfirmExit"},
                      RelayCase{"SettingsBack", "Settings", UIEventActionEnums::BACK, "MainMenu"},
                      RelayCase{"SaveSlotsBack", "SaveSlots", UIEventActionEnums::BACK, "MainMenu"},
                      RelayCase{"SaveSlotsClose", "SaveSlots", UIEventActionEnums::TOGGLE_MENU, "Play"},
                      RelayCase{"QuitCancelled", "ConfirmExit", UIEventActionEnums::TOGGLE_MENU, "MainMenu"},
                      RelayCase{"ContinueIsIgnored", "MainMenu", UIEventActionEnums::CONTINUE, "MainMenu"}),
    [](const auto& info) { return std::string(info.param.name); });
