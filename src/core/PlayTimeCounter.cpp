/*
 * Each frame of READY, unpaused play adds its length to the current slot in whole milliseconds,
 * capped at MaxTotalPlayedTime.
 */
#include "core/PlayTimeCounter.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "platform/base/Time.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/scene/Engine.h"

void PlayTimeCounter::Reflect(TypeBuilder<PlayTimeCounter>&) {}

void PlayTimeCounter::OnUpdate() {
    // Looked up without Instance, which would create a game manager where there is none.
    if (!_gameManager) _gameManager.Reset(Engine::Current().FindFirstObjectOfType<GameManager>());
    GameManager* gm = _gameManager.Get();
    if (!gm || gm->Status() != InitializationStatus::READY || gm->Paused()) return;
    PlayerDataManifest* slot = gm->CurrentPlayerDataManifest().get();
    if (!slot) return;
    _carrySeconds += Time::UnscaledDeltaTime();
    // At 16.7 ms a frame adds 16 and carries 0.7 ms; the next makes 17.4, adds 17 and carries 0.4,
    // so rounding down loses no time.
    const double wholeMs = std::floor(_carrySeconds * 1000);
    _carrySeconds -= wholeMs / 1000;
    slot->SetTotalPlayedTime(
        std::min(slot->TotalPlayedTime() + std::int64_t(wholeMs), PlayerDataManifest::MaxTotalPlayedTime));
}
