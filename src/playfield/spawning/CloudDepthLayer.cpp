/*
 * Holds the fixed table of cloud layers and applies a drawn one to a cloud object.
 */
#include "playfield/spawning/CloudDepthLayer.h"

#include <array>

#include "platform/base/Random.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"

namespace {
// In order: scale, velocity factor, sorting order. A base speed of 0.5 becomes 0.25, 0.5 or 1.5.
constexpr std::array<CloudDepthLayer, 3> Layers{{{0.5f, 0.5f, 1}, {1.f, 1.f, 2}, {1.5f, 3.f, 3}}};
} // namespace

const CloudDepthLayer& CloudDepthLayer::Random() {
    return Layers[std::size_t(::Random::Range(0, 3))];
}

// Overwrites all three settings, so a reused cloud keeps nothing of its earlier layer. A missing
// body or renderer is skipped.
void CloudDepthLayer::ApplyTo(SceneObject& cloud, Vec2 baseVelocity) const {
    cloud.GetTransform().SetLocalScale({scale, scale, scale});
    if (auto* body = cloud.GetComponent<Rigidbody2D>()) body->SetVelocity(baseVelocity * velocityFactor);
    if (auto* renderer = cloud.GetComponent<Renderer>()) renderer->sortingOrder = sortingOrder;
}
