#pragma once
// A phone-shaped playfield for tests: a 600 x 1000 screen under an orthographic camera of half-height
// 5, so the view spans x -3..3 and y -5..5; four borders and the game area of thickness 10 around it;
// test templates written to a temporary assets folder.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/loading/Resources.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Engine.h"
#include "playfield/camera/AreaController.h"
#include "playfield/camera/BorderController.h"
#include "playfield/camera/CameraController.h"
#include "support/SimulationFixture.h"

class PlayfieldTest : public SimulationTest {
protected:
    HeadlessConfig Config() const override {
        HeadlessConfig config = SimulationTest::Config();
        config.width = 600;
        config.height = 1000;
        return config;
    }
    void SetUp() override {
        SimulationTest::SetUp();
        _roots = Resources::Roots();
        std::vector<std::string> roots = _roots;
        roots.push_back(DataDir() + "/assets");
        Resources::SetRoots(roots);
    }
    void TearDown() override {
        SimulationTest::TearDown();
        Resources::SetRoots(_roots);
    }

    // Makes "@templates/<name>.xml" load this text.
    void WriteTemplate(const std::string& name, const std::string& xml) {
        std::filesystem::create_directories(DataDir() + "/assets/templates");
        std::ofstream(DataDir() + "/assets/templates/" + name + ".xml") << xml;
    }

    static std::string Border(const std::string& edge, const std::string& name,
                              const std::string& collider = "BoxCollider2D") {
        return R"(<object name=")" + name + R"(" id=")" + name + R"(" layer="3">
            <component type=")" +
               collider + R"(" isTrigger="true"/>
            <component type="BorderController" borderEdge=")" +
               edge + R"(" cameraController="#cam"/>
          </object>)";
    }
    static std::string CameraObject(const std::string& position = "0 0 -10") {
        return R"(<object name="Main Camera" tag="MainCamera" id="cam">
            <transform position=")" +
               position + R"("/>
            <component type="Camera" orthographicSize="5"/>
            <component type="CameraController"/>
          </object>)";
    }
    // Before the camera: the area takes only notifications that come after it subscribed.
    static std::string AreaObjects() {
        return R"(<object name="Area"><component type="AreaController" cameraController="#cam"
                                    borderFullEdge="#edge" borderGameAreaTrigger="#gameArea"/></object>)";
    }
    static std::string CameraAndPlayfield() {
        return AreaObjects() +
               R"(<object name="Edge" id="edge" layer="4"><component type="EdgeCollider2D"/></object>
          <object name="GameArea" id="gameArea" layer="4">
            <component type="BoxCollider2D" isTrigger="true"/>
          </object>)" +
               CameraObject() + Border("TOP", "TOP") + Border("BOTTOM", "BOTTOM") + Border("LEFT", "LEFT") +
               Border("RIGHT", "RIGHT");
    }
    // The camera, the borders and the game area, with `more` objects in the same scene.
    void AddPlayfield(const std::string& more = "") {
        ASSERT_FALSE(AddObjects("<scene>" + CameraAndPlayfield() + more + "</scene>").empty())
            << LastLoadError();
    }

    SceneObject& Object(const std::string& name) {
        SceneObject* object = GetEngine().Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    BorderController& BorderOf(const std::string& edge) {
        return *Object(edge).GetComponent<BorderController>();
    }
    CameraController& Controller() { return *Object("Main Camera").GetComponent<CameraController>(); }

private:
    std::vector<std::string> _roots;
};
