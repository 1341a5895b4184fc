#pragma once
// A short, gentle celebration of a level-up during play: "Level 7!" rises from below the HUD and
// fades, with a soft chime. It never takes input, so play goes on under it. Several level-ups at
// once, or more while it shows (a chain), make one celebration that ends on the final level. Level
// changes while play is paused (a slot loaded or reset behind the menu) are not level-ups.
// Owns the layout with the element "levelUpText"; plays `_audioSource` when one is set.
#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/base/Object.h"
#include "platform/scene/Task.h"
#include "platform/ui/LayoutController.h"

class AudioSource;
class GameManager;
class LevelingController;
template <class T>
class TypeBuilder;

class LevelUpCelebration : public LayoutController {
public:
    float riseSeconds = 1.8f;
    float riseUnits = 240; // canvas units
    float fadeOutSeconds = 0.5f;

    // Celebrations begun since the scene started.
    int LevelUps() const { return _levelUps; }
    bool Celebrating() const { return _celebrating; }

    void LayoutRebuilt(const LayoutParseResult& parseResult) override;
    // Listens to the leveling controller once the game core is READY.
    void OnUpdate() override;
    void OnLevelChange(LevelingController* sender, const EventArgs& args);

    static void Reflect(TypeBuilder<LevelUpCelebration>& t);

private:
    Task Celebrate();
    void ShowLevel(std::int64_t level);

    Ref<AudioSource> _audioSource;
    Ref<UIElement> _text;
    Vec2 _restOffsetMin, _restOffsetMax;
    Ref<GameManager> _gameManager;
    Subscription _levelChange;
    std::int64_t _lastLevel = 0;
    int _levelUps = 0;
    bool _celebrating = false;
};
