/*
 * Adds two component types to the global type registry under their class names, UIDemoController
 * together with LayoutController.
 */
#include "PlaygroundExtension.h"

#include "PlaygroundStarter.h"
#include "UIDemoController.h"
#include "platform/loading/TypeRegistry.h"

void PlaygroundExtension::BeforeSceneLoad(HeadlessRuntime&) {
    TypeRegistry::Global().Component<PlaygroundStarter>("PlaygroundStarter");
    TypeRegistry::Global().Component<UIDemoController, LayoutController>("UIDemoController");
}
