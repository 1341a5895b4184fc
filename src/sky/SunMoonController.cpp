/*
 * Moves the sun and moon along one shared Bezier path, blends the sky's two colours, fades the
 * stars and picks the moon's picture. The clock drives it: ticks move the body of the current
 * period, and a change of period starts the blend and the star fades as tasks. Start-up sets the
 * matching look at once and only then subscribes to the clock and the camera. When the view
 * changes size, stars and path are fitted to it from the stored view and the stored progress of
 * both bodies.
 */
#include "sky/SunMoonController.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Random.h"
#include "platform/base/Time.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "playfield/camera/CameraController.h"
#include "time/TimeCycle.h"

void SunMoonController::Reflect(TypeBuilder<SunMoonController>& t) {
    t.Field("_sun", &SunMoonController::_sun)
        .Field("_moon", &SunMoonController::_moon)
        .Field("_startPosition", &SunMoonController::_startPosition)
        .Field("_endPosition", &SunMoonController::_endPosition)
        .Field("_startControl", &SunMoonController::_startControl)
        .Field("_endController", &SunMoonController::_endController)
        .Field("_gradientBackground", &SunMoonController::_gradientBackground)
        .Field("_dayTimeColors", &SunMoonController::_dayTimeColors)
        .Field("_nightTimeColors", &SunMoonController::_nightTimeColors)
        .Field("dayNightTransistionTimeSec", &SunMoonController::dayNightTransistionTimeSec)
        .Field("_stars", &SunMoonController::_stars)
        .Field("_startFadeInTime", &SunMoonController::_startFadeInTime)
        .Field("_startFadeOutTime", &SunMoonController::_startFadeOutTime)
        .Field("_cameraController", &SunMoonController::_cameraController)
        .Field("_moonRenderer", &SunMoonController::_moonRenderer)
        .Field("_fullMoonSprite", &SunMoonController::_fullMoonSprite)
        .Field("_halfMoonSprite", &SunMoonController::_halfMoonSprite)
        .Field("_almostFullMoonSprite", &SunMoonController::_almostFullMoonSprite)
        .Method("SetBackGroundNightTime", &SunMoonController::SetBackGroundNightTime)
        .Method("SetBackGroundDayTime", &SunMoonController::SetBackGroundDayTime)
        .Method("GetPhaseMoon", &SunMoonController::GetPhaseMoon);
}

// The clock is a component of the same scene object, and StartUp uses it unchecked, so the two
// belong together.
void SunMoonController::OnCreate() {
    _timeCycle = GetComponent<::TimeCycle>();
}

void SunMoonController::OnStart() {
    StartTask(StartUp());
}

Task SunMoonController::StartUp() {
    co_await NextFrame{}; // the clock has made its first tick by now
    // Both bodies begin at progress 0, and each stays there until a tick of its own period
    // arrives.
    _sunProgress = _moonProgress = 0;
    RebuildPath();
    ::TimeCycle& clock = *_timeCycle;
    // The starting look is set directly, without a blend; by night this includes the moon's
    // picture and the stars.
    if (clock.TimeOfDay() == TimeOfDays::NIGHT) {
        GetPhaseMoon();
        SetSkyColors(_nightTimeColors[0], _nightTimeColors[1]);
        ShowStars(true);
    } else {
        SetSkyColors(_dayTimeColors[0], _dayTimeColors[1]);
    }
    // Subscribing after the path is built means the tick handler has a curve to place the bodies
    // on.
    _tickSubscription = clock.TimeCycleTickEvent.Listen(this, &SunMoonController::TimeCycleTickUpdate);
    _daySubscription = clock.TimeCycleChangeOfDayEvent.Listen(this, &SunMoonController::TimeCycleDayUpdate);
    // The path's points follow the view through listeners that subscribed when they were made, so
    // they have moved by the time this one runs. A view that only moves (a camera shake) keeps the
    // path, so the sun and moon shake with the rest of the sky.
    if (CameraController* view = _cameraController.Get()) {
        // The current view is recorded as the reference against which ViewChanged measures the
        // first resize.
        const CameraBorders borders = view->CamBorders();
        _pathViewCorner = borders.lowerLeftCorner;
        _pathViewSize = borders.upperRightCorner - borders.lowerLeftCorner;
        _viewSubscription = view->OnWindowChange.Listen(this, &SunMoonController::ViewChanged);
    }
}

void SunMoonController::ViewChanged(const CameraBorders& view) {
    const Vec2 corner = view.lowerLeftCorner, size = view.upperRightCorner - view.lowerLeftCorner;
    // Compares sizes only, so a pure move returns here; the limit 1e-8 is on the squared length, a
    // change of 0.0001 units. An empty view is ignored too, because its size would be the divisor
    // at the next resize.
    if ((size - _pathViewSize).SqrLength() < 1e-8f || size.x <= 0 || size.y <= 0) return;
    // The stars keep their places in the view, stretched with it, so a wider window is not left
    // with stars only where the narrower one was.
    for (const Ref<Transform>& star : _stars) {
        if (!star) continue;
        const Vec3 p = star->GetPosition();
        // Position as a share of the old view. A star at x 2.5 in a view from 0 to 10 has 0.25; in
        // a new view from -5 to 15 it goes to -5 + 0.25 * 20 = 0.
        const Vec2 fraction((p.x - _pathViewCorner.x) / _pathViewSize.x,
                            (p.y - _pathViewCorner.y) / _pathViewSize.y);
        star->SetPosition({corner.x + fraction.x * size.x, corner.y + fraction.y * size.y, p.z});
    }
    // Stored after the loop, as every star's share must be taken from the old view.
    _pathViewCorner = corner;
    _pathViewSize = size;
    RebuildPath();
}

// Reads the four path points as they stand now and puts both bodies back at their last progress,
// so a resize does not wait for the next tick. The points are required; the sun and moon may be
// missing.
void SunMoonController::RebuildPath() {
    _sunMoonPath = BezierPath(_startPosition->GetPosition(), _endController->GetPosition(),
                              _startControl->GetPosition(), _endPosition->GetPosition());
    if (_sun) _sun->SetPosition(_sunMoonPath.PointAt(_sunProgress));
    if (_moon) _moon->SetPosition(_sunMoonPath.PointAt(_moonProgress));
}

void SunMoonController::TimeCycleTickUpdate(::TimeCycle*, const TimeCyceEventArgs& args) {
    const bool night = args.TimeOfDay() == TimeOfDays::NIGHT;
    (night ? _moonProgress : _sunProgress) = args.NormalizedTimeOfDay();
    Transform* body = night ? _moon.Get() : _sun.Get();
    if (body) body->SetPosition(_sunMoonPath.PointAt(args.NormalizedTimeOfDay()));
}

void SunMoonController::TimeCycleDayUpdate(::TimeCycle*, const TimeCyceEventArgs& args) {
    const bool night = args.TimeOfDay() == TimeOfDays::NIGHT;
    if (night) {
        // The picture is chosen at nightfall and not on ticks, so it does not change in the middle
        // of a night when the date does.
        GetPhaseMoon();
        SetBackGroundNightTime();
    } else {
        SetBackGroundDayTime();
    }
    // Passing the blend's length spreads the stars' fades over the colour change.
    ShowStars(night, dayNightTransistionTimeSec);
}

void SunMoonController::SetBackGroundNightTime() {
    // The blend starts from the full day palette, not from the colours on screen at that moment.
    StartTask(AnimateBackGround(_dayTimeColors, _nightTimeColors));
}

void SunMoonController::SetBackGroundDayTime() {
    StartTask(AnimateBackGround(_nightTimeColors, _dayTimeColors));
}

// Each palette needs at least two colours: index 0 is the bottom of the sky and index 1 the top.
Task SunMoonController::AnimateBackGround(const std::vector<Color>& from, const std::vector<Color>& to) {
    // The palettes may change while the blend runs; it keeps the colours it started with.
    const Color from0 = from[0], from1 = from[1], to0 = to[0], to1 = to[1];
    float elapsed = 0;
    while (elapsed <= dayNightTransistionTimeSec) {
        // The share of the blend that has passed: 1 second into a blend of 4 gives 0.25, a quarter
        // of the way from the old colours to the new.
        const float f = std::clamp(elapsed / dayNightTransistionTimeSec, 0.f, 1.f);
        SetSkyColors(Color::Lerp(from0, to0, f), Color::Lerp(from1, to1, f));
        elapsed += Time::DeltaTime();
        co_await NextFrame{};
    }
}

void SunMoonController::SetSkyColors(Color bottom, Color top) {
    if (!_gradientBackground) return;
    _gradientBackground->SetColor("_Color0", bottom);
    _gradientBackground->SetColor("_Color1", top);
}

// Gives each star its own random fade time and starts one task per star. With a positive
// alongBlendSec each fade also waits a random part of it; otherwise all begin at once.
void SunMoonController::ShowStars(bool show, float alongBlendSec) {
    const CameraController* view = _cameraController.Get();
    for (const Ref<Transform>& star : _stars) {
        // The lower bound stays above zero because FadeStar divides by this time.
        const float fadeTime = Random::Range(0.01f, 3.f);
        // Stars get new random places only when they appear. Those being hidden fade where they
        // are, and without a camera they keep their old places.
        if (show && view && star) {
            const float x = Random::Range(view->upperLeftCorner.x, view->upperRightCorner.x);
            const float y = Random::Range(view->upperLeftCorner.y, view->lowerLeftCorner.y);
            star->SetPosition({x, y, 0});
        }
        // The delay is a quarter to three quarters of the blend: for 8 seconds, between 2 and 6.
        if (alongBlendSec > 0)
            StartTask(FadeStarAfter(star, Random::Range(0.25f, 0.75f) * alongBlendSec, fadeTime, show));
        else
            StartTask(FadeStar(star, fadeTime, show));
    }
}

// The star is passed as a Ref by value, so the task holds its own reference through the delay and
// FadeStar checks it afterwards.
Task SunMoonController::FadeStarAfter(Ref<Transform> t, float delay, float transitionTime, bool show) {
    co_await WaitSeconds{delay};
    co_await FadeStar(t, transitionTime, show);
}

Task SunMoonController::FadeStar(Ref<Transform> t, float transitionTime, bool show) {
    // Returns false if the star has gone or has no sprite renderer. It is asked anew each frame,
    // as the star may vanish between two steps.
    auto alpha = [&](float a) {
        if (!t) return false;
        SpriteRenderer* renderer = t->GetSceneObject().GetComponent<SpriteRenderer>();
        if (renderer) renderer->color.a = a;
        return renderer != nullptr;
    };
    float elapsed = 0;
    while (elapsed <= transitionTime) {
        // Half a second into a fade of 2 seconds gives alpha 0.25 when showing and 0.75 when
        // hiding.
        const float a = show ? elapsed / transitionTime : (transitionTime - elapsed) / transitionTime;
        if (!alpha(a)) co_return;
        elapsed += Time::DeltaTime();
        co_await NextFrame{};
    }
    // Frames rarely land exactly on the end time, so the final alpha is set outright after the
    // loop.
    alpha(show ? 1.f : 0.f);
}

// Does nothing without a renderer or a clock. Each mirrored phase shares its sprite with its
// counterpart, so three sprites serve five phases.
void SunMoonController::GetPhaseMoon() {
    SpriteRenderer* renderer = _moonRenderer.Get();
    if (!renderer || !_timeCycle) return;
    const MoonPhase phase = GetMoonPhase(_timeCycle->CurrentDateTime());
    switch (phase) {
    case MoonPhase::HALF:
    case MoonPhase::HALF_FLIP:
        renderer->sprite = _halfMoonSprite;
        break;
    case MoonPhase::ALMOST_FULL:
    case MoonPhase::ALMOST_FULL_FLIP:
        renderer->sprite = _almostFullMoonSprite;
        break;
    case MoonPhase::FULL:
        renderer->sprite = _fullMoonSprite;
        break;
    }
    // Written for every phase, so an unmirrored picture also undoes the mirroring of an earlier
    // one.
    renderer->flipX = phase == MoonPhase::ALMOST_FULL_FLIP || phase == MoonPhase::HALF_FLIP;
}

// MoonAge yields 1 to 30, which splits into 1-10 HALF, 11-13 ALMOST_FULL, 14-16 FULL, 17-19
// ALMOST_FULL_FLIP and 20-30 HALF_FLIP. There is no picture for a new moon; the half moon covers
// it.
MoonPhase SunMoonController::GetMoonPhase(DateTime date) {
    const int age = MoonAge(date.Day(), date.Month(), date.Year());
    if (age <= 10) return MoonPhase::HALF;
    if (age <= 13) return MoonPhase::ALMOST_FULL;
    if (age <= 16) return MoonPhase::FULL;
    if (age <= 19) return MoonPhase::ALMOST_FULL_FLIP;
    return MoonPhase::HALF_FLIP;
}

// Takes the fraction f of the lunar cycle reached on that day and turns it into a day count from
// 1. For 1 January 2000 the day number is 2451545, f is about 0.30 and x about 23.64, so the age
// is 24 and the phase HALF_FLIP.
int SunMoonController::MoonAge(int d, int m, int y) {
    const double j = JulianDate(d, m, y);
    const double c = (j + 4.867) / 29.53059;
    const double f = c - std::floor(c);
    // Shifts by half a cycle and wraps around, keeping x from 0 to below 29.53059: f = 0 gives
    // 14.77, the middle of the cycle, and f = 0.5 gives 0.
    const double x = f < 0.5 ? f * 29.53059 + 14.765295 : f * 29.53059 - 14.765295;
    return int(std::floor(x)) + 1;
}

// Counts the year from March, so a leap day falls at its end: January and February become months
// 10 and 11 of the year before, and March is month 0. The integer division (12 - m) / 10 is 1 for
// those two months and 0 for the rest.
int SunMoonController::JulianDate(int d, int m, int y) {
    const int yy = y - (12 - m) / 10;
    const int mm = m >= 3 ? m - 3 : m + 9;
    int j = d + int((yy + 4712) * 365.25) + int(mm * 30.6001 + 0.5) + 59;
    // Later dates are in the Gregorian calendar and lose the leap days it skips. For 1 January
    // 2000, yy is 1999, so int(68 * 0.75) - 38 = 13 is taken off 2451558, leaving 2451545.
    if (j > 2299160) j -= int((yy / 100 + 49) * 0.75) - 38;
    return j;
}
