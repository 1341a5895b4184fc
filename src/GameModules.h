#pragma once
// The explicit list of every type the data files may name, and the engine systems a runtime
// attaches (physics, tweens, rendering, sound). Used by the game, the tools, the tests and benchmarks.
#include <memory>
#include <vector>

#include "platform/scene/EngineSystem.h"

class Engine;

// Registers every component, record and enum type; safe to call more than once.
void RegisterAllTypes();

struct ModuleOptions {
    bool offscreenRendering = false; // headless: draw into an offscreen target (screenshots)
    int width = 540;
    int height = 960;
};

// Owns the systems of one engine; create after the engine and destroy before it.
class GameModules {
public:
    GameModules(Engine& engine, const ModuleOptions& options);
    ~GameModules();
    GameModules(const GameModules&) = delete;
    GameModules& operator=(const GameModules&) = delete;

private:
    Engine& _engine;
    std::vector<std::unique_ptr<EngineSystem>> _systems;
};
