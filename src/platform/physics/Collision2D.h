#pragma once
// What OnCollisionEnter tells a component about a new contact, seen from its own collider. Valid
// during the call.
#include <array>

#include "platform/base/Math.h"

class Collider2D;
class Rigidbody2D;
class SceneObject;

struct Collision2D {
    Collider2D* collider = nullptr;   // the other collider
    Rigidbody2D* rigidbody = nullptr; // the other collider's body; null when it is static
    // The other body's velocity minus this one's, as they met (before the contact was resolved).
    Vec2 relativeVelocity{};
    int contactCount = 0;           // 0 to 2
    std::array<Vec2, 2> contacts{}; // world points of the contact

    SceneObject& GetSceneObject() const; // the other collider's object
};
