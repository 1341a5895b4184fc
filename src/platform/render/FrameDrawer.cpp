/*
 * Draws one frame: the world as the main camera sees it, then the overlays on top. Draw gathers
 * the scene's renderers once, and Collect picks and sorts those of each pass into `_order`, which
 * DrawRenderers turns into a list and executes. When the camera has an active pixelate effect, the
 * world goes to a texture first and is scaled down and up again on its way to the screen.
 */
#include "platform/render/detail/FrameDrawer.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/base/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraEffect.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"

namespace detail {
namespace {
SDL_Texture* MakeTarget(SDL_Renderer* renderer, int width, int height) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    }
    return texture;
}
} // namespace

FrameDrawer::~FrameDrawer() {
    SDL_DestroyTexture(_sceneTexture);
    SDL_DestroyTexture(_smallTexture);
}

void FrameDrawer::Draw() {
    int width = 0, height = 0;
    SDL_SetRenderTarget(_renderer, nullptr);
    // Without an output size there is nothing to draw to, so the frame is skipped before the
    // context is told of it.
    if (SDL_GetRendererOutputSize(_renderer, &width, &height) != 0 || width <= 0 || height <= 0) return;
    _context.SetFrame(Time::FrameCount());
    _found.clear();
    Engine::Current().FindObjectsOfType<Renderer>(_found);
    Camera* camera = Camera::Main();
    if (camera) {
        int rows = PixelRows(*camera, height);
        bool pixelate = rows > 0 && PreparePassTextures(width, height);
        // From here the world pass lands in the scene texture; Pixelate sets the target back to
        // the screen, so the overlays that follow keep their full resolution.
        if (pixelate) SDL_SetRenderTarget(_renderer, _sceneTexture);
        Rgba8 clear = DrawList::ToRgba8(camera->backgroundColor);
        SDL_SetRenderDrawColor(_renderer, clear.r, clear.g, clear.b, 255);
        SDL_RenderClear(_renderer);
        Collect(camera, false);
        DrawRenderers(camera, width, height);
        if (pixelate) Pixelate(rows, width, height);
    } else {
        // With no camera the screen is cleared to black and the overlays are still drawn.
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
    }
    Collect(nullptr, true);
    DrawRenderers(nullptr, width, height);
    _context.EndFrame();
}

void FrameDrawer::Collect(const Camera* camera, bool overlays) {
    float cameraDepth = camera ? camera->GetTransform().GetPosition().z : 0;
    _order.clear();
    for (Renderer* r : _found) {
        if (r->IsOverlay() != overlays || !r->IsActiveAndEnabled()) continue;
        float depth = r->GetTransform().GetPosition().z;
        // Depth is measured along z from the camera. With the camera at z -10 and a near plane of
        // 0.3, a renderer at z 0 is 10 away and kept, while one at z -10 is 0 away and left out.
        // Renderers outside world space skip this test.
        float distance = depth - cameraDepth;
        if (camera && r->InWorldSpace() &&
            (distance < camera->nearClipPlane || distance > camera->farClipPlane))
            continue;
        _order.push_back({r->sortingOrder, depth, r->GetInstanceID(), r});
    }
    // Lower sorting orders are drawn first, then larger z, so nearer things cover farther ones.
    // The instance id settles ties, as std::sort does not keep equal entries in place and they
    // could otherwise swap between frames.
    std::sort(_order.begin(), _order.end(), [](const Entry& a, const Entry& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.id < b.id;
    });
}

void FrameDrawer::DrawRenderers(const Camera* camera, int width, int height) {
    if (_order.empty()) return;
    // Both passes fill the same list, so each must be executed before the next Begin.
    _list.Begin(width, height, camera, Time::FrameCount(), &_context);
    for (const Entry& e : _order)
        e.renderer->Draw(_list);
    _context.Execute(_list);
}

// The first active effect with a PIXELATE material decides; 0 means no pixelation. For a height of
// 1080, a resolution of 180 gives 180 rows, while 1080 or more, or a missing property, gives 0
// because nothing would be reduced.
int FrameDrawer::PixelRows(const Camera& camera, int height) {
    for (auto& component : camera.GetSceneObject().Components()) {
        auto* effect = dynamic_cast<CameraEffect*>(component.get());
        if (!effect || !effect->IsActiveAndEnabled()) continue;
        const Material* material = effect->EffectMaterial();
        if (!material) continue;
        if (material->kind != MaterialKind::PIXELATE) {
            // Remembered per material, so the warning does not come back every frame.
            if (std::find(_warnedMaterials.begin(), _warnedMaterials.end(), material) ==
                _warnedMaterials.end()) {
                Log::Warning("Camera effect on '" + camera.GetSceneObject().GetName() +
                             "' ignored: only a PIXELATE material can be a camera pass");
                _warnedMaterials.push_back(material);
            }
            continue;
        }
        int rows = int(std::lround(std::max(material->GetFloat("_PixelResolution", float(height)), 1.f)));
        return rows < height ? rows : 0;
    }
    return 0;
}

bool FrameDrawer::PreparePassTextures(int width, int height) {
    // Made once per output size; a failure is reported once and the frame is shown unchanged.
    if (_passWidth == width && _passHeight == height) return _sceneTexture != nullptr;
    SDL_DestroyTexture(_sceneTexture);
    SDL_DestroyTexture(_smallTexture);
    _sceneTexture = MakeTarget(_renderer, width, height);
    _smallTexture = MakeTarget(_renderer, width, height);
    // The size is recorded even when creation fails; otherwise each frame would try again and log
    // again.
    _passWidth = width;
    _passHeight = height;
    if (_sceneTexture && _smallTexture) return true;
    Log::Error(std::string("Cannot make the camera pass textures: ") + SDL_GetError());
    SDL_DestroyTexture(_sceneTexture);
    SDL_DestroyTexture(_smallTexture);
    // Cleared so that the early return above reports the failure and the destructor does not
    // destroy them twice.
    _sceneTexture = _smallTexture = nullptr;
    return false;
}

void FrameDrawer::Pixelate(int rows, int width, int height) {
    // Point-sample the frame down to `rows` rows (keeping the aspect), then blow it back up.
    SDL_Rect small{0, 0, std::max(1, int(std::lround(double(width) * rows / height))), rows};
    // The small picture takes only the top left corner of a texture as large as the output, so the
    // row count can change without making a new one. At 1920x1080 with 180 rows it is 320x180.
    SDL_SetRenderTarget(_renderer, _smallTexture);
    SDL_RenderCopy(_renderer, _sceneTexture, nullptr, &small);
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_RenderCopy(_renderer, _smallTexture, &small, nullptr);
}
} // namespace detail
