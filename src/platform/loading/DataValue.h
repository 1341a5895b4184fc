#pragma once
// A value read from a data file (scene, template, config), independent of the XML library: a text, a
// list of items, or named fields (attributes and child elements), with the line it came from.
#include <string>
#include <string_view>
#include <vector>

struct DataField;

struct DataValue {
    std::string text;
    bool hasText = false;
    std::vector<DataValue> items;
    std::vector<DataField> fields;
    int line = 0;

    const DataValue* Field(std::string_view name) const;
};

struct DataField {
    DataField(std::string n, DataValue v) : name(std::move(n)), value(std::move(v)) {}
    std::string name;
    DataValue value;
};

inline const DataValue* DataValue::Field(std::string_view name) const {
    for (auto& [n, v] : fields)
        if (n == name) return &v;
    return nullptr;
}
