#pragma once
// Base of everything the render system draws. The component's enabled flag shows or hides it.
// Draw order over all renderers: `sortingOrder` (lower first), then depth (farther first, larger z),
// then creation (older first). `material` changes how the renderer colours what it draws.
// Overlay renderers (user interfaces) draw after the world and after the camera's passes, so a
// pixelated world leaves them sharp.
#include <memory>

#include "platform/scene/Component.h"

class Material;
template <class T>
class TypeBuilder;

class DrawList;

class Renderer : public Component {
public:
    int sortingOrder = 0;
    std::shared_ptr<Material> material;

    static void Reflect(TypeBuilder<Renderer>& t);

    // Called by the render system once per frame, in draw order, while active and enabled.
    virtual void Draw(DrawList& list) = 0;
    // False for renderers placed in screen pixels, which the camera's clipping distances do not hide.
    virtual bool InWorldSpace() const { return true; }
    virtual bool IsOverlay() const { return false; }
};
