/*
 * Gives sky tests a fixture that builds, from XML, a scene with the objects the sun-and-moon
 * controller refers to. AddSky sets the clock, loads the scene and returns the controller; the
 * helpers that look up scene objects need it to have run first. Sun, moon and stars start far
 * outside the camera's view, so a test that finds them in view knows they were moved there.
 */
#pragma once
// A small sky: a camera showing 6 x 10 units, the clock and the sun-and-moon controller on the
// "Managers" object, a sun, a moon, the four path points and three hidden stars.
#include <string>

#include "platform/loading/Resources.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "sky/SunMoonController.h"
#include "support/SimulationFixture.h"
#include "time/TimeCycle.h"

class SkyTest : public SimulationTest {
protected:
    // The window has the shape of the view: an orthographic size of 5 is half the height, so 10
    // units are seen vertically and 10 x 600 / 1000 = 6 across. One unit is 100 pixels.
    HeadlessConfig Config() const override {
        HeadlessConfig config = SimulationTest::Config();
        config.width = 600;
        config.height = 1000;
        return config;
    }

    // These four repeat the _dayTimeColors and _nightTimeColors items in AddSky's scene, bottom
    // first, so a change to one has to be made in the other.
    static constexpr Color DayBottom{0.8f, 0.9f, 1, 1}, DayTop{0.2f, 0.5f, 0.9f, 1};
    static constexpr Color NightBottom{0.3f, 0.2f, 0.5f, 1}, NightTop{0.05f, 0.05f, 0.2f, 1};

    // clockFields is pasted as it stands into the TimeCycle tag, so it has to be XML attributes,
    // such as _timeScaleSec="60".
    SunMoonController& AddSky(DateTime start, const std::string& clockFields = "") {
        SetClock(start);
        auto roots = AddObjects(R"(<scene>
  <object name="Camera" tag="MainCamera" id="cam">
    <transform position="0 0 -10"/>
    <component type="Camera" orthographicSize="5"/>
    <component type="CameraController"/>
  </object>
  <object name="Managers" tag="Managers">
    <component type="TimeCycle" )" +
                                clockFields + R"(/>
    <component type="SunMoonController" _sun="/Sun" _moon="/Moon" _startPosition="/Start"
               _startControl="/StartControl" _endController="/EndControl" _endPosition="/End"
               _gradientBackground="materials/Sky.xml" _cameraController="#cam:CameraController"
               _moonRenderer="/Moon:SpriteRenderer" _fullMoonSprite="sprites/moon-full.svg"
               _halfMoonSprite="sprites/moon-half.svg" _almostFullMoonSprite="sprites/moon-almost-full.svg">
      <_dayTimeColors><item>0.8 0.9 1 1</item><item>0.2 0.5 0.9 1</item></_dayTimeColors>
      <_nightTimeColors><item>0.3 0.2 0.5 1</item><item>0.05 0.05 0.2 1</item></_nightTimeColors>
      <_stars><item>/Star1</item><item>/Star2</item><item>/Star3</item></_stars>
    </component>
  </object>
  <object name="Start"><transform position="-4 1 0"/></object>
  <object name="StartControl"><transform position="-2 5 0"/></object>
  <object name="EndControl"><transform position="2 5 0"/></object>
  <object name="End"><transform position="4 1 0"/></object>
  <object name="Sun"><transform position="20 20 0"/></object>
  <object name="Moon"><transform position="20 20 0"/><component type="SpriteRenderer"/></object>
  <object name="Star1"><transform position="50 50 0"/><component type="SpriteRenderer" color="1 1 1 0"/></object>
  <object name="Star2"><transform position="50 50 0"/><component type="SpriteRenderer" color="1 1 1 0"/></object>
  <object name="Star3"><transform position="50 50 0"/><component type="SpriteRenderer" color="1 1 1 0"/></object>
</scene>)");
        EXPECT_FALSE(roots.empty()) << LastLoadError();
        return *GetEngine().FindFirstObjectOfType<SunMoonController>();
    }

    // The name has to exist in the scene, as the result of Find is used without a check.
    Transform& Named(const char* name) { return GetEngine().Find(name)->GetTransform(); }
    SpriteRenderer& RendererOf(const char* name) {
        return *GetEngine().Find(name)->GetComponent<SpriteRenderer>();
    }
    TimeCycle& Clock() { return *GetEngine().FindFirstObjectOfType<TimeCycle>(); }
    Material& Sky() { return *Resources::Load<Material>("materials/Sky.xml"); }
};
