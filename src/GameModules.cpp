/*
 * Fills the global type registry, and builds the systems that a GameModules object lends to its
 * engine. The constructor first completes its list of systems and then attaches them in list
 * order; the destructor detaches them in reverse. The list keeps ownership throughout, and the
 * engine only receives plain pointers.
 */
#include "GameModules.h"

#include "balloons/BalloonTypes.h"
#include "core/CoreTypes.h"
#include "data/DataTypes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/behaviour/BehaviourSystem.h"
#include "platform/behaviour/BehaviourTypes.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/ParticleBudget.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTypes.h"
#include "platform/scene/Engine.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UiTypes.h"
#include "playfield/camera/CameraTypes.h"
#include "playfield/effects/CameraEffectTypes.h"
#include "playfield/pool/PoolTypes.h"
#include "playfield/spawning/SpawningTypes.h"
#include "playfield/utilities/UtilityTypes.h"
#include "progression/ProgressionTypes.h"
#include "screens/ScreenTypes.h"
#include "sky/SkyTypes.h"
#include "startup/StartupTypes.h"
#include "time/TimeTypes.h"

// Touches only the global registry, so it can run before an engine exists.
void RegisterAllTypes() {
    TypeRegistry& types = TypeRegistry::Global();
    RegisterPhysicsTypes(types);
    RegisterRenderTypes(types);
    RegisterAudioTypes(types);
    RegisterUiTypes(types);
    RegisterBehaviourTypes(types);
    RegisterProgressionTypes(types);
    RegisterDataTypes(types);
    RegisterTimeTypes(types);
    RegisterCoreTypes(types);
    RegisterPoolTypes(types);
    RegisterCameraEffectTypes(types);
    RegisterUtilityTypes(types);
    RegisterCameraTypes(types);
    RegisterSpawningTypes(types);
    RegisterBalloonTypes(types);
    RegisterSkyTypes(types);
    RegisterScreenTypes(types);
    RegisterStartupTypes(types);
}

GameModules::GameModules(Engine& engine, const ModuleOptions& options) : _engine(engine) {
    // The order of these pushes is the order in which the engine receives the systems: physics
    // first, audio last.
    _systems.push_back(std::make_unique<PhysicsWorld>());
    _systems.push_back(std::make_unique<BehaviourSystem>());
    _systems.push_back(std::make_unique<TweenSystem>());
    _systems.push_back(std::make_unique<UISystem>());
    _systems.push_back(std::make_unique<ParticleBudget>());
    std::unique_ptr<RenderSystem> render;
    if (options.offscreenRendering) render = RenderSystem::CreateOffscreen(options.width, options.height);
    // Reached with a null pointer when offscreen drawing is off or its creation gave nothing; the
    // null renderer then takes the place, so a render system is in the list either way.
    _systems.push_back(render ? std::move(render) : RenderSystem::CreateNull());
    _systems.push_back(std::make_unique<AudioSystem>()); // silent until a runtime opens the device
    for (auto& system : _systems)
        _engine.AddSystem(system.get());
}

// Detaching has to happen in this body: the list, and the systems with it, is destroyed right
// after it, and the engine would be left holding dangling pointers.
GameModules::~GameModules() {
    for (auto it = _systems.rbegin(); it != _systems.rend(); ++it)
        _engine.RemoveSystem(it->get());
}
