/*
 * Reaches the object through collider, which must not be null.
 */
#include "platform/physics/Collision2D.h"

#include "platform/physics/Collider2D.h"

SceneObject& Collision2D::GetSceneObject() const {
    return collider->GetSceneObject();
}
