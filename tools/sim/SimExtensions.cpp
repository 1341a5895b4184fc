#include "SimExtension.h"

#include "GameSummary.h"
#include "PlayStats.h"
#include "PlaygroundStarter.h"
#include "Screenshots.h"
#include "platform/TypeRegistry.h"

std::vector<std::unique_ptr<SimExtension>> MakeSimExtensions() {
    // Made before any scene loads, so the sim's scenes may name the sim's own components.
    RegisterPlaygroundTypes(TypeRegistry::Global());
    std::vector<std::unique_ptr<SimExtension>> list;
    list.push_back(std::make_unique<Screenshots>());
    list.push_back(std::make_unique<GameSummary>());
    list.push_back(std::make_unique<PlayStats>());
    return list;
}
