/*
 * Enters the rendering types into the type registry under the names given here, and tells
 * Resources how to load sprites and fonts. Enums come first, then records, components and the two
 * loaders.
 */
#include "platform/render/RenderTypes.h"

#include "platform/loading/Resources.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/render/BackgroundRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraEffect.h"
#include "platform/render/Font.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessPass.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"

void RegisterRenderTypes(TypeRegistry& types) {
    // Names and values are paired by hand, so a new enumerator needs its own entry here.
    types.Enum<MaterialKind>("MaterialKind", {{"SPRITE", MaterialKind::SPRITE},
                                              {"GRADIENT", MaterialKind::GRADIENT},
                                              {"PIXELATE", MaterialKind::PIXELATE}});
    types.Enum<ParticleSimulationSpace>(
        "ParticleSimulationSpace",
        {{"LOCAL", ParticleSimulationSpace::LOCAL}, {"WORLD", ParticleSimulationSpace::WORLD}});
    types.Enum<TextAlignment>(
        "TextAlignment",
        {{"LEFT", TextAlignment::LEFT}, {"CENTER", TextAlignment::CENTER}, {"RIGHT", TextAlignment::RIGHT}});
    types.Enum<TextSpace>("TextSpace", {{"WORLD", TextSpace::WORLD}, {"SCREEN", TextSpace::SCREEN}});

    types.Record<MaterialFloat>("MaterialFloat");
    types.Record<MaterialColor>("MaterialColor");
    types.Record<Material>("Material");
    types.Record<Mesh>("Mesh");
    types.Record<ParticleBurst>("ParticleBurst");

    types.Component<Camera>("Camera");
    // A second type argument names the base class. Both bases, CameraEffect and Renderer, are
    // registered ahead of the components that name them; keep that order when adding one.
    types.Component<CameraEffect>("CameraEffect");
    types.Component<PostProcessPass, CameraEffect>("PostProcessPass");
    types.Component<Renderer>("Renderer");
    types.Component<SpriteRenderer, Renderer>("SpriteRenderer");
    types.Component<MeshFilter>("MeshFilter");
    types.Component<MeshRenderer, Renderer>("MeshRenderer");
    types.Component<BackgroundRenderer, Renderer>("BackgroundRenderer");
    types.Component<ParticleSystem, Renderer>("ParticleSystem");
    types.Component<TextRenderer, Renderer>("TextRenderer");

    // `file` may be empty: Sprite::Load then looks for the path with .svg and after that with
    // .png. It logs its own failures and returns an empty sprite, not null, so nothing is checked
    // here.
    Resources::RegisterLoader<Sprite>(
        [](const std::string& file, std::string_view path) { return Sprite::Load(file, path); });
    Resources::RegisterLoader<Font>(
        [](const std::string& file, std::string_view path) { return Font::Load(file, path); });
}
