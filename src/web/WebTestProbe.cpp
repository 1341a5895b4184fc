#include "web/WebTestProbe.h"

#include <cstdio>
#include <vector>

#include "balloons/Balloon.h"
#include "core/GameManager.h"
#include "platform/base/Application.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/render/Camera.h"
#include "web/WebLogSink.h"

namespace {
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
        if (screen.x < 0 || screen.y < 0 || screen.x >= float(Screen::Width()) || screen.y >= float(Screen::Height()))
            continue;
        std::snprintf(number, sizeof number, "%s[%.1f,%.1f]", first ? "" : ",", double(screen.x), double(screen.y));
        json += number;
        first = false;
    }
    json += "]";
}
} // namespace

std::string WebTestSnapshot(const WebLogSink& log) {
    Engine& engine = Engine::Current();
    const GameManager* game = engine.FindFirstObjectOfType<GameManager>();
    const auto& slot = game ? game->CurrentPlayerDataManifest() : nullptr;
    char head[256];
    std::snprintf(head, sizeof head,
                  "{\"scene\":%d,\"status\":\"%s\",\"slotPops\":%lld,\"screen\":[%d,%d],"
                  "\"logs\":{\"info\":%d,\"warning\":%d,\"error\":%d},",
                  engine.ActiveSceneBuildIndex(), StatusName(game ? game->Status() : InitializationStatus::DISABLED),
                  slot ? static_cast<long long>(slot->BalloonCount()) : -1LL, Screen::Width(), Screen::Height(),
                  log.Count(LogLevel::Info), log.Count(LogLevel::Warning), log.Count(LogLevel::Error));
    std::string json = head;
    AppendBalloons(json);
    json += "}";
    return json;
}
