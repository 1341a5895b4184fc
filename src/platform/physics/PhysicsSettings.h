#pragma once
// The project's 2D physics settings: world gravity, layer names and which layers collide. Read from
// "config/physics.xml"; anything missing or malformed falls back to the defaults with a logged line.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/Math.h"

struct PhysicsSettings {
    static constexpr std::string_view DefaultPath = "config/physics.xml";

    Vec2 gravity{0, -9.81f};
    // Empty names are unnamed layers.
    std::array<std::string, 32> layerNames{"Default"};
    // Bit j of entry i: layers i and j collide. Kept symmetric. By default every layer collides.
    std::array<std::uint32_t, 32> collisionMasks = AllCollide();

    bool Collides(int layerA, int layerB) const;
    void SetCollides(int layerA, int layerB, bool collide);
    // Gives the named layers their names in the engine's layer table.
    void ApplyLayerNames() const;

    static PhysicsSettings Load(std::string_view resourcePath = DefaultPath);
    // `displayName` names the source in the logged lines.
    static PhysicsSettings Parse(std::string_view xml, std::string_view displayName);

private:
    static constexpr std::array<std::uint32_t, 32> AllCollide() {
        std::array<std::uint32_t, 32> masks{};
        masks.fill(0xFFFFFFFFu);
        return masks;
    }
};
