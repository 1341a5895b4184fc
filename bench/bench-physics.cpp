// Stepping N floating balloons through our physics layer (BM_StepOurs) and the same bodies in bare
// Box2D (BM_StepBare), so that their times give the layer's cost: ours / bare per N. Both worlds get
// the same seeded bodies, the same static obstacles to bump into, the same settings and the same
// number of steps; balloons that float off the top come back in at the bottom, moved by code.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <random>
#include <vector>

#include "platform/base/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Engine.h"

namespace {
constexpr float Radius = 0.5f;
constexpr float GravityScale = -0.1f; // floats up at about 1 unit/s^2
constexpr float Drag = 0.5f;
constexpr float Friction = 0.4f;
constexpr Vec2 Gravity{0, -9.81f};
constexpr Vec2 ObstacleSize{3, 0.5f};
constexpr int WarmUpSteps = 200;
constexpr int MeasuredSteps = 500;

struct Layout {
    float side = 0; // the square the balloons live in
    std::vector<Vec2> positions, velocities, obstacles;
};

Layout MakeLayout(int count) {
    Layout l;
    l.side = 4 * std::sqrt(float(count)); // about 16 square units per balloon: a few contacts
    std::mt19937 rng(42);
    std::uniform_real_distribution<float> place(0, l.side), speed(-1, 1);
    for (int i = 0; i < count; ++i) {
        l.positions.push_back({place(rng), place(rng)});
        l.velocities.push_back({speed(rng), speed(rng)});
    }
    for (int i = 0; i < count / 20; ++i)
        l.obstacles.push_back({place(rng), place(rng)});
    return l;
}

void BM_StepBare(benchmark::State& state) {
    const Layout layout = MakeLayout(int(state.range(0)));
    b2World world(b2Vec2(Gravity.x, Gravity.y));
    world.SetAllowSleeping(false); // as our layer does
    b2CircleShape circle;
    circle.m_radius = Radius;
    b2PolygonShape box;
    box.SetAsBox(0.5f * ObstacleSize.x, 0.5f * ObstacleSize.y);
    for (Vec2 p : layout.obstacles) {
        b2BodyDef def;
        def.position.Set(p.x, p.y);
        world.CreateBody(&def)->CreateFixture(&box, 0);
    }
    std::vector<b2Body*> balloons;
    for (std::size_t i = 0; i < layout.positions.size(); ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(layout.positions[i].x, layout.positions[i].y);
        def.linearVelocity.Set(layout.velocities[i].x, layout.velocities[i].y);
        def.gravityScale = GravityScale;
        def.linearDamping = Drag;
        def.angularDamping = 0.05f;
        b2Body* body = world.CreateBody(&def);
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.density = 1 / (b2_pi * Radius * Radius); // mass 1, as the rigidbody's default
        fixture.friction = Friction;
        body->CreateFixture(&fixture);
        balloons.push_back(body);
    }
    auto step = [&] {
        for (b2Body* b : balloons)
            if (b->GetPosition().y > layout.side)
                b->SetTransform(b->GetPosition() - b2Vec2(0, layout.side), b->GetAngle());
        world.Step(Time::FixedDeltaTime, 8, 3);
    };
    for (int i = 0; i < WarmUpSteps; ++i)
        step();
    for (auto _ : state)
        step();
    state.counters["contacts"] = world.GetContactCount();
}

void BM_StepOurs(benchmark::State& state) {
    const Layout layout = MakeLayout(int(state.range(0)));
    Engine engine;
    PhysicsSettings settings;
    settings.gravity = Gravity;
    PhysicsWorld world(settings);
    engine.AddSystem(&world);
    for (Vec2 p : layout.obstacles) {
        SceneObject* o = CreateSceneObject("Obstacle");
        o->GetTransform().SetPosition({p.x, p.y, 0});
        o->AddComponent<BoxCollider2D>()->SetSize(ObstacleSize);
    }
    std::vector<Transform*> balloons;
    for (std::size_t i = 0; i < layout.positions.size(); ++i) {
        SceneObject* o = CreateSceneObject("Balloon");
        o->GetTransform().SetPosition({layout.positions[i].x, layout.positions[i].y, 0});
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetVelocity(layout.velocities[i]);
        rb->SetGravityScale(GravityScale);
        rb->SetLinearDrag(Drag);
        auto* circle = o->AddComponent<CircleCollider2D>();
        circle->SetRadius(Radius);
        circle->SetFriction(Friction);
        balloons.push_back(&o->GetTransform());
    }
    auto step = [&] {
        for (Transform* t : balloons)
            if (Vec3 p = t->GetPosition(); p.y > layout.side) t->SetPosition({p.x, p.y - layout.side, p.z});
        world.OnFixedStep(Time::FixedDeltaTime);
    };
    for (int i = 0; i < WarmUpSteps; ++i)
        step();
    for (auto _ : state)
        step();
    engine.Shutdown();
    engine.RemoveSystem(&world);
}
} // namespace

BENCHMARK(BM_StepOurs)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Iterations(MeasuredSteps)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepBare)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Iterations(MeasuredSteps)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
