#include "PlaygroundExtension.h"

#include "PlaygroundStarter.h"
#include "platform/TypeRegistry.h"

void PlaygroundExtension::BeforeSceneLoad(HeadlessRuntime&) {
    TypeRegistry::Global().Component<PlaygroundStarter>("PlaygroundStarter");
}
