#pragma once
// The engine system that runs 2D physics: one Box2D step per fixed step (none while time stands
// still), after which transforms follow the bodies and the step's contacts are delivered:
// - OnCollisionEnter when two solid colliders meet, OnTriggerEnter/OnTriggerExit when a trigger is
//   involved, to the components of both colliders' objects, once per pair of colliders however many
//   shapes touch and however often they are resized;
// - for each pair, first to the older collider's object (lower instance id), then to the other's;
// - after the step, never inside Box2D, so handlers may spawn, move, deactivate or destroy objects;
//   an enter is not delivered once either collider has left the simulation (say, earlier in the same
//   delivery);
// - a collider leaving the simulation inside a trigger gives the other side its OnTriggerExit at the
//   next delivery, unless it has been destroyed by then.
// Current() is the latest world created (null once it is gone); components enabled while no world
// runs stay out of the simulation until they are enabled again.
#include <memory>

#include "platform/base/Math.h"
#include "platform/scene/EngineSystem.h"

struct PhysicsSettings;

namespace detail {
class PhysicsScene;
}

class PhysicsWorld final : public EngineSystem {
public:
    // Reads the project's settings file.
    PhysicsWorld();
    explicit PhysicsWorld(const PhysicsSettings& settings);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld* Current();

    void OnFixedStep(float deltaTime) override;

    Vec2 GetGravity() const;
    void SetGravity(Vec2 gravity); // non-finite values are refused with a warning

    // The physics components' way into the Box2D world.
    detail::PhysicsScene& Scene() { return *_scene; }

private:
    std::unique_ptr<detail::PhysicsScene> _scene;
};
