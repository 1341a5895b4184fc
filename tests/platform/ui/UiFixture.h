/*
 * Gives UI tests one scaled canvas and an input driver, made in SetUp, under which each Build call
 * hangs a further layout and lays it out at once. The markup names its handlers as strings,
 * Reflect ties those strings to the counting methods, and a test reads the counters on the
 * controller that Build returned.
 */
#pragma once
// A headless engine with a UI canvas (reference 1080 x 1920, match 0.5) and a test controller whose
// bound methods count their calls; layouts are built from text.
#include <string>

#include "platform/loading/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/LayoutController.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UIElement.h"
#include "support/SimulationFixture.h"
#include "support/UiTestDriver.h"

class CountingController : public LayoutController {
public:
    int presses = 0, changes = 0, cancels = 0, downs = 0, ups = 0, rebuilt = 0;
    // The strings are what the markup refers to, as in onClick="Press", so renaming a handler
    // means changing it here and in the layouts.
    static void Reflect(TypeBuilder<CountingController>& t) {
        t.Method("Press", &CountingController::Press)
            .Method("Changed", &CountingController::Changed)
            .Method("Cancel", &CountingController::Cancel)
            .Method("Down", &CountingController::Down)
            .Method("Up", &CountingController::Up);
    }
    void Press() { ++presses; }
    void Changed() { ++changes; }
    void Cancel() { ++cancels; }
    void Down() { ++downs; }
    void Up() { ++ups; }
    void LayoutRebuilt(const LayoutParseResult&) override { ++rebuilt; }
};

class UiTest : public SimulationTest {
protected:
    void SetUp() override {
        SimulationTest::SetUp();
        TypeRegistry::Global().Component<CountingController, LayoutController>("CountingController");
        SceneObject* canvas = CreateSceneObject("Canvas");
        canvas_ = canvas->AddComponent<UICanvas>();
        auto* scaler = canvas->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = ScaleMode::SCALE_WITH_SCREEN_SIZE;
        scaler->referenceResolution = {1080, 1920};
        scaler->matchWidthOrHeight = 0.5f;
        driver_ = std::make_unique<UiTestDriver>(Runtime());
    }
    // A controller under the canvas with `xml` built; the build must succeed unless `expectOk` is false.
    CountingController* Build(const std::string& xml, bool expectOk = true) {
        SceneObject* object = CreateSceneObject("Layout");
        object->GetTransform().SetParent(&canvas_->GetTransform(), false);
        auto* controller = object->AddComponent<CountingController>();
        bool ok = controller->BuildFromText(xml, "test.xml");
        // A mismatch is reported with the parse error but does not stop the test, and the
        // controller is returned even when the build failed.
        EXPECT_EQ(ok, expectOk) << controller->LastParse().error;
        // Laid out here rather than left to the next frame, so a caller gets elements that already
        // have their places.
        canvas_->LayOutNow();
        return controller;
    }
    UiTestDriver& Driver() { return *driver_; }

    // Borrowed from the canvas object in the scene, while the driver below belongs to the fixture.
    UICanvas* canvas_ = nullptr;
    std::unique_ptr<UiTestDriver> driver_;
};
