/*
 * Waits, frame by frame, for a READY game manager, then listens to the leveling controller's level
 * changes. The handler compares each new level with `_lastLevel`; a rise during play writes the
 * text and, unless a celebration is running, starts the task that lifts and fades it in unscaled
 * time. `_celebrating` links the two: while it is set, the handler only rewrites the text. The
 * offsets taken when the layout is rebuilt are the base the task lifts from and returns to.
 */
#include "screens/LevelUpCelebration.h"

#include <string>

#include "core/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Time.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UIText.h"
#include "progression/LevelingController.h"

void LevelUpCelebration::Reflect(TypeBuilder<LevelUpCelebration>& t) {
    t.Field("riseSeconds", &LevelUpCelebration::riseSeconds)
        .Field("riseUnits", &LevelUpCelebration::riseUnits)
        .Field("fadeOutSeconds", &LevelUpCelebration::fadeOutSeconds)
        .Field("_audioSource", &LevelUpCelebration::_audioSource);
}

void LevelUpCelebration::LayoutRebuilt(const LayoutParseResult&) {
    _text.Reset(FindElement("levelUpText"));
    if (UIElement* text = _text.Get()) {
        _restOffsetMin = text->Rect().OffsetMin();
        _restOffsetMax = text->Rect().OffsetMax();
    }
}

void LevelUpCelebration::OnUpdate() {
    if (_gameManager) return;
    // Looked up without Instance, which would create a game manager where there is none.
    GameManager* gm = Engine::Current().FindFirstObjectOfType<GameManager>();
    // Nothing is stored until all three conditions hold, so a failed look is repeated next frame;
    // setting `_gameManager` ends the polling.
    if (!gm || gm->Status() != InitializationStatus::READY || !gm->LevelingController()) return;
    _gameManager.Reset(gm);
    // The starting level is taken before listening, so the level the player already has does not
    // count as a rise.
    _lastLevel = gm->LevelingController()->CurrentLevel();
    _levelChange = gm->LevelingController()->OnLevelChange.Listen(this, &LevelUpCelebration::OnLevelChange);
}

void LevelUpCelebration::OnLevelChange(LevelingController* sender, const EventArgs&) {
    if (!sender) return;
    const std::int64_t level = sender->CurrentLevel();
    const bool rose = level > _lastLevel;
    // Stored before the pause test, so a slot loaded behind the menu still moves the baseline: 3
    // to 9 while paused shows nothing, and 10 in play is then one rise.
    _lastLevel = level;
    GameManager* gm = _gameManager.Get();
    if (!rose || !gm || gm->Paused()) return;
    ShowLevel(level);
    if (_celebrating) return;
    ++_levelUps;
    if (AudioSource* sound = _audioSource.Get()) sound->Play();
    StartTask(Celebrate());
}

void LevelUpCelebration::ShowLevel(std::int64_t level) {
    UIElement* element = _text.Get();
    UIText* label = element ? element->GetComponent<UIText>() : nullptr;
    if (!label) return;
    static const std::string Pattern = "Level {0}!";
    std::string text = Translate(Pattern);
    const std::size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(level));
    label->SetText(text);
}

Task LevelUpCelebration::Celebrate() {
    UIElement* element = _text.Get();
    if (!element) co_return;
    _celebrating = true;
    // The element may go away between frames, so it is fetched through this reference after each
    // wait.
    Ref<UIElement> text(element);
    // The layout shows only while it celebrates, so it never counts as a shown screen in between.
    Show();
    element->Show();
    bool fading = false;
    for (float t = 0; t < riseSeconds; t += Time::UnscaledDeltaTime()) {
        UIElement* e = text.Get();
        if (!e) break;
        // Eases out: quick at first, settling as it fades.
        const float k = t / riseSeconds;
        // Halfway, k = 0.5 gives 1 - 0.25 = 0.75, so the text is already 180 of its 240 units up.
        const Vec2 lift{0, riseUnits * (1 - (1 - k) * (1 - k))};
        e->Rect().SetOffsets(_restOffsetMin + lift, _restOffsetMax + lift);
        if (!fading && t >= riseSeconds - fadeOutSeconds) {
            fading = true;
            e->Hide();
        }
        co_await NextFrame{};
    }
    if (UIElement* e = text.Get()) {
        // One long frame can jump past the fade window, say from 1.2 s to 1.9 s with the defaults,
        // so the loop may end with the text still shown.
        if (!fading) e->Hide();
        e->Rect().SetOffsets(_restOffsetMin, _restOffsetMax);
    }
    while (text && text->IsAnimating())
        co_await NextFrame{};
    if (text) Hide();
    _celebrating = false;
}
