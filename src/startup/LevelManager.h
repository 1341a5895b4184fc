#pragma once
// Brings the game scene to life once the loading controller enables it (it starts disabled): applies
// the settings, waits a frame, initializes the HUD and then the main menu, wakes the sun's face, starts the
// balloon and cloud spawners and hands the main camera's pixelation and shake to the game manager. Runs once
// per scene.
#include <memory>

#include "platform/base/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Task.h"

class AbstractSpawnerSystem;
class CameraShader;
class InGameLayoutController;
class MainMenuLayoutController;
class SunFace;
class Material;
template <class T>
class TypeBuilder;

class LevelManager : public Component {
public:
    // Stored with the scene; the game manager's pixelation pass is taken from the main camera.
    std::shared_ptr<Material> cameraPixelMaterial;
    Ref<CameraShader> cameraPixelShader;
    // Enabled with the menus, which starts the sun's face.
    Ref<SunFace> sunFace;

    void OnStart() override;
    Task StartLevel();
    void InitializeMenus();

    static void Reflect(TypeBuilder<LevelManager>& t);

private:
    void StartSpawners();
    void HandOverCameraEffects();

    Ref<MainMenuLayoutController> _mainMenuLayoutController;
    Ref<InGameLayoutController> _inGameLayoutController;
    Ref<AbstractSpawnerSystem> _balloonSpawner;
    Ref<AbstractSpawnerSystem> _cloudSpawner;
};
