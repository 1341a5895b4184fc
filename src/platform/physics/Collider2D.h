#pragma once
// Base of the 2D collider shapes. A collider moves with the nearest simulated Rigidbody2D on its
// object or a parent; without one it is static (moved only by code). Its geometry is given in its
// object's local space and follows the object's scale. A trigger reports overlaps
// (OnTriggerEnter/OnTriggerExit) instead of colliding (OnCollisionEnter); these hooks go to the
// components of the collider's own object. Inactive objects and disabled colliders take no part in
// contacts or queries; a collider joins the simulation at the next step or query after it is enabled.
#include <string>

#include "platform/base/Math.h"
#include "platform/base/Object.h"
#include "platform/scene/Component.h"

template <class T>
class TypeBuilder;
class Rigidbody2D;
namespace detail {
class PhysicsScene;
class BodyBuilder;
class TransformSync;
class ShapeBuilder;
struct ColliderRecord;
} // namespace detail

class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool trigger);
    // Shifts the shape in the object's local space.
    Vec2 GetOffset() const { return _offset; }
    void SetOffset(Vec2 offset);
    float GetFriction() const { return _friction; }
    void SetFriction(float friction); // 0 or more
    // Restitution, 0 (no bounce) to 1.
    float GetBounciness() const { return _bounciness; }
    void SetBounciness(float bounciness);

    // The body it moves with; null for a static collider. Out of the simulation it answers the body
    // it last moved with (while that lives), so exit handlers can still tell whose collider left.
    Rigidbody2D* GetAttachedRigidbody() const { return _attachedRigidbody.Get(); }

    static void Reflect(TypeBuilder<Collider2D>& t);

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Adds this collider's shapes, described in local space before scale.
    virtual void BuildShapes(detail::ShapeBuilder& builder) const = 0;
    // Derived setters call this after changing the geometry.
    void GeometryChanged();
    // Logs "<Type> on <object>: <what>".
    void Warn(const std::string& what) const;

private:
    friend class detail::PhysicsScene;
    friend class detail::BodyBuilder;
    friend class detail::TransformSync;
    friend class detail::ShapeBuilder;

    bool _isTrigger = false;
    Vec2 _offset{};
    float _friction = 0.4f;
    float _bounciness = 0;
    Ref<Rigidbody2D> _attachedRigidbody;
    detail::ColliderRecord* _record = nullptr;
    // Set once a geometry warning was logged; cleared by a clean build, so one fault logs once.
    mutable bool _geometryWarned = false;
};
