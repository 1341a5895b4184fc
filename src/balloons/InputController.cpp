/*
 * Polls the input devices from tasks and passes each hit to the balloon's relay component. OnStart
 * waits for the game manager, Initialize then picks the reading loops for the platform, and each
 * loop turns screen points into world points and looks for a collider there. The loops keep
 * running while input is blocked and merely skip the frame.
 */
#include "balloons/InputController.h"

#include "balloons/BalloonColliderHitEvent.h"
#include "core/GameManager.h"
#include "core/GetSystemInfo.h"
#include "platform/base/Application.h"
#include "platform/base/Log.h"
#include "platform/base/Time.h"
#include "platform/input/Input.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"

void InputController::Reflect(TypeBuilder<InputController>& t) {
    t.Field("touchLayerMask", &InputController::touchLayerMask);
}

void InputController::OnStart() {
    StartTask(WaitForGameManager());
}

Task InputController::WaitForGameManager() {
    for (;;) {
        GameManager* gm = GameManager::Instance();
        // Tested before the first wait, so a manager that is already READY starts input at once.
        // It is looked up again every 0.04 seconds because it may not exist yet.
        if (gm && gm->Status() == InitializationStatus::READY) {
            Initialize();
            co_return;
        }
        co_await WaitSeconds(0.04f);
    }
}

void InputController::Initialize() {
    switch (GetSystemInfo::currentSystemPlatform) {
    case SystemPlatform::ANDROID:
        StartTask(UpdatePlayerInputTouchAction());
        // A touch screen with a mouse beside it reads both; the mouse presses that touches make are
        // marked and never reach the mouse's reading, so a tap hits once.
        if (Application::HasMouse()) StartTask(UpdatePlayerInputMouseAction());
        break;
    case SystemPlatform::WIN:
        StartTask(UpdatePlayerInputMouseAction());
        break;
    default:
        Log::Warning("Unsupported platform detected!");
        break;
    }
}

bool InputController::InputAllowed() {
    return Time::TimeScale() > 0.05f;
}

// Returns false and leaves `world` untouched when there is no main camera; callers must not use
// the point then.
bool InputController::ToWorld(Vec2 screen, Vec2& world) {
    Camera* camera = Camera::Main();
    if (!camera) return false;
    world = camera->ScreenToWorldPoint({screen.x, screen.y, 0}).XY();
    return true;
}

Task InputController::UpdatePlayerInputMouseAction() {
    for (;;) {
        Vec2 world;
        // Only the frame in which the button goes down counts, so holding it hits once.
        if (InputAllowed() && Input::GetMouseButtonDown(0) && ToWorld(Input::MousePosition().XY(), world))
            CheckPlayerInputHitBalloon(world);
        co_await NextFrame{};
    }
}

Task InputController::UpdatePlayerInputTouchAction() {
    for (;;) {
        // Touches are read without regard to their phase: a finger that rests or slides hits
        // whatever is under it on each frame, and several fingers can hit in the same frame.
        if (InputAllowed())
            for (int i = 0; i < Input::TouchCount(); ++i) {
                Vec2 world;
                if (ToWorld(Input::GetTouch(i).position, world)) CheckPlayerInputHitBalloon(world);
            }
        co_await NextFrame{};
    }
}

void InputController::CheckPlayerInputHitBalloon(Vec2 pos) {
    // One collider is taken per point, so a tap on overlapping balloons hits one of them. Its own
    // object must carry the relay, otherwise the tap has no effect.
    Collider2D* col = Physics2D::OverlapPoint(pos, touchLayerMask);
    if (!col) return;
    if (auto* relay = col->GetSceneObject().GetComponent<BalloonColliderHitEvent>()) relay->HitAction(col);
}
