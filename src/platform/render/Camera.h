#pragma once
// An orthographic camera looking down +z from its object's position (rotation about z turns the
// view). It shows `orthographicSize` world units above and below its centre; the width follows the
// screen's aspect. Only objects between the near and far clipping distances in front of it are drawn.
// Screen points are pixels with the origin at the lower left (as Input reports them); viewport points
// run from (0, 0) at the lower left to (1, 1) at the upper right. A point's z is its distance in front
// of the camera.
#include "platform/base/Math.h"
#include "platform/render/Affine2D.h"
#include "platform/scene/Component.h"

template <class T>
class TypeBuilder;

class Camera : public Component {
public:
    float orthographicSize = 5;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

    static void Reflect(TypeBuilder<Camera>& t);

    // The first enabled camera, in the order they were enabled, whose object is tagged "MainCamera".
    static Camera* Main();

    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    // Screen width over height.
    float Aspect() const;

    // World (x, y) to pixels of a target of this size, origin at its lower left.
    Affine2D WorldToPixels(int width, int height) const;

    void OnEnable() override;
    void OnDisable() override;
};
