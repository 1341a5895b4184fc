/*
 * Holds the settings shared by the collider shapes and ties their lifetime to the physics scene.
 * Enabling checks the settings and joins the current world; disabling or destruction leaves it. In
 * between, setters store a value and pass through GeometryChanged, which rebuilds the shapes.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/Format.h"
#include "platform/physics/detail/PhysicsScene.h"

using detail::Text;
using detail::Usable;

Collider2D::~Collider2D() {
    if (_record) _record->scene->Leave(*this);
}

void Collider2D::Reflect(TypeBuilder<Collider2D>& t) {
    t.Field("isTrigger", &Collider2D::_isTrigger)
        .Field("offset", &Collider2D::_offset)
        .Field("friction", &Collider2D::_friction)
        .Field("bounciness", &Collider2D::_bounciness);
}

void Collider2D::Warn(const std::string& what) const {
    const TypeInfo* type = GetTypeInfo();
    Log::Warning((type ? type->name : std::string("Collider2D")) + " on " + GetSceneObject().ToString() +
                 ": " + what);
}

void Collider2D::OnEnable() {
    // Reflected fields can be filled without the setters, so their values are checked here before
    // joining.
    if (!Usable(_offset)) {
        Warn("offset is not finite; using (0, 0).");
        _offset = {};
    }
    SetFriction(_friction);
    SetBounciness(_bounciness);
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Scene().Join(*this);
}

void Collider2D::OnDisable() {
    if (_record) _record->scene->Leave(*this);
}

void Collider2D::GeometryChanged() {
    // Without a record there is nothing to rebuild; a later build reads the stored fields.
    if (_record) _record->scene->Reshape(*this);
}

void Collider2D::SetTrigger(bool trigger) {
    if (_isTrigger == trigger) return;
    _isTrigger = trigger;
    GeometryChanged();
}

void Collider2D::SetOffset(Vec2 offset) {
    if (!Usable(offset)) {
        Warn("offset is not finite; ignored.");
        return;
    }
    _offset = offset;
    GeometryChanged();
}

void Collider2D::SetFriction(float friction) {
    float value = Usable(friction) ? std::max(friction, 0.f) : 0.f;
    // NaN compares unequal to everything, so it is reported too; -0.5 becomes 0 with a warning.
    if (value != friction)
        Warn("friction " + Text(friction) + " is below 0 or not finite; using " + Text(value) + ".");
    _friction = value;
    GeometryChanged();
}

void Collider2D::SetBounciness(float bounciness) {
    // Clamps finite values, so 1.5 becomes 1, while unusable ones become 0.
    float value = Usable(bounciness) ? std::clamp(bounciness, 0.f, 1.f) : 0.f;
    if (value != bounciness)
        Warn("bounciness " + Text(bounciness) + " is outside 0 to 1 or not finite; using " + Text(value) +
             ".");
    _bounciness = value;
    GeometryChanged();
}
