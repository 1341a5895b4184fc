/*
 * Builds a fresh engine and game modules for each test on a fixed clock, and takes them down
 * again.
 */
#include "SimulationFixture.h"

#include "platform/loading/Resources.h"
#include "platform/loading/SceneLoader.h"
#include "platform/loading/SceneManager.h"
#include "platform/scene/Engine.h"

HeadlessConfig SimulationTest::Config() const {
    return {1.f / 60.f, 540, 960, 12345, _dataFolder.Path()};
}

void SimulationTest::SetUp() {
    ASSERT_FALSE(_dataFolder.Path().empty());
    RegisterAllTypes();
    // Set before the runtime is created, so that startup already sees the fixed time.
    SetClock(DateTime::FromCivil(2026, 6, 21, 12, 0, 0));
    _runtime = std::make_unique<HeadlessRuntime>(Config());
    _modules = std::make_unique<GameModules>(_runtime->GetEngine(), Modules());
}

void SimulationTest::TearDown() {
    // The engine shuts down while the modules still exist, and the modules go before the runtime
    // whose engine they were given. `_runtime` is null when SetUp stopped early.
    if (_runtime) _runtime->GetEngine().Shutdown();
    _modules.reset();
    _runtime.reset();
    Clock::Set(std::make_unique<SystemClock>());
}

void SimulationTest::SetClock(DateTime now) {
    Clock::Set(std::make_unique<FixedClock>(now));
}

bool SimulationTest::LoadScene(const std::string& indexOrName) {
    bool ok = SceneManager::LoadSceneNow(indexOrName);
    EXPECT_TRUE(ok) << "scene " << indexOrName << " did not load";
    return ok;
}

std::vector<SceneObject*> SimulationTest::AddObjects(const std::string& sceneXml) {
    LoadedTree tree = SceneLoader::LoadText(sceneXml, "test-scene.xml", false);
    _lastLoadError = tree.error;
    if (!tree.Ok()) return {};
    // Copied first, because the tree is moved into the engine on the next line.
    std::vector<SceneObject*> roots = tree.roots;
    GetEngine().AddTree(std::move(tree));
    return roots;
}

SceneObject* SimulationTest::InstantiateTemplate(const std::string& path) {
    SceneObject* templ = Resources::LoadTemplate(path);
    return templ ? GetEngine().Instantiate(*templ) : nullptr;
}
