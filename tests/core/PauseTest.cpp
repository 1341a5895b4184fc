/*
 * Drives the game manager's pause and camera shake frame by frame and checks the pixelation, time
 * scale and camera position they leave behind. The fixture puts a pixelating shader and a shake on
 * one camera object and hands both to the manager, so a test calls the manager and then reads the
 * components. A pause takes the resolution from 1080 down to 64 and the time scale to 0.01; the
 * resume brings both back and then disables the shader. A derived fixture adds a real camera and a
 * coloured mesh and compares captured pixels before, during and after a pause.
 */
#include <memory>

#include "core/GameManager.h"
#include "platform/base/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "playfield/effects/CameraShader.h"
#include "playfield/effects/PerlinShake.h"
#include "support/SimulationFixture.h"

namespace {
class PauseTest : public SimulationTest {
protected:
    void SetUp() override {
        SimulationTest::SetUp();
        gm = CreateSceneObject("GameManager")->AddComponent<GameManager>();
        camera = CreateSceneObject("Main Camera");
        camera->GetTransform().SetPosition({0, 0, -10});
        shader = camera->AddComponent<CameraShader>();
        auto material = std::make_shared<Material>();
        material->kind = MaterialKind::PIXELATE;
        material->SetFloat("_PixelResolution", 1080);
        shader->SetMat(material);
        // Starts disabled, so a test that finds it enabled knows that the pause did it.
        shader->SetEnabled(false);
        shake = camera->AddComponent<PerlinShake>();
        gm->SetCameraPixelShader(shader);
        gm->SetCameraShake(shake);
        RunFrame();
    }
    float Pixels() const { return shader->Mat()->GetFloat("_PixelResolution"); }
    Vec3 CameraPosition() const { return camera->GetTransform().GetPosition(); }

    GameManager* gm = nullptr;
    SceneObject* camera = nullptr;
    CameraShader* shader = nullptr;
    PerlinShake* shake = nullptr;
};

TEST_F(PauseTest, PausingPixelatesFrom1080To64AndSlowsTimeTo001) {
    // A value other than 1080 shows that the pause sets its own starting point: no frame runs
    // before the next check.
    shader->Mat()->SetFloat("_PixelResolution", 500);
    gm->Pause(true);
    EXPECT_FLOAT_EQ(Pixels(), 1080);
    EXPECT_TRUE(shader->IsEnabled());
    float last = Pixels();
    for (int i = 0; i < 240; ++i) {
        RunFrame();
        // Equal values are allowed because the resolution stays at 64 once it has got there.
        EXPECT_LE(Pixels(), last);
        last = Pixels();
    }
    EXPECT_FLOAT_EQ(Pixels(), 64);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.01f);
    EXPECT_TRUE(shader->IsEnabled()) << "the pixelation stays on while paused";
}

TEST_F(PauseTest, ResumingWithinTheFirstPointThreeSecondsEndsAt1080AndFullSpeedWithThePixelationOff) {
    gm->Pause(true);
    // Half of the 0.3 seconds in the test's name, so the resume cuts into a pause that is still
    // under way.
    RunSeconds(0.15f);
    EXPECT_LT(Time::TimeScale(), 1.f);
    gm->Pause(false);
    // The resume starts from 64 at once, wherever the interrupted pause had got to.
    EXPECT_FLOAT_EQ(Pixels(), 64);
    RunFrames(5);
    EXPECT_TRUE(shader->IsEnabled()) << "switched off only when the resume tween completes";
    RunSeconds(4);
    EXPECT_FLOAT_EQ(Pixels(), 1080);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
    EXPECT_FALSE(shader->IsEnabled());
}

TEST_F(PauseTest, AShakeSlowsDownWithThePauseAndEndsAfterTheResume) {
    gm->PlayCameraShake();
    gm->Pause(true);
    // The shake runs on game time: 0.5 seconds of it at a scale of 0.01 take 50 real ones, so it
    // must still be running after 3.
    RunSeconds(3);
    EXPECT_EQ(shake->RunningTaskCount(), 1) << "at a time scale of 0.01 the shake lasts 50 seconds";
    gm->Pause(false);
    RunSeconds(3);
    EXPECT_EQ(shake->RunningTaskCount(), 0);
    EXPECT_EQ(CameraPosition(), Vec3(0, 0, -10));
}

struct ShakeCase {
    const char* name;
    int framesBeforeSecondShake; // -1: no second shake
};

TEST_F(PauseTest, AShakeFadesAndEndsWhereTheCameraWasWhenTheLastShakeBegan) {
    for (ShakeCase c :
         {ShakeCase{"one shake", -1}, ShakeCase{"two in one frame", 0}, ShakeCase{"second midway", 12}}) {
        SCOPED_TRACE(c.name);
        // The cases share one camera, and a case with a second shake leaves it off its starting
        // place.
        camera->GetTransform().SetPosition({0, 0, -10});
        gm->PlayCameraShake();
        // Read before any frame runs, so the shake must take its first step inside the call
        // itself.
        const Vec3 afterFirstStep = CameraPosition();
        Vec3 returnTo{0, 0, -10};
        if (c.framesBeforeSecondShake >= 0) {
            RunFrames(c.framesBeforeSecondShake);
            // The second shake returns to where it began, not to the first one's origin. With 0
            // frames in between that is the position after the first step.
            returnTo = CameraPosition();
            gm->PlayCameraShake();
        }
        EXPECT_NE(afterFirstStep, Vec3(0, 0, -10));
        // The limit of 120 frames turns a shake that never ends into a failed check instead of a
        // hang.
        for (int i = 0; i < 120 && shake->RunningTaskCount() > 0; ++i)
            RunFrame();
        EXPECT_EQ(shake->RunningTaskCount(), 0);
        EXPECT_EQ(CameraPosition(), returnTo);
        if (c.framesBeforeSecondShake >= 0) {
            // Were the camera back at its origin by now, the case could not tell the two return
            // points apart.
            EXPECT_NE(returnTo, Vec3(0, 0, -10));
        }
    }
}

TEST_F(PauseTest, WithoutTheCameraEffectsPauseStillSlowsTimeAndBothWarn) {
    // The components stay on the camera, only the manager loses them. That is why both can still
    // be checked for having been left untouched.
    gm->SetCameraPixelShader(nullptr);
    gm->SetCameraShake(nullptr);
    gm->Pause(true);
    gm->PlayCameraShake();
    RunSeconds(3);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.01f);
    EXPECT_FALSE(shader->IsEnabled());
    EXPECT_EQ(shake->RunningTaskCount(), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}
// The same pause drawn: the camera's pass pixelates the picture and the resume gives it back whole.
class PausePictureTest : public PauseTest {
protected:
    ModuleOptions Modules() const override { return {true, 180, 320}; }
    HeadlessConfig Config() const override {
        // Starts from the base configuration and changes the size alone, to the same 180 by 320
        // that Modules gives.
        HeadlessConfig config = SimulationTest::Config();
        config.width = 180;
        config.height = 320;
        return config;
    }
    void SetUp() override {
        PauseTest::SetUp();
        camera->AddComponent<Camera>();
        camera->SetTag("MainCamera");
        // Four corner colours: neighbouring pixels differ everywhere, so blocks show.
        ASSERT_EQ(AddObjects(R"(<scene><object name="Ramp"><component type="MeshFilter"><mesh>
              <vertices><item>-3 -5</item><item>3 -5</item><item>3 5</item><item>-3 5</item></vertices>
              <triangles><item>0</item><item>1</item><item>2</item><item>0</item><item>2</item><item>3</item></triangles>
              <colors><item>1 0 0 1</item><item>0 1 0 1</item><item>0 0 1 1</item><item>1 1 1 1</item></colors>
            </mesh></component><component type="MeshRenderer"/></object></scene>)")
                      .size(),
                  1u)
            << LastLoadError();
    }
    // Each call advances the game by one frame before it captures. A failed capture gives an empty
    // vector.
    std::vector<Rgba8> Picture() {
        RunFrame();
        std::optional<Image> image = RenderSystem::Current()->Capture();
        return image ? image->pixels : std::vector<Rgba8>{};
    }
};

TEST_F(PausePictureTest, ThePausedPictureIsPixelatedAndTheResumedOneIsWhole) {
    const std::vector<Rgba8> whole = Picture();
    // Without this, two failed captures would compare as equal pictures.
    ASSERT_FALSE(whole.empty());
    gm->Pause(true);
    RunSeconds(3);
    EXPECT_NE(Picture(), whole);
    gm->Pause(false);
    RunSeconds(4);
    EXPECT_EQ(Picture(), whole);
}
} // namespace
