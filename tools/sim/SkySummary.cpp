/*
 * Starts the run at a chosen date and time and reports the resulting sky. Parsing only stores the
 * time; it takes effect when the clock is installed before the scene loads. The summary is then
 * read from the scene's own TimeCycle and SunMoonController as they stand after the last frame.
 */
#include "SkySummary.h"

#include "JsonWriter.h"
#include "ScreenBoxes.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "sky/MoonPhase.h"
#include "sky/SunMoonController.h"
#include "time/TimeCycle.h"

namespace {
std::string MoonPhaseName(MoonPhase phase) {
    if (const EnumInfo* info = TypeRegistry::Global().FindEnum(typeid(MoonPhase)))
        for (const auto& [name, value] : info->members)
            if (value == static_cast<long long>(phase)) return name;
    // Reached when the enum is not registered or no member has this value, so the summary still
    // gets a string.
    return "UNKNOWN";
}

void Position(JsonWriter& json, const char* key, const Transform* body) {
    // A missing body leaves its key out, whereas ScreenPlace writes its key regardless, with an
    // empty box when there is no body or no main camera.
    if (!body) return;
    const Vec3 p = body->GetPosition();
    json.Key(key).BeginArray().Value(double(p.x)).Value(double(p.y)).EndArray();
}

void ScreenPlace(JsonWriter& json, const char* key, const Transform* body) {
    const Camera* camera = Camera::Main();
    json.Key(key);
    WriteBox(json, body && camera ? DrawnBoxInView(*body, *camera) : std::nullopt);
}
} // namespace

bool SkySummary::ParseOption(const std::vector<std::string>& args, std::size_t& i, std::string& error) {
    if (args[i] != "--clock") return false;
    DateTime clock;
    if (i + 1 >= args.size() || !DateTime::TryParseIso(args[i + 1], clock)) {
        error = "--clock needs a local date and time YYYY-MM-DDTHH:MM:SS";
        // True even for a bad value: the option is this extension's, and the filled error is what
        // makes the runner refuse it. The stored time is left as it was.
        return true;
    }
    // Leaves i on the value, since the runner's loop adds the last step itself.
    ++i;
    _clock = clock;
    return true;
}

std::string SkySummary::Usage() const {
    return "[--clock YYYY-MM-DDTHH:MM:SS]";
}

void SkySummary::BeforeSceneLoad(HeadlessRuntime&) {
    Clock::Set(std::make_unique<RunningClock>(_clock));
}

void SkySummary::WriteSummary(JsonWriter& json) {
    const Engine& engine = Engine::Current();
    const TimeCycle* clock = engine.FindFirstObjectOfType<TimeCycle>(true);
    // A scene without a day/night clock gets no "sky" key.
    if (!clock) return;
    const SunMoonController* sky = engine.FindFirstObjectOfType<SunMoonController>(true);
    // Counts stars whose sprite has an alpha above 0; empty references and stars without a sprite
    // renderer are skipped. Without a controller the count stays 0 and the sun and moon keys are
    // left out.
    int starsShown = 0;
    if (sky)
        for (const Ref<Transform>& star : sky->Stars())
            if (const SpriteRenderer* r =
                    star ? star->GetSceneObject().GetComponent<SpriteRenderer>() : nullptr)
                starsShown += r->color.a > 0 ? 1 : 0;
    json.Key("sky").BeginObject();
    json.Key("timeOfDay").Value(clock->TimeOfDay() == TimeOfDays::DAY ? "DAY" : "NIGHT");
    json.Key("clock").Value(clock->CurrentDateTime().ToIsoString());
    json.Key("moonPhase").Value(MoonPhaseName(SunMoonController::GetMoonPhase(clock->CurrentDateTime())));
    json.Key("starsShown").Value(starsShown);
    if (sky) {
        Position(json, "sun", sky->Sun());
        Position(json, "moon", sky->Moon());
        ScreenPlace(json, "sunScreen", sky->Sun());
        ScreenPlace(json, "moonScreen", sky->Moon());
    }
    json.EndObject();
}
