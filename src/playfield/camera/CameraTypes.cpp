/*
 * Enters the view-corner record, the edge enum and the three camera components in the type table,
 * each under a text name equal to its C++ name.
 */
#include "playfield/camera/CameraTypes.h"

#include "platform/loading/TypeRegistry.h"
#include "playfield/camera/AreaController.h"
#include "playfield/camera/BorderController.h"
#include "playfield/camera/BorderEdge.h"
#include "playfield/camera/CameraBorders.h"
#include "playfield/camera/CameraController.h"

void RegisterCameraTypes(TypeRegistry& types) {
    types.Record<CameraBorders>("CameraBorders");
    // Each name is paired with its constant rather than with a number, so a new edge needs its own
    // row here.
    types.Enum<BorderEdge>("BorderEdge", {{"TOP", BorderEdge::TOP},
                                          {"BOTTOM", BorderEdge::BOTTOM},
                                          {"LEFT", BorderEdge::LEFT},
                                          {"RIGHT", BorderEdge::RIGHT}});
    types.Component<CameraController>("CameraController");
    types.Component<BorderController>("BorderController");
    types.Component<AreaController>("AreaController");
}
