#pragma once
// One parsed tag of a layout file, kept after the build so that elements can be cloned afresh.
#include <memory>
#include <string>
#include <vector>

struct UIAttribute {
    std::string name;
    std::string value;
    int line = 0;
};

struct LayoutNode {
    std::string tag;
    int line = 0;
    std::vector<UIAttribute> attributes;
    std::vector<std::shared_ptr<const LayoutNode>> children;
};
