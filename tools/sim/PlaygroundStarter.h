#pragma once
// Brings the playground scene to life in the sim runner, standing in for the game scene's level
// manager: before its first frame it makes sure the game manager is initialized (loading
// "AppSettings" when nobody has started it, as the loading controller does), then starts the two
// spawners and hands the main camera's pixelation pass and shake to the game manager.
#include "platform/base/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Task.h"

class AbstractSpawnerSystem;
template <class T>
class TypeBuilder;

class PlaygroundStarter : public Component {
public:
    void OnStart() override;
    Task StartPlayground();

    static void Reflect(TypeBuilder<PlaygroundStarter>& t);

private:
    void StartSpawners();
    void HandOverCameraEffects();

    Ref<AbstractSpawnerSystem> _balloonSpawner;
    Ref<AbstractSpawnerSystem> _cloudSpawner;
};
