/*
 * Owns the physics scene, steps it once per fixed step and publishes the newest world through
 * Current().
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/base/Log.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/detail/Format.h"
#include "platform/physics/detail/PhysicsScene.h"

namespace {
PhysicsWorld* current = nullptr;
}

PhysicsWorld::PhysicsWorld() : PhysicsWorld(PhysicsSettings::Load()) {}

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings)
    : _scene(std::make_unique<detail::PhysicsScene>(settings)) {
    settings.ApplyLayerNames();
    current = this;
}

PhysicsWorld::~PhysicsWorld() {
    // Only the published world clears the pointer. Destroying an older world leaves the newer one
    // current; destroying the newer one leaves null, even if the older still exists.
    if (current == this) current = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
    return current;
}

void PhysicsWorld::OnFixedStep(float deltaTime) {
    _scene->Step(deltaTime);
}

Vec2 PhysicsWorld::GetGravity() const {
    return _scene->GetGravity();
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    if (!detail::Usable(gravity)) {
        Log::Warning("PhysicsWorld: gravity " + detail::Text(gravity) + " is not finite; ignored.");
        return;
    }
    _scene->SetGravity(gravity);
}
