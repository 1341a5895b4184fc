#pragma once
// The simulation fixture: a headless engine with the game's systems, a temporary data folder, a
// seeded random source, a set clock (2026-06-21 12:00 local), 1/60 s frames and log capture; helpers
// to load scenes and templates, run frames or seconds and inject input.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameModules.h"
#include "platform/app/HeadlessRuntime.h"
#include "platform/base/DateTime.h"
#include "platform/base/Log.h"
#include "platform/base/TemporaryFolder.h"

class SimulationTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Override to draw into an offscreen target or change the screen.
    virtual ModuleOptions Modules() const { return {}; }
    virtual HeadlessConfig Config() const;

    HeadlessRuntime& Runtime() { return *_runtime; }
    Engine& GetEngine() { return _runtime->GetEngine(); }
    const std::string& DataDir() const { return _dataFolder.Path(); }

    void RunFrames(int count) { _runtime->RunFrames(count); }
    void RunFrame() { _runtime->RunFrame(); }
    void RunSeconds(float seconds) { _runtime->RunSeconds(seconds); }
    void RunGameSeconds(float seconds) { _runtime->RunGameSeconds(seconds); }
    void SetFrameDelta(float seconds) { _runtime->SetFrameDelta(seconds); }
    void SetClock(DateTime now);

    // Loads a scene of the build list or scenes/<name>.xml now; fails the test on error.
    bool LoadScene(const std::string& indexOrName);
    // Adds the objects of a <scene> document to the active scene; returns its roots (empty on error,
    // with the error in LastLoadError()).
    std::vector<SceneObject*> AddObjects(const std::string& sceneXml);
    const std::string& LastLoadError() const { return _lastLoadError; }
    SceneObject* InstantiateTemplate(const std::string& path);

    // Input for the next frame, in screen pixels (origin lower left).
    void TapScreen(Vec2 screen, int fingerId = 100) { _runtime->Queue().Tap(screen, fingerId); }
    void HoldTouch(int fingerId, Vec2 screen) { _runtime->Queue().HoldTouch(fingerId, screen); }
    void ReleaseTouch(int fingerId) { _runtime->Queue().ReleaseTouch(fingerId); }
    void MoveMouse(Vec2 screen) { _runtime->Queue().MouseMove(screen); }
    void PressMouse(Vec2 screen) {
        MoveMouse(screen);
        _runtime->Queue().MouseButtonDown(0);
    }
    void ReleaseMouse() { _runtime->Queue().MouseButtonUp(0); }
    void PressAnyKey() { _runtime->Queue().KeyDown(); }

    CaptureLogSink log;

private:
    TemporaryFolder _dataFolder{"balloon-sky-test"};
    std::string _lastLoadError;
    std::unique_ptr<HeadlessRuntime> _runtime;
    std::unique_ptr<GameModules> _modules;
};
