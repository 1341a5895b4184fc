#pragma once
// Counts play time into the current save slot: every frame of unpaused play adds its real
// (unscaled) duration to the slot's TotalPlayedTime, so the time is saved with the slot. Time
// behind the menu, before the game core is READY and while the application is in the background
// (no frames run then) is not play. Sits on an object of the game scene.
#include "platform/base/Object.h"
#include "platform/scene/Component.h"

class GameManager;

template <class T>
class TypeBuilder;

class PlayTimeCounter : public Component {
public:
    void OnUpdate() override;

    static void Reflect(TypeBuilder<PlayTimeCounter>& t);

private:
    Ref<GameManager> _gameManager;
    double _carrySeconds = 0; // below one millisecond, kept for the next frame
};
