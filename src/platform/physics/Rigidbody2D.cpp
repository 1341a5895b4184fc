/*
 * Holds a rigid body's settings and keeps them in step with the Box2D body that exists while the
 * component is in the simulation. A non-null _record marks that time: setters store the value in
 * the component first and pass it on only if there is a record. OnEnable joins the current world's
 * scene, and OnDisable or the destructor leaves it.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/base/Log.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/Format.h"
#include "platform/physics/detail/PhysicsScene.h"

using detail::Text;
using detail::Usable;

Rigidbody2D::~Rigidbody2D() {
    if (_record) _record->scene->Leave(*this);
}

void Rigidbody2D::Reflect(TypeBuilder<Rigidbody2D>& t) {
    t.Field("bodyType", &Rigidbody2D::_bodyType)
        .Field("mass", &Rigidbody2D::_mass)
        .Field("linearDrag", &Rigidbody2D::_linearDrag)
        .Field("angularDrag", &Rigidbody2D::_angularDrag)
        .Field("gravityScale", &Rigidbody2D::_gravityScale)
        .Field("fixedRotation", &Rigidbody2D::_fixedRotation);
}

void Rigidbody2D::Warn(const std::string& what) const {
    Log::Warning("Rigidbody2D on " + GetSceneObject().ToString() + ": " + what);
}

float Rigidbody2D::CheckedMass(float mass) const {
    // Both comparisons are false for NaN, so it falls through to the clamp. A mass of 0 becomes
    // 0.0001 and 2000000 becomes 1000000.
    if (mass >= MinMass && mass <= MaxMass) return mass;
    float clamped = mass > MaxMass ? MaxMass : MinMass; // NaN goes to the minimum
    Warn("mass " + Text(mass) + " is outside " + Text(MinMass) + " to " + Text(MaxMass) + "; using " +
         Text(clamped) + ".");
    return clamped;
}

float Rigidbody2D::CheckedDrag(float drag, const char* name) const {
    if (drag >= 0 && Usable(drag)) return drag;
    // Negative drags and NaN fail this test and become 0; a positive value that Usable refuses,
    // such as infinity, becomes MaxMagnitude.
    float clamped = drag > 0 ? detail::MaxMagnitude : 0;
    Warn(std::string(name) + " " + Text(drag) + " is below 0 or not finite; using " + Text(clamped) + ".");
    return clamped;
}

void Rigidbody2D::OnEnable() {
    // Values loaded from data are checked once, here.
    _mass = CheckedMass(_mass);
    _linearDrag = CheckedDrag(_linearDrag, "linear drag");
    _angularDrag = CheckedDrag(_angularDrag, "angular drag");
    // SetGravityScale can keep the previous value, but a loaded one has none to fall back on, so
    // the default of 1 is used.
    if (!Usable(_gravityScale)) {
        Warn("gravity scale " + Text(_gravityScale) + " is not finite; using 1.");
        _gravityScale = 1;
    }
    // Joining comes last, so the scene sees only checked settings. With no current world the
    // component stays out and its setters just store.
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Scene().Join(*this);
}

void Rigidbody2D::OnDisable() {
    if (_record) _record->scene->Leave(*this);
}

Vec2 Rigidbody2D::GetVelocity() const {
    // The solver changes the body's velocity, so the stored copy is returned only while there is
    // no body.
    if (!_record) return _velocity;
    b2Vec2 v = _record->body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::Refuse(const char* what, Vec2 value) const {
    Warn(std::string(what) + " " + Text(value) + " is not finite; ignored.");
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    if (!Usable(velocity)) return Refuse("velocity", velocity);
    _velocity = velocity;
    if (_record) _record->body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

void Rigidbody2D::AddForce(Vec2 force) {
    if (!Usable(force)) return Refuse("force", force);
    // True wakes a sleeping body, on which Box2D would otherwise drop the force. Acting at the
    // centre of mass, it adds no spin.
    if (_record) _record->body->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    _bodyType = type;
    if (_record) _record->scene->ApplySettings(*this);
}

void Rigidbody2D::SetMass(float mass) {
    _mass = CheckedMass(mass);
    if (_record) _record->scene->ApplySettings(*this);
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (!Usable(scale)) {
        Warn("gravity scale " + Text(scale) + " is not finite; ignored.");
        return;
    }
    _gravityScale = scale;
    if (_record) _record->scene->ApplySettings(*this);
}

void Rigidbody2D::SetLinearDrag(float drag) {
    _linearDrag = CheckedDrag(drag, "linear drag");
    if (_record) _record->scene->ApplySettings(*this);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    _angularDrag = CheckedDrag(drag, "angular drag");
    if (_record) _record->scene->ApplySettings(*this);
}

void Rigidbody2D::SetFixedRotation(bool fixed) {
    _fixedRotation = fixed;
    if (_record) _record->scene->ApplySettings(*this);
}
