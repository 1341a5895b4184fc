// libFuzzer target: the text of a layout file, built under a canvas and laid out over 30 frames. A
// layout that does not build must say where, as "fuzz.xml:LINE: ...".
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzWorld.h"
#include "platform/scene/Engine.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/LayoutController.h"
#include "platform/ui/UICanvas.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzWorld::Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    FuzzWorld world;
    SceneObject* canvas = world.GetEngine().CreateSceneObject("Canvas");
    canvas->AddComponent<UICanvas>();
    canvas->AddComponent<CanvasScaler>();
    SceneObject* object = world.GetEngine().CreateSceneObject("Layout");
    object->GetTransform().SetParent(&canvas->GetTransform(), false);
    auto* controller = object->AddComponent<LayoutController>();
    if (!controller->BuildFromText(text, "fuzz.xml")) {
        if (controller->LastParse().error.rfind("fuzz.xml:", 0) != 0) std::abort();
        return 0;
    }
    world.RunFrames(30);
    return 0;
}
