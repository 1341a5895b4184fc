#include "GameModules.h"

#include "platform/Engine.h"
#include "platform/TypeRegistry.h"
#include "platform/ui/UiTypes.h"

void RegisterAllTypes() {
    TypeRegistry& types = TypeRegistry::Global();
    RegisterUiTypes(types);
}

GameModules::GameModules(Engine& engine, const ModuleOptions& options) : _engine(engine) {
    (void)options;
    for (auto& system : _systems) _engine.AddSystem(system.get());
}

GameModules::~GameModules() {
    for (auto it = _systems.rbegin(); it != _systems.rend(); ++it) _engine.RemoveSystem(it->get());
}
