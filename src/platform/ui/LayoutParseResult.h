#pragma once
// What one build of a layout file gave: whether it succeeded, the first error ("file:line: what is
// wrong"), the warnings (unknown tags and attributes, ignored) and how many elements were made.
#include <string>
#include <vector>

struct LayoutParseResult {
    std::string file;
    bool ok = false;
    std::string error;
    std::vector<std::string> warnings;
    int elementCount = 0;
};
