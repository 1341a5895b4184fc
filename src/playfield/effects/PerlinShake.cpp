/*
 * Runs the camera shake as a coroutine that samples noise once a frame and writes the position
 * through GetPosition and SetPosition, which pick local or world space. Setting `test` starts one
 * shake on the next update and clears itself.
 */
#include "playfield/effects/PerlinShake.h"

#include <algorithm>

#include "platform/base/Application.h"
#include "platform/base/Random.h"
#include "platform/base/Time.h"
#include "playfield/effects/Noise.h"

void PerlinShake::Reflect(TypeBuilder<PerlinShake>& t) {
    t.Field("duration", &PerlinShake::duration)
        .Field("speed", &PerlinShake::speed)
        .Field("magnitude", &PerlinShake::magnitude)
        .Field("localSpace", &PerlinShake::localSpace)
        .Field("test", &PerlinShake::test)
        .Method("Shake", &PerlinShake::Shake);
}

void PerlinShake::OnUpdate() {
    if (!test) return;
    test = false;
    PlayShake();
}

void PerlinShake::PlayShake() {
    if (Application::PrefersReducedMotion()) return;
    // The old shake is stopped first, so two coroutines never write the position in the same
    // frame.
    StopAllTasks();
    StartTask("Shake");
}

Task PerlinShake::Shake() {
    float elapsed = 0;
    const Vec3 origin = GetPosition();
    // A random start along the noise keeps successive shakes from repeating the same path.
    const float startOffset = Random::Range(-1000.f, 1000.f);
    while (elapsed < duration) {
        elapsed += Time::DeltaTime();
        float percent = elapsed / duration;
        // Stays at 1 until half time, then falls linearly: at 75 percent it is 0.5. The clamp
        // holds it at 0 when the last frame overshoots the duration.
        float damper = 1.f - std::clamp(2.f * percent - 1.f, 0.f, 1.f);
        // `speed` is the distance covered along the noise over the whole shake, so a longer
        // duration makes the motion slower.
        double u = startOffset + percent * speed;
        float x = (2.f * Util::Noise::GetNoise(u, 0, 0) - 1.f) * magnitude * damper;
        float y = (2.f * Util::Noise::GetNoise(0, u, 0) - 1.f) * magnitude * damper;
        SetPosition({x, y, origin.z});
        co_await NextFrame{};
    }
    SetPosition(origin);
}

Vec3 PerlinShake::GetPosition() const {
    return localSpace ? GetTransform().GetLocalPosition() : GetTransform().GetPosition();
}

void PerlinShake::SetPosition(Vec3 position) {
    if (localSpace)
        GetTransform().SetLocalPosition(position);
    else
        GetTransform().SetPosition(position);
}
