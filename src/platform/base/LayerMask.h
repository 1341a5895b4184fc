#pragma once
// A set of physics layers (0 to 31), and the project's layer names.
#include <cstdint>
#include <string>
#include <string_view>

struct LayerMask {
    std::uint32_t value = 0;
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    static constexpr LayerMask Of(int layer) { return {layer >= 0 && layer < 32 ? 1u << layer : 0u}; }
    static constexpr LayerMask All() { return {0xFFFFFFFFu}; }
    constexpr bool operator==(const LayerMask&) const = default;
};

class Layers {
public:
    static void SetName(int layer, std::string name);
    static int NameToLayer(std::string_view name); // -1 when unknown
    static const std::string& LayerToName(int layer);
};
