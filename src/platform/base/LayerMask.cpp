/*
 * Keeps one process-wide table of 32 layer names, indexed by layer number and searched in order
 * for the reverse lookup.
 */
#include "platform/base/LayerMask.h"

#include <array>

namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        return n;
    }();
    return names;
}
} // namespace

void Layers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) Names()[std::size_t(layer)] = std::move(name);
}

int Layers::NameToLayer(std::string_view name) {
    // Unnamed layers are skipped, so an empty name gives -1; when two layers share a name, the
    // lower number wins.
    for (int i = 0; i < 32; ++i)
        if (!Names()[std::size_t(i)].empty() && Names()[std::size_t(i)] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string none;
    return layer >= 0 && layer < 32 ? Names()[std::size_t(layer)] : none;
}
