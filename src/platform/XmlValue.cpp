/*
 * Turns a pugixml node into a DataValue, depth first: attributes and child elements become named
 * fields, except elements called item, which go into the list.
 */
#include "platform/detail/XmlValue.h"

#include <algorithm>
#include <string_view>

int xmlvalue::LineAt(const std::string& text, std::ptrdiff_t offset) {
    // pugixml gives a negative offset when it does not know the position; real lines start at 1,
    // so 0 stands apart.
    if (offset < 0) return 0;
    auto end = text.begin() + std::min<std::ptrdiff_t>(offset, std::ptrdiff_t(text.size()));
    return 1 + int(std::count(text.begin(), end, '\n'));
}

DataValue xmlvalue::ToDataValue(const pugi::xml_node& node, const std::string& text) {
    DataValue v;
    v.line = LineAt(text, node.offset_debug());
    for (pugi::xml_attribute a : node.attributes())
        v.fields.emplace_back(a.name(), DataValue{a.value(), true, {}, {}, v.line});
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            // Text on both sides of a child element is joined, and only the ends are trimmed
            // later.
            v.text += child.value();
            v.hasText = true;
        } else if (child.type() == pugi::node_element) {
            if (std::string_view(child.name()) == "item")
                v.items.push_back(ToDataValue(child, text));
            else
                v.fields.emplace_back(child.name(), ToDataValue(child, text));
        }
    }
    if (v.hasText) {
        auto b = v.text.find_first_not_of(" \t\r\n"), e = v.text.find_last_not_of(" \t\r\n");
        // Blank text ends up empty, but hasText stays true.
        v.text = b == std::string::npos ? std::string() : v.text.substr(b, e - b + 1);
    }
    return v;
}
