#include "core/LoadingController.h"

#include "core/GameManager.h"
#include "platform/base/Log.h"
#include "platform/base/Time.h"
#include "platform/loading/Resources.h"
#include "platform/loading/TypeRegistry.h"

void LoadingController::OnStart() {
    StartTask(CheckGameManager());
}

Task LoadingController::CheckGameManager() {
    GameManager* gameManager = GameManager::Instance();
    if (!gameManager) co_return; // the application is quitting
    if (gameManager->Status() == InitializationStatus::READY) {
        EnableLevelManager();
        co_return;
    }
    if (gameManager->Status() == InitializationStatus::DISABLED) {
        gameManager->SetAppSettings(Resources::Load<AppSettingsModel>("AppSettings"));
        co_await gameManager->Initialize();
    }
    // The time waited in game time: a sum of frame deltas taken once per 0.1 s wait would reach
    // 5 seconds only after about 30 seconds at 60 frames per second.
    const double waitStart = Time::GameTimeAsDouble();
    bool reported = false;
    for (;;) {
        // Asked again each round: the manager may have gone, and a task keeps no raw pointer across a wait.
        gameManager = GameManager::Instance();
        if (!gameManager) co_return;
        if (gameManager->Status() == InitializationStatus::READY) break;
        const double waitTime = Time::GameTimeAsDouble() - waitStart;
        if (!reported && waitTime >= ReadyWarningSeconds) {
            Log::Error("[LoadingController] The game manager is not READY after 5 seconds; still waiting.");
            reported = true;
        }
        co_await WaitSeconds(0.1f);
    }
    EnableLevelManager();
}

void LoadingController::EnableLevelManager() {
    if (Component* levelManager = _levelManager.Get()) levelManager->SetEnabled(true);
}

void LoadingController::Reflect(TypeBuilder<LoadingController>& t) {
    t.Field("_levelManager", &LoadingController::_levelManager);
}
