#pragma once
// A value read from a data file (scene, template, config), independent of the XML library: a text, a
// list of items, or named fields (attributes and child elements), with the line it came from.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct DataValue {
    std::string text;
    bool hasText = false;
    std::vector<DataValue> items;
    std::vector<std::pair<std::string, DataValue>> fields;
    int line = 0;

    const DataValue* Field(std::string_view name) const {
        for (auto& [n, v] : fields)
            if (n == name) return &v;
        return nullptr;
    }
};
