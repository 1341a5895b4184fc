// The game scene's sky as a player sees it: the sun and moon keep to clear sky below the HUD at any
// window size, the body off duty stays out of view whatever the window does, and the stars are drawn
// behind everything but the sky's gradient.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/SettingModel.h"
#include "platform/base/Application.h"
#include "platform/render/BackgroundRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UIElement.h"
#include "screens/InGameLayoutController.h"
#include "sky/SunMoonController.h"
#include "support/SimulationFixture.h"
#include "time/TimeCycle.h"

namespace {
struct WindowSize {
    int width, height;
};

std::string Name(const WindowSize& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

// A box in screen pixels, origin at the lower left.
struct Box {
    float left, bottom, right, top;
    bool Overlaps(const Box& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
    bool InsideScreen() const {
        return left >= 0 && bottom >= 0 && right <= Screen::Width() && top <= Screen::Height();
    }
    bool OutOfView() const {
        return right <= 0 || left >= Screen::Width() || top <= 0 || bottom >= Screen::Height();
    }
};

class GameSkyTest : public SimulationTest {
protected:
    // Loads the game scene with the stored clock choice; no frame has run yet.
    void LoadGame(DateTime start, bool realTime) {
        SettingModel settings;
        settings.SetVolume(0.5f);
        settings.SetMaxBalloonAmount(30);
        settings.SetMaxCloudAmount(12);
        settings.SetRealtimeDayNightCycle(realTime);
        ASSERT_TRUE(
            SettingModel::SaveToFile((std::filesystem::path(DataDir()) / "settings.dat").string(), settings));
        SetClock(start);
        ASSERT_TRUE(LoadScene("game"));
    }

    // Starts the game scene with the scaled clock (a minute of the day per second of play).
    void StartGame(DateTime start) {
        LoadGame(start, false);
        RunFrames(10);
        sky_ = GetEngine().FindFirstObjectOfType<SunMoonController>();
        ASSERT_TRUE(sky_ && sky_->Sun() && sky_->Moon());
    }

    void Resize(WindowSize size) {
        Screen::SetSize(size.width, size.height);
        RunFrames(2);
    }

    // What a body draws (the sun's glow is its widest part), centred on `world`.
    Box BodyBoxAt(const Transform& body, Vec3 world) const {
        Vec2 half;
        std::vector<SpriteRenderer*> renderers;
        body.GetSceneObject().GetComponentsInChildren(renderers);
        for (const SpriteRenderer* r : renderers)
            if (r->sprite)
                half = {std::max(half.x, r->sprite->WorldSize().x / 2),
                        std::max(half.y, r->sprite->WorldSize().y / 2)};
        const Camera& camera = *Camera::Main();
        const Vec3 low = camera.WorldToScreenPoint(world - Vec3(half.x, half.y, 0));
        const Vec3 high = camera.WorldToScreenPoint(world + Vec3(half.x, half.y, 0));
        return {low.x, low.y, high.x, high.y};
    }
    Box BodyBox(const Transform& body) const { return BodyBoxAt(body, body.GetPosition()); }

    // The HUD's elements at the top of the screen that the sun and moon must keep clear of.
    std::vector<std::pair<std::string, Box>> HudTop() {
        auto* hud = GetEngine().FindFirstObjectOfType<InGameLayoutController>();
        std::vector<std::pair<std::string, Box>> boxes;
        for (const char* id : {"statsCard", "openMenuProgressImage", "openMenuButton", "holdHint"}) {
            const UIElement* e = hud ? hud->FindElement(id) : nullptr;
            EXPECT_TRUE(e) << id;
            if (!e) continue;
            const float s = e->GetSceneObject().GetComponentInParent<UICanvas>()->Scale();
            const UIRect& r = e->Rect().Rect();
            boxes.push_back({id, {r.x * s, r.y * s, (r.x + r.width) * s, (r.y + r.height) * s}});
        }
        return boxes;
    }

    // Every star in view, spread over most of its width (without following the window they would
    // stay where the narrower portrait view was).
    void ExpectStarsOverTheWholeView(const std::string& size) {
        const Camera& camera = *Camera::Main();
        float left = 1, right = 0;
        for (const Ref<Transform>& star : sky_->Stars()) {
            const Vec3 v = camera.WorldToViewportPoint(star->GetPosition());
            EXPECT_TRUE(v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1)
                << size << " " << star->GetSceneObject().GetName();
            left = std::min(left, v.x), right = std::max(right, v.x);
        }
        EXPECT_GT(right - left, 0.6f) << size;
    }

    SunMoonController* sky_ = nullptr;
};

class SkyPlacementTest : public GameSkyTest, public ::testing::WithParamInterface<WindowSize> {
protected:
    HeadlessConfig Config() const override {
        HeadlessConfig config = GameSkyTest::Config();
        config.width = GetParam().width;
        config.height = GetParam().height;
        return config;
    }
};

TEST_P(SkyPlacementTest, TheWholeArcKeepsTheBodiesInClearSkyAndItsEndsOutOfView) {
    StartGame(DateTime::FromCivil(2026, 6, 21, 12, 0, 0));
    const auto hud = HudTop();
    ASSERT_EQ(hud.size(), 4u);
    const BezierPath& path = sky_->SunMoonPath();
    for (const Transform* body : {sky_->Sun(), sky_->Moon()}) {
        const std::string name = body->GetSceneObject().GetName();
        EXPECT_TRUE(BodyBoxAt(*body, path.PointAt(0)).OutOfView()) << name << " at the start";
        EXPECT_TRUE(BodyBoxAt(*body, path.PointAt(1)).OutOfView()) << name << " at the end";
        for (int step = 0; step <= 100; ++step) {
            const Box box = BodyBoxAt(*body, path.PointAt(step / 100.f));
            if (box.OutOfView()) continue;
            EXPECT_LE(box.top, float(Screen::Height())) << name << " leaves the top at " << step << "%";
            for (const auto& [id, element] : hud)
                EXPECT_FALSE(box.Overlaps(element)) << name << " under " << id << " at " << step << "%";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, SkyPlacementTest,
                         ::testing::Values(WindowSize{300, 420}, WindowSize{420, 300}, WindowSize{540, 960},
                                           WindowSize{600, 600}, WindowSize{960, 540}, WindowSize{1024, 1280},
                                           WindowSize{1080, 2400}, WindowSize{1100, 620},
                                           WindowSize{1200, 500}, WindowSize{1280, 1024},
                                           WindowSize{1440, 2560}, WindowSize{1920, 1080},
                                           WindowSize{2560, 1440}),
                         [](const auto& info) { return Name(info.param); });

TEST_F(GameSkyTest, TheSunStaysOutOfViewAtNightWhateverTheWindowDoes) {
    StartGame(DateTime::FromCivil(2026, 6, 21, 19, 58, 0));
    RunGameSeconds(63); // after sunset, with the sun at the end of its day and the moon risen
    ASSERT_EQ(sky_->TimeCycle()->TimeOfDay(), TimeOfDays::NIGHT);
    for (WindowSize size : {WindowSize{1280, 1024}, WindowSize{1200, 500}, WindowSize{960, 540},
                            WindowSize{540, 960}, WindowSize{2560, 1440}}) {
        Resize(size);
        RunGameSeconds(60); // an hour of the night
        EXPECT_TRUE(BodyBox(*sky_->Sun()).OutOfView()) << Name(size);
        EXPECT_TRUE(BodyBox(*sky_->Moon()).InsideScreen()) << Name(size);
        ExpectStarsOverTheWholeView(Name(size));
    }
}

TEST_F(GameSkyTest, TheMoonStaysOutOfViewByDayWhateverTheWindowDoes) {
    StartGame(DateTime::FromCivil(2026, 6, 21, 4, 0, 0));
    RunGameSeconds(125); // the night ends with the moon at the end of the path
    ASSERT_EQ(sky_->TimeCycle()->TimeOfDay(), TimeOfDays::DAY);
    for (WindowSize size : {WindowSize{960, 540}, WindowSize{300, 420}, WindowSize{1920, 1080}}) {
        Resize(size);
        RunGameSeconds(120);
        EXPECT_TRUE(BodyBox(*sky_->Moon()).OutOfView()) << Name(size);
        EXPECT_TRUE(BodyBox(*sky_->Sun()).InsideScreen()) << Name(size);
    }
}

TEST_F(GameSkyTest, StarsDrawBehindEverythingButTheSkysGradient) {
    StartGame(DateTime::FromCivil(2026, 6, 21, 22, 0, 0));
    RunGameSeconds(20); // balloons and clouds are out
    std::vector<Renderer*> renderers;
    GetEngine().FindObjectsOfType(renderers, true);
    std::vector<Renderer*> stars;
    for (const Ref<Transform>& star : sky_->Stars())
        stars.push_back(star->GetSceneObject().GetComponent<SpriteRenderer>());
    ASSERT_FALSE(stars.empty());
    int balloons = 0;
    for (const Renderer* r : renderers) {
        if (r->IsOverlay() || std::find(stars.begin(), stars.end(), r) != stars.end()) continue;
        const std::string& name = r->GetSceneObject().GetName();
        balloons += r->GetSceneObject().GetTag() == "Balloon" ? 1 : 0;
        for (const Renderer* star : stars) {
            if (dynamic_cast<const BackgroundRenderer*>(r))
                EXPECT_LT(r->sortingOrder, star->sortingOrder) << name;
            else
                EXPECT_GT(r->sortingOrder, star->sortingOrder) << name;
        }
    }
    EXPECT_GT(balloons, 0);
}
} // namespace

// A start shortly before sunset or sunrise with the real clock on: the sky is that time's once the
// sky has set itself up, a frame after the first, and does not turn before the device clock does.
class RealClockStartTest : public GameSkyTest {
protected:
    void ExpectSkyHoldsUntilTheClockTurns(DateTime start, TimeOfDays before, TimeOfDays after) {
        LoadGame(start, true);
        Clock::Set(std::make_unique<RunningClock>(start)); // a device clock that runs with the frames
        RunFrames(2);
        auto* sky = GetEngine().FindFirstObjectOfType<BackgroundRenderer>();
        sky_ = GetEngine().FindFirstObjectOfType<SunMoonController>();
        ASSERT_TRUE(sky && sky->material && sky_);
        const Color bottom = sky->material->GetColor("_Color0"), top = sky->material->GetColor("_Color1");
        for (int frame = 2; frame < 29 * 60; ++frame) {
            ASSERT_EQ(sky_->TimeCycle()->TimeOfDay(), before) << "frame " << frame;
            ASSERT_EQ(sky->material->GetColor("_Color0"), bottom) << "frame " << frame;
            ASSERT_EQ(sky->material->GetColor("_Color1"), top) << "frame " << frame;
            RunFrame();
        }
        RunGameSeconds(3); // past the hour, and past the tick that reads it
        EXPECT_EQ(sky_->TimeCycle()->TimeOfDay(), after);
        EXPECT_NE(sky->material->GetColor("_Color1"), top); // the blend has begun
    }
};

TEST_F(RealClockStartTest, HalfAMinuteBeforeSunsetIsDayUntilEightOClock) {
    ExpectSkyHoldsUntilTheClockTurns(DateTime::FromCivil(2026, 6, 21, 19, 59, 30), TimeOfDays::DAY,
                                     TimeOfDays::NIGHT);
}

TEST_F(RealClockStartTest, HalfAMinuteBeforeSunriseIsNightUntilSixOClock) {
    ExpectSkyHoldsUntilTheClockTurns(DateTime::FromCivil(2026, 6, 21, 5, 59, 30), TimeOfDays::NIGHT,
                                     TimeOfDays::DAY);
}
