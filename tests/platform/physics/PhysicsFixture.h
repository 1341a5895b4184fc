#pragma once
// Shared set-up for the physics tests: one frame is one physics step, no gravity unless a test sets
// one, and helpers that build bodies and colliders.
#include <functional>
#include <string>
#include <vector>

#include "platform/base/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Engine.h"
#include "support/SimulationFixture.h"

class PhysicsTest : public SimulationTest {
protected:
    void SetUp() override {
        SimulationTest::SetUp();
        SetFrameDelta(Time::FixedDeltaTime);
        Physics2D::SetGravity({0, 0});
    }

    static SceneObject* Place(const std::string& name, Vec2 at, int layer = 0) {
        SceneObject* o = CreateSceneObject(name);
        o->GetTransform().SetPosition({at.x, at.y, 0});
        o->SetLayer(layer);
        return o;
    }
    static Rigidbody2D* AddBody(SceneObject* o, Vec2 velocity = {}) {
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetVelocity(velocity);
        return rb;
    }
    static CircleCollider2D* AddCircle(SceneObject* o, float radius, bool trigger = false) {
        auto* c = o->AddComponent<CircleCollider2D>();
        c->SetRadius(radius);
        c->SetTrigger(trigger);
        return c;
    }
    static BoxCollider2D* AddBox(SceneObject* o, Vec2 size, bool trigger = false) {
        auto* c = o->AddComponent<BoxCollider2D>();
        c->SetSize(size);
        c->SetTrigger(trigger);
        return c;
    }
    // A dynamic ball with no gravity moving at `velocity`.
    static SceneObject* Ball(const std::string& name, Vec2 at, float radius, Vec2 velocity = {}) {
        SceneObject* o = Place(name, at);
        AddBody(o, velocity);
        AddCircle(o, radius);
        return o;
    }

    Vec2 PositionOf(SceneObject* o) const { return o->GetTransform().GetPosition().XY(); }
};

// Writes every contact hook it receives to a shared journal as "<own name> <hook> <other name>".
class ContactJournal final : public Component {
public:
    std::vector<std::string>* journal = nullptr;
    std::vector<Collision2D> collisions;
    std::function<void(Collider2D& other)> onEnter; // runs on collision and trigger enter

    void OnCollisionEnter(const Collision2D& collision) override {
        collisions.push_back(collision);
        Write("collision", collision.GetSceneObject());
        if (onEnter) onEnter(*collision.collider);
    }
    void OnTriggerEnter(Collider2D& other) override {
        Write("trigger-enter", other.GetSceneObject());
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider2D& other) override { Write("trigger-exit", other.GetSceneObject()); }

private:
    void Write(const char* hook, const SceneObject& other) {
        if (journal) journal->push_back(GetSceneObject().GetName() + " " + hook + " " + other.GetName());
    }
};
