/*
 * Runs the start of the game scene as one task: settings first, then, after a frame, the menus,
 * spawners and camera effects in a single stretch with no further wait. A menu, spawner or main
 * camera that is not set is logged and passed over, so the steps after it still run. Without a
 * game manager at the start, none of it happens.
 */
#include "startup/LevelManager.h"

#include "core/GameManager.h"
#include "platform/base/Log.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "playfield/effects/CameraShader.h"
#include "playfield/effects/PerlinShake.h"
#include "playfield/spawning/AbstractSpawnerSystem.h"
#include "screens/InGameLayoutController.h"
#include "screens/MainMenuLayoutController.h"
#include "sky/SunFace.h"

void LevelManager::Reflect(TypeBuilder<LevelManager>& t) {
    // The strings are the names the members are registered under, separate from the C++ names:
    // renaming a member here does not rename its entry.
    t.Field("_mainMenuLayoutController", &LevelManager::_mainMenuLayoutController)
        .Field("_inGameLayoutController", &LevelManager::_inGameLayoutController)
        .Field("_balloonSpawner", &LevelManager::_balloonSpawner)
        .Field("_cloudSpawner", &LevelManager::_cloudSpawner)
        .Field("cameraPixelMaterial", &LevelManager::cameraPixelMaterial)
        .Field("cameraPixelShader", &LevelManager::cameraPixelShader)
        .Field("sunFace", &LevelManager::sunFace)
        .Method("StartLevel", &LevelManager::StartLevel)
        .Method("InitializeMenus", &LevelManager::InitializeMenus);
}

void LevelManager::OnStart() {
    StartTask(StartLevel());
}

Task LevelManager::StartLevel() {
    GameManager* gameManager = GameManager::Instance();
    if (!gameManager) co_return; // the application is quitting
    gameManager->ApplySettings();
    // The pointer above is not used past this wait; HandOverCameraEffects looks the manager up
    // afresh, since it may be gone a frame later.
    co_await NextFrame{};
    InitializeMenus();
    StartSpawners();
    HandOverCameraEffects();
}

void LevelManager::InitializeMenus() {
    if (InGameLayoutController* hud = _inGameLayoutController.Get())
        hud->Initialize();
    else
        Log::Error("[LevelManager] The HUD is not set on " + GetSceneObject().GetName() + ".");
    if (MainMenuLayoutController* menu = _mainMenuLayoutController.Get())
        menu->Initialize();
    else
        Log::Error("[LevelManager] The main menu is not set on " + GetSceneObject().GetName() + ".");
    // Unlike the two menus, an unset face is passed over without a log line.
    if (SunFace* face = sunFace.Get()) face->SetEnabled(true);
}

void LevelManager::StartSpawners() {
    // Balloons start before clouds, and an unset first entry does not keep the second from
    // starting.
    for (AbstractSpawnerSystem* spawner : {_balloonSpawner.Get(), _cloudSpawner.Get()}) {
        if (spawner)
            spawner->StartSpawner();
        else
            Log::Error("[LevelManager] A spawner is not set on " + GetSceneObject().GetName() + ".");
    }
}

void LevelManager::HandOverCameraEffects() {
    Camera* camera = Camera::Main();
    GameManager* gameManager = GameManager::Instance();
    if (!gameManager) return;
    if (!camera) {
        Log::Error("[LevelManager] No main camera: the game manager gets no pixelation or shake.");
        return;
    }
    gameManager->SetCameraPixelShader(camera->GetComponent<CameraShader>());
    gameManager->SetCameraShake(camera->GetComponent<PerlinShake>());
}
