/*
 * Enters the body type enum, the rigidbody and the collider components into the type table under
 * their names.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/loading/TypeRegistry.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

void RegisterPhysicsTypes(TypeRegistry& types) {
    types.Enum<RigidbodyType2D>("RigidbodyType2D", {{"DYNAMIC", RigidbodyType2D::DYNAMIC},
                                                    {"KINEMATIC", RigidbodyType2D::KINEMATIC},
                                                    {"STATIC", RigidbodyType2D::STATIC}});
    types.Component<Rigidbody2D>("Rigidbody2D");
    // The common collider type goes in ahead of the four shapes that name it as their base.
    types.Component<Collider2D>("Collider2D");
    types.Component<BoxCollider2D, Collider2D>("BoxCollider2D");
    types.Component<CircleCollider2D, Collider2D>("CircleCollider2D");
    types.Component<PolygonCollider2D, Collider2D>("PolygonCollider2D");
    types.Component<EdgeCollider2D, Collider2D>("EdgeCollider2D");
}
