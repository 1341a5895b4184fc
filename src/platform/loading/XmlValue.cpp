/*
 * Turns a parsed XML tree into nested DataValues that carry line numbers for later messages.
 * ToDataValue recurses once per element level, so its stack use is bounded only if TooDeep has
 * accepted the tree first. One LineIndex serves the whole tree.
 */
#include "platform/loading/detail/XmlValue.h"

#include <algorithm>

xmlvalue::LineIndex::LineIndex(std::string_view text) {
    _lineStarts.push_back(0);
    for (std::size_t i = text.find('\n'); i != std::string_view::npos; i = text.find('\n', i + 1))
        _lineStarts.push_back(i + 1);
}

int xmlvalue::LineIndex::LineAt(std::ptrdiff_t offset) const {
    if (offset < 0) return 0;
    auto after = std::upper_bound(_lineStarts.begin(), _lineStarts.end(), std::size_t(offset));
    return int(after - _lineStarts.begin());
}

pugi::xml_node xmlvalue::TooDeep(const pugi::xml_node& root, int maxDepth) {
    // Walks the tree without recursion, since the depth is what is in question.
    int depth = 0;
    pugi::xml_node node = root.first_child();
    while (node && node != root) {
        if (node.type() == pugi::node_element && depth + 1 > maxDepth) return node;
        if (node.first_child()) {
            node = node.first_child();
            ++depth;
            continue;
        }
        // Climbs out of finished subtrees; reaching root here ends the outer loop.
        while (node != root && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (node != root) node = node.next_sibling();
    }
    return {};
}

DataValue xmlvalue::ToDataValue(const pugi::xml_node& node, const LineIndex& lines) {
    DataValue v;
    v.line = lines.LineAt(node.offset_debug());
    for (pugi::xml_attribute a : node.attributes())
        v.fields.emplace_back(a.name(), DataValue{a.value(), true, {}, {}, v.line});
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            v.text += child.value();
            v.hasText = true;
        } else if (child.type() == pugi::node_element) {
            if (std::string_view(child.name()) == "item")
                v.items.push_back(ToDataValue(child, lines));
            else
                v.fields.emplace_back(child.name(), ToDataValue(child, lines));
        }
    }
    // Text split by child elements was joined above, so only its outer ends are trimmed.
    // Whitespace alone becomes empty, but hasText stays true.
    if (v.hasText) {
        auto b = v.text.find_first_not_of(" \t\r\n"), e = v.text.find_last_not_of(" \t\r\n");
        v.text = b == std::string::npos ? std::string() : v.text.substr(b, e - b + 1);
    }
    return v;
}
