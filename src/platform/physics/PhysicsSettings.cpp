/*
 * Reads gravity, layer names and the collision matrix from XML, and answers and edits that matrix.
 * Load fetches the bytes, Parse hands them to a SettingsReader, and the reader overlays what it
 * finds on a default-filled PhysicsSettings. Trouble comes in two grades: an unreadable document
 * or wrong root gives the plain defaults and an error, while a bad entry is skipped with a warning
 * and the rest still counts.
 */
#include "platform/physics/PhysicsSettings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <pugixml.hpp>
#include <sstream>

#include "platform/base/LayerMask.h"
#include "platform/base/Log.h"
#include "platform/loading/Resources.h"

namespace {
class SettingsReader {
public:
    // Keeps views, not copies: the text and the name must outlive the reader.
    SettingsReader(std::string_view xml, std::string_view displayName) : _xml(xml), _name(displayName) {}

    PhysicsSettings Read() {
        PhysicsSettings settings;
        pugi::xml_document doc;
        pugi::xml_parse_result parsed = doc.load_buffer(_xml.data(), _xml.size());
        if (!parsed) {
            Fail(parsed.offset, std::string("malformed XML: ") + parsed.description());
            return settings;
        }
        pugi::xml_node root = doc.document_element();
        if (std::string_view(root.name()) != "physics") {
            Fail(root.offset_debug(), "the root element is not <physics>");
            return settings;
        }
        if (pugi::xml_attribute g = root.attribute("gravity")) ReadGravity(g, root, settings);
        // Layers come before collisions, because collision entries refer to layers by the names
        // read here.
        ReadLayers(root.child("layers"), settings);
        if (pugi::xml_node collisions = root.child("collisions")) ReadCollisions(collisions, settings);
        return settings;
    }

private:
    int Line(std::ptrdiff_t offset) const {
        auto end = _xml.begin() + std::clamp<std::ptrdiff_t>(offset, 0, std::ptrdiff_t(_xml.size()));
        return 1 + int(std::count(_xml.begin(), end, '\n'));
    }
    void Fail(std::ptrdiff_t offset, const std::string& what) const {
        Log::Error("Cannot load physics settings '" + std::string(_name) + "': line " +
                   std::to_string(Line(offset)) + ": " + what + "; using the defaults.");
    }
    void Warn(const pugi::xml_node& node, const std::string& what) const {
        Log::Warning(std::string(_name) + ":" + std::to_string(Line(node.offset_debug())) + ": " + what);
    }

    void ReadGravity(const pugi::xml_attribute& attribute, const pugi::xml_node& root,
                     PhysicsSettings& settings) const {
        std::istringstream in(attribute.value());
        float x = 0, y = 0;
        std::string rest;
        // Needs exactly two numbers: '0 -5' is taken, while '0' and '0 -5 x' are refused and the
        // default gravity stays.
        if (in >> x >> y && !(in >> rest) && std::isfinite(x) && std::isfinite(y))
            settings.gravity = {x, y};
        else
            Warn(root,
                 "gravity '" + std::string(attribute.value()) + "' is not two finite numbers; ignored.");
    }

    // The whole text must be the number: '7' passes, '7a' stops early and fails, '32' is out of
    // range, and an empty text gives an error code.
    static bool ParseIndex(std::string_view text, int& out) {
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && ptr == text.data() + text.size() && out >= 0 && out < 32;
    }

    void ReadLayers(const pugi::xml_node& layers, PhysicsSettings& settings) const {
        // Marks indices named by the document itself, so the built-in name of layer 0 can be
        // replaced once without counting as a duplicate.
        std::array<bool, 32> named{};
        for (pugi::xml_node layer : layers.children("layer")) {
            int index = 0;
            std::string name = layer.attribute("name").value();
            if (!ParseIndex(layer.attribute("index").value(), index)) {
                Warn(layer, "layer index '" + std::string(layer.attribute("index").value()) +
                                "' is not a number from 0 to 31; ignored.");
            } else if (name.empty() || name.find_first_of(" \t\r\n") != std::string::npos) {
                // Spaces are refused because the 'with' list of a collision entry is split at
                // whitespace, and such a name could not be referred to there.
                Warn(layer, "layer " + std::to_string(index) + " needs a name without spaces; ignored.");
            } else if (named[std::size_t(index)]) {
                Warn(layer, "layer " + std::to_string(index) + " is named twice; keeping '" +
                                settings.layerNames[std::size_t(index)] + "'.");
            } else if (auto it = std::find(settings.layerNames.begin(), settings.layerNames.end(), name);
                       it != settings.layerNames.end() &&
                       std::size_t(it - settings.layerNames.begin()) != std::size_t(index)) {
                // Names stay unique, since a lookup by name returns the first match. Giving a
                // layer the name it already holds is no conflict: index 0 may be named 'Default'
                // again.
                Warn(layer, "layer name '" + name + "' is already used by layer " +
                                std::to_string(it - settings.layerNames.begin()) + "; ignored.");
            } else {
                settings.layerNames[std::size_t(index)] = name;
                named[std::size_t(index)] = true;
            }
        }
    }

    // Returns -1 for an unknown name. The empty name needs its own test, as it would otherwise
    // match the first unnamed layer.
    int LayerNamed(const PhysicsSettings& settings, std::string_view name) const {
        auto it = std::find(settings.layerNames.begin(), settings.layerNames.end(), name);
        return it == settings.layerNames.end() || name.empty() ? -1 : int(it - settings.layerNames.begin());
    }

    // With a <collisions> list the matrix is exactly what it says: layers it leaves out collide with nothing.
    void ReadCollisions(const pugi::xml_node& collisions, PhysicsSettings& settings) const {
        // Wipes the collide-with-everything default, which stays in force only when the element is
        // absent.
        settings.collisionMasks.fill(0);
        for (pugi::xml_node entry : collisions.children("collide")) {
            std::string layerName = entry.attribute("layer").value();
            int layer = LayerNamed(settings, layerName);
            if (layer < 0) {
                Warn(entry, "unknown layer '" + layerName + "'; line ignored.");
                continue;
            }
            // One entry can name several layers: layer 'A' with 'B C' sets A-B and A-C. An unknown
            // name drops only itself, not its neighbours.
            std::istringstream in(entry.attribute("with").value());
            std::string otherName;
            while (in >> otherName) {
                int other = LayerNamed(settings, otherName);
                if (other < 0)
                    Warn(entry, "unknown layer '" + otherName + "'; ignored.");
                else
                    settings.SetCollides(layer, other, true);
            }
        }
    }

    std::string_view _xml;
    std::string_view _name;
};
} // namespace

// An index outside 0 to 31 collides with nothing; the check also keeps the array access and the
// shift in range.
bool PhysicsSettings::Collides(int layerA, int layerB) const {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
    return (collisionMasks[std::size_t(layerA)] >> layerB) & 1u;
}

// Writes both halves to keep the matrix symmetric: layers 2 and 5 set bit 5 of entry 2 and bit 2
// of entry 5. For a layer with itself both writes hit the same bit. Out-of-range indices change
// nothing.
void PhysicsSettings::SetCollides(int layerA, int layerB, bool collide) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return;
    auto set = [collide](std::uint32_t& mask, int bit) {
        mask = collide ? mask | (1u << bit) : mask & ~(1u << bit);
    };
    set(collisionMasks[std::size_t(layerA)], layerB);
    set(collisionMasks[std::size_t(layerB)], layerA);
}

// Unnamed layers are skipped, so whatever the engine's table holds for them is left as it is.
void PhysicsSettings::ApplyLayerNames() const {
    for (int i = 0; i < 32; ++i)
        if (!layerNames[std::size_t(i)].empty()) Layers::SetName(i, layerNames[std::size_t(i)]);
}

PhysicsSettings PhysicsSettings::Load(std::string_view resourcePath) {
    std::optional<std::vector<std::uint8_t>> bytes = Resources::LoadBytes(resourcePath);
    if (!bytes) {
        Log::Error("Cannot load physics settings '" + std::string(resourcePath) +
                   "': file not found; using the defaults.");
        return {};
    }
    // The view points into the loaded bytes, which live until Parse has returned its own copy of
    // the settings.
    return Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), resourcePath);
}

PhysicsSettings PhysicsSettings::Parse(std::string_view xml, std::string_view displayName) {
    return SettingsReader(xml, displayName).Read();
}
