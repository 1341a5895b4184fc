/*
 * Hands made-up SDL events to SdlEventTranslator and checks both of its results: the command
 * returned to the caller, and the input that the game sees. Pointer, touch and key events go into
 * the runtime's queue and show up in Input after the next RunFrame, so a test sends first, runs a
 * frame and then asks. Window events take effect within Handle, as pause notifications and the
 * idle state, with no frame in between. Nothing here needs a real window or device.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/app/detail/SdlEventTranslator.h"
#include "platform/input/Input.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "support/SimulationFixture.h"

namespace {
using detail::SdlEventTranslator;
using Command = SdlEventTranslator::Command;

// The callback carries no argument and is called for a pause and for a resume alike, so going away
// and coming back counts as 2.
class PauseCounter : public Component {
public:
    int pauses = 0;
    void OnApplicationPause() override { ++pauses; }
};

// The type is the first field of every member of the SDL_Event union, so setting it through the
// button member also sets the type that a handler looks at. A which of 0 stands for an ordinary
// mouse here; SDL_TOUCH_MOUSEID marks an event that SDL made from a touch.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.button.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.motion.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Unlike the mouse, which reports window points, SDL gives finger positions as fractions of the
// window from 0 to 1, with y growing downwards.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.tfinger.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Only key presses are made, never releases; repeat marks those that the system sends while a key
// is held.
SDL_Event Key(SDL_Keycode key, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event e{};
    e.key.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

SDL_Event Window(SDL_WindowEventID id) {
    SDL_Event e{};
    e.window.type = SDL_WINDOWEVENT;
    e.window.event = Uint8(id);
    return e;
}

// A 540 x 960 point window drawn at twice the density: 1080 x 1920 pixels.
class SdlEventTranslatorTest : public SimulationTest {
protected:
    void SetUp() override {
        // The base fixture comes first, since it provides the runtime queue and the engine that
        // the translator is built on.
        SimulationTest::SetUp();
        translator = std::make_unique<SdlEventTranslator>(Runtime().Queue(), GetEngine());
        translator->SetSizes(540, 960, 1080, 1920);
    }
    Command Send(const SDL_Event& e) { return translator->Handle(e); }

    std::unique_ptr<SdlEventTranslator> translator;
};

TEST_F(SdlEventTranslatorTest, MousePositionsBecomeDrawablePixelsFromTheLowerLeft) {
    const struct {
        int x, y;
        // A point stands for its centre: half a point is added, the sum is doubled for the
        // density, and y is flipped. For 270, 480 that gives x = 270.5 * 2 = 541 and y = 1920 -
        // 480.5 * 2 = 959. The corners thus stay one pixel inside the drawable, at 1 and 1079
        // across and 1 and 1919 up.
        float px, py;
    } cases[] = {{0, 0, 1, 1919}, {539, 959, 1079, 1}, {270, 480, 541, 959}};
    for (auto c : cases) {
        Send(MouseMotion(c.x, c.y));
        RunFrame();
        EXPECT_EQ(Input::MousePosition().XY(), Vec2(c.px, c.py)) << c.x << "," << c.y;
    }
}

TEST_F(SdlEventTranslatorTest, MouseButtonsGoDownAndUpWhereTheyArePressed) {
    const struct {
        Uint8 sdlButton;
        // The game numbers the right button 1 and the middle one 2, whereas SDL has them the other
        // way round, as 3 and 2.
        int button;
    } cases[] = {{SDL_BUTTON_LEFT, 0}, {SDL_BUTTON_RIGHT, 1}, {SDL_BUTTON_MIDDLE, 2}};
    for (auto c : cases) {
        Send(MouseButton(SDL_MOUSEBUTTONDOWN, c.sdlButton, 100, 200));
        RunFrame();
        EXPECT_TRUE(Input::GetMouseButtonDown(c.button)) << c.button;
        // No motion event was sent, so the position comes from the press itself: 100.5 * 2 = 201
        // and 1920 - 200.5 * 2 = 1519.
        EXPECT_EQ(Input::MousePosition().XY(), Vec2(201, 1519));
        // A second frame without events separates the two questions: the press belongs to one
        // frame, while the button stays held until its release.
        RunFrame();
        EXPECT_FALSE(Input::GetMouseButtonDown(c.button));
        EXPECT_TRUE(Input::GetMouseButton(c.button));
        Send(MouseButton(SDL_MOUSEBUTTONUP, c.sdlButton, 100, 200));
        RunFrame();
        EXPECT_TRUE(Input::GetMouseButtonUp(c.button));
        EXPECT_FALSE(Input::GetMouseButton(c.button));
    }
}

TEST_F(SdlEventTranslatorTest, MouseEventsMadeUpFromTouchesAreIgnored) {
    Send(MouseMotion(10, 10));
    Send(MouseMotion(300, 300, SDL_TOUCH_MOUSEID));
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 300, 300, SDL_TOUCH_MOUSEID));
    // This one comes from a real mouse, but the extra side button must not be taken for one of the
    // three that the game knows.
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 10, 10));
    RunFrame();
    for (int button = 0; button < 3; ++button)
        EXPECT_FALSE(Input::GetMouseButtonDown(button));
    // The position is still that of the real motion to 10, 10: 10.5 * 2 = 21 and 1920 - 21 = 1899.
    EXPECT_EQ(Input::MousePosition().XY(), Vec2(21, 1899));
}

TEST_F(SdlEventTranslatorTest, FingersAreTouchesUntilTheyLift) {
    Send(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f));
    Send(Finger(SDL_FINGERDOWN, 8, 1.f, 0.f));
    RunFrame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    // Fractions are scaled by the pixel size with no half point added: 0.25 * 1080 = 270 and (1 -
    // 0.5) * 1920 = 960. A finger may therefore lie right on the edge, as the one at 1080, 1920
    // does.
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(270, 960));
    EXPECT_EQ(Input::GetTouch(1).position, Vec2(1080, 1920));
    Send(Finger(SDL_FINGERMOTION, 7, 0.5f, 1.f));
    Send(Finger(SDL_FINGERUP, 8, 1.f, 0.f));
    RunFrame();
    // The lifted finger still counts for one frame, so that the game can see its Ended phase; it
    // is gone in the frame after.
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(540, 0));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    RunFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

// Down and up arrive before any frame has run. If the up simply removed the touch, the game would
// never learn of the tap, so it has to last for one frame.
TEST_F(SdlEventTranslatorTest, AQuickTapBetweenTwoFramesIsStillSeen) {
    Send(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
    Send(Finger(SDL_FINGERUP, 3, 0.5f, 0.5f));
    RunFrame();
    EXPECT_EQ(Input::TouchCount(), 1);
    RunFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(SdlEventTranslatorTest, KeysGoToTheGameExceptTheFullscreenShortcuts) {
    const struct {
        SDL_Event event;
        Command command;
        // A press is either a command or input, never both: a shortcut that also counted as a key
        // would set off whatever waits for any key. Return without Alt is ordinary input, and a
        // repeat is no new press.
        bool anyKeyDown;
    } cases[] = {
        {Key(SDLK_SPACE), Command::NONE, true},
        {Key(SDLK_RETURN), Command::NONE, true},
        {Key(SDLK_a, KMOD_NONE, true), Command::NONE, false}, // held key repeating
        {Key(SDLK_F11), Command::TOGGLE_FULLSCREEN, false},
        {Key(SDLK_RETURN, KMOD_LALT), Command::TOGGLE_FULLSCREEN, false},
        {Key(SDLK_KP_ENTER, KMOD_RALT), Command::TOGGLE_FULLSCREEN, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Send(c.event), c.command) << c.event.key.keysym.sym;
        RunFrame();
        EXPECT_EQ(Input::AnyKeyDown(), c.anyKeyDown) << c.event.key.keysym.sym;
    }
}

TEST_F(SdlEventTranslatorTest, WindowEventsTellTheRuntimeWhatToDo) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(Send(quit), Command::QUIT);
    EXPECT_EQ(Send(Window(SDL_WINDOWEVENT_SIZE_CHANGED)), Command::RESIZED);
    // Minimising asks nothing of the caller through the command; it shows in the pause
    // notification and in IsIdle.
    EXPECT_EQ(Send(Window(SDL_WINDOWEVENT_MINIMIZED)), Command::NONE);
}

// Window events overlap, so the table counts changes between running and paused, not events. Lost
// focus, minimised and hidden each pause the game, and it resumes when none of them is left. Take
// hide, minimise, show, restore: hide pauses (1), minimise changes nothing, show leaves it
// minimised, and restore resumes (2). Losing the focus alone pauses but does not idle, because the
// window can still be seen.
TEST_F(SdlEventTranslatorTest, EachPauseAndEachResumeIsOneNotificationAndOnlyAnUnseenWindowIdles) {
    using E = SDL_WindowEventID;
    const E minimise = SDL_WINDOWEVENT_MINIMIZED, restore = SDL_WINDOWEVENT_RESTORED,
            maximise = SDL_WINDOWEVENT_MAXIMIZED, blur = SDL_WINDOWEVENT_FOCUS_LOST,
            focus = SDL_WINDOWEVENT_FOCUS_GAINED, hide = SDL_WINDOWEVENT_HIDDEN, show = SDL_WINDOWEVENT_SHOWN;
    const struct {
        const char* name;
        std::vector<E> events;
        int notifications;
        bool idle;
    } cases[] = {
        {"minimise, which also takes the focus", {minimise, blur}, 1, true},
        {"minimise and come back", {minimise, blur, restore, focus}, 2, false},
        {"minimise and restore", {minimise, restore}, 2, false},
        {"leave the window and return", {blur, focus}, 2, false},
        {"leave the window: it is still seen", {blur}, 1, false},
        {"focus while still minimised", {minimise, blur, focus}, 1, true},
        {"maximise out of the task bar", {minimise, maximise}, 2, false},
        {"unmapped: hidden, then minimised", {hide, minimise}, 1, true},
        {"unmapped and mapped again", {hide, minimise, show, restore}, 2, false},
        {"shown but still minimised", {hide, minimise, show}, 1, true},
        {"already running", {focus, restore, show}, 0, false},
    };
    for (const auto& c : cases) {
        // A new translator for each case starts from a running window, so no state is carried over
        // from the case before.
        SdlEventTranslator fresh(Runtime().Queue(), GetEngine());
        auto* counter = CreateSceneObject("Listener")->AddComponent<PauseCounter>();
        for (E id : c.events)
            fresh.Handle(Window(id));
        EXPECT_EQ(counter->pauses, c.notifications) << c.name;
        EXPECT_EQ(fresh.IsIdle(), c.idle) << c.name;
        counter->SetEnabled(false);
    }
}
} // namespace
