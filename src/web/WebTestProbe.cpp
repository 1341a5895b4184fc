/*
 * Builds by hand the JSON texts that describe the running game to a browser test. A snapshot is a
 * fixed head, then the save notice, then the balloons; each piece brings its own commas, so the
 * order of the calls is part of the format. An element query answers with "at" and a position, or
 * with "problem" and a text.
 */
#include "web/WebTestProbe.h"

#include <cstdio>
#include <string_view>
#include <vector>

#include "balloons/Balloon.h"
#include "core/GameManager.h"
#include "platform/base/Application.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UITargets.h"
#include "screens/InGameLayoutController.h"
#include "web/WebLogSink.h"

namespace {
// Without a main camera nothing can be projected, so the array is written empty.
void AppendBalloons(std::string& json) {
    Engine& engine = Engine::Current();
    const Camera* camera = Camera::Main();
    std::vector<Balloon*> balloons;
    if (camera) engine.FindObjectsOfType(balloons);
    json += "\"balloons\":[";
    bool first = true;
    char number[64];
    for (Balloon* balloon : balloons) {
        const Vec3 screen = camera->WorldToScreenPoint(balloon->GetTransform().GetPosition());
        // Tests the balloon's position alone, so one whose middle is just past the edge is left
        // out even if part of it shows.
        if (screen.x < 0 || screen.y < 0 || screen.x >= float(Screen::Width()) ||
            screen.y >= float(Screen::Height()))
            continue;
        // The comma goes before an entry, and `first` changes only once one is written, so skipped
        // balloons leave no stray comma.
        std::snprintf(number, sizeof number, "%s[%.1f,%.1f]", first ? "" : ",", double(screen.x),
                      double(screen.y));
        json += number;
        first = false;
    }
    json += "]";
}
// JSON allows no raw quote, backslash or control character in a string: the first two get a
// backslash, and bytes below 0x20 are dropped, so a line break vanishes. The unsigned cast keeps
// UTF-8 bytes from 0x80 up, which would compare as negative where char is signed.
void AppendText(std::string& json, std::string_view text) {
    json += '"';
    for (char c : text) {
        if (c == '"' || c == '\\') json += '\\';
        if (static_cast<unsigned char>(c) >= 0x20) json += c;
    }
    json += '"';
}

// What the HUD tells of saving: the failure it reports (empty when none) and whether its notice shows.
void AppendSaveNotice(std::string& json, const GameManager* game) {
    json += "\"saveError\":";
    AppendText(json, game ? game->LastSaveError() : std::string_view());
    const InGameLayoutController* hud = Engine::Current().FindFirstObjectOfType<InGameLayoutController>();
    const UIElement* notice = hud ? hud->FindElement("saveNotice") : nullptr;
    // The trailing comma relies on AppendBalloons coming next.
    json += notice && notice->IsShown() ? ",\"saveNotice\":true," : ",\"saveNotice\":false,";
}
} // namespace

std::string WebTestSnapshot(const WebLogSink& log) {
    Engine& engine = Engine::Current();
    const GameManager* game = engine.FindFirstObjectOfType<GameManager>();
    const auto& slot = game ? game->CurrentPlayerDataManifest() : nullptr;
    char head[256];
    // A slotPops of -1 means no game manager or no slot, as distinct from a slot with 0 pops.
    std::snprintf(
        head, sizeof head,
        "{\"scene\":%d,\"status\":\"%s\",\"slotPops\":%lld,\"screen\":[%d,%d],"
        "\"logs\":{\"info\":%d,\"warning\":%d,\"error\":%d},",
        engine.ActiveSceneBuildIndex(), StatusName(game ? game->Status() : InitializationStatus::DISABLED),
        slot ? static_cast<long long>(slot->BalloonCount()) : -1LL, Screen::Width(), Screen::Height(),
        log.Count(LogLevel::Info), log.Count(LogLevel::Warning), log.Count(LogLevel::Error));
    std::string json = head;
    AppendSaveNotice(json, game);
    AppendBalloons(json);
    json += "}";
    return json;
}

std::string WebTestElement(const std::string& name) {
    std::string problem;
    Vec2 screen;
    if (!UITargets::Centre(name, screen, problem)) {
        std::string json = "{\"problem\":";
        AppendText(json, problem);
        return json + "}";
    }
    char json[64];
    std::snprintf(json, sizeof json, "{\"at\":[%.1f,%.1f]}", double(screen.x), double(screen.y));
    return json;
}
