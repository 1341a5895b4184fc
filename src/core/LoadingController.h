#pragma once
// In the game scene: before its first frame makes sure the game manager is initialized, loading the
// "AppSettings" asset for it when nobody has started, and then enables the level manager. Should the
// game manager not become READY within 5 seconds it logs one error and keeps waiting, so the level
// manager is never enabled on a game core that is not ready.
#include "platform/base/Object.h"
#include "platform/scene/Component.h"

template <class T>
class TypeBuilder;

class LoadingController : public Component {
public:
    static constexpr float ReadyWarningSeconds = 5.f;

    void OnStart() override;
    Task CheckGameManager();

    static void Reflect(TypeBuilder<LoadingController>& t);

private:
    void EnableLevelManager();

    // The component to enable once the game core is ready (the level manager); may be unset.
    Ref<Component> _levelManager;
};
