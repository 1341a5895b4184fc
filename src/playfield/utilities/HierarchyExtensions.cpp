#include "playfield/utilities/HierarchyExtensions.h"

#include "platform/scene/Engine.h"

void HierarchyExtensions::DeleteChildren(Transform& transform) {
    // Destruction waits for the end of the frame, so the list of children stays put meanwhile.
    const int count = transform.ChildCount();
    for (int i = 0; i < count; ++i)
        if (Transform* child = transform.GetChild(i)) Destroy(&child->GetSceneObject());
}
