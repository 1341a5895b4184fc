#include "platform/ui/UiTypes.h"

#include "platform/TypeRegistry.h"
#include "platform/ui/CanvasScaler.h"

void RegisterUiTypes(TypeRegistry& types) {
    types.Enum<ScaleMode>("ScaleMode", {{"CONSTANT_PIXEL_SIZE", ScaleMode::CONSTANT_PIXEL_SIZE},
                                        {"SCALE_WITH_SCREEN_SIZE", ScaleMode::SCALE_WITH_SCREEN_SIZE},
                                        {"CONSTANT_PHYSICAL_SIZE", ScaleMode::CONSTANT_PHYSICAL_SIZE}});
    types.Component<CanvasScaler>("CanvasScaler");
}
