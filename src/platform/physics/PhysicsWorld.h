#pragma once
// The engine system that runs 2D physics: one Box2D step per fixed step, then transforms follow the
// bodies and the contacts of the step are delivered to components (OnCollisionEnter, OnTriggerEnter,
// OnTriggerExit). Delivery happens after the step, never inside it, so handlers may spawn, move,
// deactivate or destroy objects; a contact whose collider left the simulation earlier in the same
// delivery is not delivered. The most recently created world is Current().
#include <memory>

#include "platform/EngineSystem.h"
#include "platform/Math.h"

struct PhysicsSettings;
namespace physics_detail {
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
    void SetGravity(Vec2 gravity);
    const PhysicsSettings& Settings() const;

    physics_detail::PhysicsScene& Scene() { return *_scene; }

private:
    std::unique_ptr<physics_detail::PhysicsScene> _scene;
};
