/*
 * Brings a playground scene to life without the game's usual start. OnStart launches a task that
 * gets the game manager ready, initializing it if nobody has, then starts the scene's spawners and
 * gives the manager the main camera's effects. Both last steps wait for the READY status; if it
 * cannot be reached, neither runs.
 */
#include "PlaygroundStarter.h"

#include "core/GameManager.h"
#include "platform/base/Log.h"
#include "platform/loading/Resources.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "playfield/effects/CameraShader.h"
#include "playfield/effects/PerlinShake.h"
#include "playfield/spawning/AbstractSpawnerSystem.h"

void PlaygroundStarter::Reflect(TypeBuilder<PlaygroundStarter>& t) {
    // Scene data reaches these private members by the quoted names, so a renamed string must be
    // changed there too.
    t.Field("_balloonSpawner", &PlaygroundStarter::_balloonSpawner)
        .Field("_cloudSpawner", &PlaygroundStarter::_cloudSpawner)
        .Method("StartPlayground", &PlaygroundStarter::StartPlayground);
}

void PlaygroundStarter::OnStart() {
    StartTask(StartPlayground());
}

Task PlaygroundStarter::StartPlayground() {
    GameManager* gameManager = GameManager::Instance();
    if (!gameManager) co_return; // the application is quitting
    // Any other status means that initialization has begun or is done, and the loop below waits
    // for it instead of starting it twice.
    if (gameManager->Status() == InitializationStatus::DISABLED) {
        gameManager->SetAppSettings(Resources::Load<AppSettingsModel>("AppSettings"));
        co_await gameManager->Initialize();
    }
    // Someone else may be initializing it; a task keeps no raw pointer across a wait.
    for (;;) {
        gameManager = GameManager::Instance();
        if (!gameManager) co_return;
        if (gameManager->Status() == InitializationStatus::READY) break;
        // Back at, or still in, DISABLED after the attempt means failure; without this exit the
        // task would wait for READY forever.
        if (gameManager->Status() == InitializationStatus::DISABLED) {
            Log::Error(
                "[PlaygroundStarter] The game manager could not be initialized; the playground stays empty.");
            co_return;
        }
        co_await NextFrame{};
    }
    StartSpawners();
    HandOverCameraEffects();
}

void PlaygroundStarter::StartSpawners() {
    // Each spawner is checked by itself, so a missing one costs a warning and the other still
    // starts.
    for (AbstractSpawnerSystem* spawner : {_balloonSpawner.Get(), _cloudSpawner.Get()}) {
        if (spawner)
            spawner->StartSpawner();
        else
            Log::Warning("[PlaygroundStarter] A spawner is not set on " + GetSceneObject().GetName() + ".");
    }
}

void PlaygroundStarter::HandOverCameraEffects() {
    Camera* camera = Camera::Main();
    GameManager* gameManager = GameManager::Instance();
    if (!camera || !gameManager) {
        Log::Warning("[PlaygroundStarter] No main camera: the game manager gets no shake or pixelation.");
        return;
    }
    gameManager->SetCameraPixelShader(camera->GetComponent<CameraShader>());
    gameManager->SetCameraShake(camera->GetComponent<PerlinShake>());
}
