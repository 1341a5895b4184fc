#pragma once
// The engine system that draws the scene in the render step of every frame: the main camera's view
// of every live renderer, in draw order, then the camera's effect passes. Three forms share this
// interface: null (draws nothing, for runs that need no pixels), offscreen (a software target of a
// set size, for screenshots and tests; no window or video driver needed), and a window's renderer
// (made by the desktop runtime through detail/SdlRenderSystem.h).
#include <memory>
#include <optional>
#include <string>

#include "platform/render/Image.h"
#include "platform/scene/EngineSystem.h"

namespace detail {
class FrameDrawer;
class OffscreenCanvas;
struct RenderSystemFactory;
} // namespace detail

class RenderSystem : public EngineSystem {
public:
    static std::unique_ptr<RenderSystem> CreateNull();
    // Null, with one error, when the target cannot be made.
    static std::unique_ptr<RenderSystem> CreateOffscreen(int width, int height);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The render system made last of those still alive (the one a runtime attached), or none.
    static RenderSystem* Current();

    void OnRender() override;

    bool HasTarget() const { return _drawer != nullptr; }
    // Output size in pixels; 0 for the null system.
    int Width() const;
    int Height() const;
    // A PNG of the last drawn frame; false, with one error naming the file, when it cannot be written.
    bool SavePng(const std::string& file) const;
    // The last drawn frame; none for the null system.
    std::optional<Image> Capture() const;

private:
    friend struct detail::RenderSystemFactory;
    RenderSystem(std::unique_ptr<detail::OffscreenCanvas> canvas,
                 std::unique_ptr<detail::FrameDrawer> drawer);
    std::unique_ptr<detail::OffscreenCanvas> _canvas;
    std::unique_ptr<detail::FrameDrawer> _drawer; // after the canvas: its textures die first
};
