#pragma once
// Reading XML data files (scenes, templates, config assets) into DataValues. Inside src/platform only.
#include <cstddef>
#include <pugixml.hpp>
#include <string>

#include "platform/DataValue.h"

namespace xmlvalue {
// The 1-based line of a byte offset into the file's text (pugixml reports offsets).
int LineAt(const std::string& text, std::ptrdiff_t offset);
// An element as a value: attributes and child elements become fields, <item> children items, and
// its own text (trimmed) the text.
DataValue ToDataValue(const pugi::xml_node& node, const std::string& text);
} // namespace xmlvalue
