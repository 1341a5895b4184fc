#pragma once
// Reading XML data files (scenes, templates, config assets) into DataValues. Inside src/platform only.
#include <cstddef>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/loading/DataValue.h"

namespace xmlvalue {
// Deeper element nesting is refused before anything is built: the builders recurse.
constexpr int MaxDepth = 64;

// The 1-based lines of byte offsets into a file's text (pugixml reports offsets), from one pass.
class LineIndex {
public:
    explicit LineIndex(std::string_view text);
    int LineAt(std::ptrdiff_t offset) const;

private:
    std::vector<std::size_t> _lineStarts;
};

// The first element below `root` nested more than `maxDepth` levels deep, or an empty node.
pugi::xml_node TooDeep(const pugi::xml_node& root, int maxDepth = MaxDepth);

// An element as a value: attributes and child elements become fields, <item> children items, and
// its own text (trimmed) the text.
DataValue ToDataValue(const pugi::xml_node& node, const LineIndex& lines);
} // namespace xmlvalue
