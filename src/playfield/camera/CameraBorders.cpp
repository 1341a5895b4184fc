/*
 * Lists the four view corners in the type table, each as a field under its own member name.
 */
#include "playfield/camera/CameraBorders.h"

#include "platform/loading/TypeRegistry.h"

void CameraBorders::Reflect(TypeBuilder<CameraBorders>& t) {
    t.Field("upperRightCorner", &CameraBorders::upperRightCorner)
        .Field("upperLeftCorner", &CameraBorders::upperLeftCorner)
        .Field("lowerLeftCorner", &CameraBorders::lowerLeftCorner)
        .Field("lowerRightCorner", &CameraBorders::lowerRightCorner);
}
