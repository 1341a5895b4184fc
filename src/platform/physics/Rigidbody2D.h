#pragma once
// A 2D rigid body: moves its scene object under gravity, forces and contacts, one physics step at a
// time. Colliders on its object and on children without a body of their own move with it. While its
// object is inactive (or the component is disabled) it is out of the simulation; it keeps its last
// velocity, and a velocity written meanwhile is the one it rejoins with, wherever its transform is.
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

template <class T>
class TypeBuilder;
namespace detail {
class PhysicsScene;
class BodyBuilder;
class TransformSync;
struct BodyRecord;
} // namespace detail

enum class RigidbodyType2D { DYNAMIC, KINEMATIC, STATIC };

class Rigidbody2D final : public Component {
public:
    ~Rigidbody2D() override;

    // World units per second. Non-finite values are refused with a warning.
    Vec2 GetVelocity() const;
    void SetVelocity(Vec2 velocity);
    // A continuous force (mass times world units per second squared) applied over the coming step;
    // ignored while out of the simulation.
    void AddForce(Vec2 force);

    RigidbodyType2D GetBodyType() const { return _bodyType; }
    void SetBodyType(RigidbodyType2D type);
    float GetMass() const { return _mass; }
    void SetMass(float mass); // clamped to [MinMass, MaxMass]
    float GetGravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale);
    float GetLinearDrag() const { return _linearDrag; }
    void SetLinearDrag(float drag); // 0 or more
    float GetAngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag); // 0 or more
    bool GetFixedRotation() const { return _fixedRotation; }
    void SetFixedRotation(bool fixed);

    // Whether it is simulated now (active, enabled and a physics world is running).
    bool IsInSimulation() const { return _record != nullptr; }

    static constexpr float MinMass = 0.0001f;
    static constexpr float MaxMass = 1000000.f;

    static void Reflect(TypeBuilder<Rigidbody2D>& t);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::PhysicsScene;
    friend class detail::BodyBuilder;
    friend class detail::TransformSync;
    void Warn(const std::string& what) const;
    // Out of line, so that the setters' common path builds no message.
    void Refuse(const char* what, Vec2 value) const;
    float CheckedDrag(float drag, const char* name) const;
    float CheckedMass(float mass) const;

    RigidbodyType2D _bodyType = RigidbodyType2D::DYNAMIC;
    float _mass = 1;
    float _linearDrag = 0;
    float _angularDrag = 0.05f;
    float _gravityScale = 1;
    bool _fixedRotation = false;
    Vec2 _velocity{};
    detail::BodyRecord* _record = nullptr;
};
