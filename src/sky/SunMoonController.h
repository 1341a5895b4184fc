#pragma once
// Draws the sky that the TimeCycle on the same object describes: by day it moves the sun, by night
// the moon, along one cubic Bezier path (start, start control, end control, end) by the progress of
// the day or night; at each change between day and night it blends the gradient background's
// "_Color0" and "_Color1" to the other palette over dayNightTransistionTimeSec of game time, fades the
// stars in (at new random places in the view) or out while the blend runs, and at nightfall picks the
// moon's picture for the clock's date. It starts one frame after its first frame, once the clock has
// ticked. Whenever the view's size changes the path is built again from its four points, both
// bodies keep their places along it, so the one off duty stays out of view at its end whatever the
// window does, and the stars keep their places in the view.
#include <memory>
#include <vector>

#include "platform/base/DateTime.h"
#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/base/Object.h"
#include "platform/scene/Component.h"
#include "platform/tween/BezierPath.h"
#include "sky/MoonPhase.h"

class CameraController;
struct CameraBorders;
class Material;
class Sprite;
class SpriteRenderer;
class TimeCycle;
class TimeCyceEventArgs;
class Transform;
template <class T>
class TypeBuilder;

class SunMoonController : public Component {
public:
    float dayNightTransistionTimeSec = 1;

    void TimeCycleTickUpdate(TimeCycle* sender, const TimeCyceEventArgs& args);
    void TimeCycleDayUpdate(TimeCycle* sender, const TimeCyceEventArgs& args);
    // Only the sky's colours; the change of day shows or hides the stars itself.
    void SetBackGroundNightTime();
    void SetBackGroundDayTime();
    // One sky colour change, a step per frame; the last colours set may fall a little short of `to`.
    Task AnimateBackGround(const std::vector<Color>& from, const std::vector<Color>& to);
    // Each star waits a time drawn from the middle half of `alongBlendSec` before its fade, so that
    // stars come and go with a sky colour change of that length rather than ahead of it.
    void ShowStars(bool show, float alongBlendSec = 0);
    // One star's fade over transitionTime seconds of game time, ending at alpha exactly 1 or 0.
    Task FadeStar(Ref<Transform> t, float transitionTime, bool show);
    void GetPhaseMoon();

    static MoonPhase GetMoonPhase(DateTime date);
    // The moon's age in days, 1 to 30, on a calendar date.
    static int MoonAge(int d, int m, int y);
    static int JulianDate(int d, int m, int y);

    Transform* Sun() const { return _sun.Get(); }
    Transform* Moon() const { return _moon.Get(); }
    const std::vector<Ref<Transform>>& Stars() const { return _stars; }
    ::TimeCycle* TimeCycle() const { return _timeCycle.Get(); }
    const BezierPath& SunMoonPath() const { return _sunMoonPath; }

    static void Reflect(TypeBuilder<SunMoonController>& t);
    void OnCreate() override;
    void OnStart() override;

private:
    Task StartUp();
    void SetSkyColors(Color bottom, Color top);
    void RebuildPath();
    void ViewChanged(const CameraBorders& view);
    Task FadeStarAfter(Ref<Transform> t, float delay, float transitionTime, bool show);

    Ref<Transform> _sun;
    Ref<Transform> _moon;
    Ref<::TimeCycle> _timeCycle;
    Ref<Transform> _startPosition;
    Ref<Transform> _endPosition;
    Ref<Transform> _startControl;
    Ref<Transform> _endController;
    std::shared_ptr<Material> _gradientBackground;
    std::vector<Color> _dayTimeColors;
    std::vector<Color> _nightTimeColors;
    std::vector<Ref<Transform>> _stars;
    float _startFadeInTime = 19;
    float _startFadeOutTime = 4;
    Ref<CameraController> _cameraController;
    BezierPath _sunMoonPath;
    Ref<SpriteRenderer> _moonRenderer;
    std::shared_ptr<Sprite> _fullMoonSprite;
    std::shared_ptr<Sprite> _halfMoonSprite;
    std::shared_ptr<Sprite> _almostFullMoonSprite;

    // How far along the path each body was last put.
    float _sunProgress = 0;
    float _moonProgress = 0;
    // The view when the path was last built: its lower left corner and its size.
    Vec2 _pathViewCorner;
    Vec2 _pathViewSize;

    Subscription _tickSubscription;
    Subscription _daySubscription;
    Subscription _viewSubscription;
};
