/*
 * Appends JSON to one string, with commas placed by Separate, which values and opening brackets
 * call first. It relies on `_first`, with one flag per open container, and on `_afterKey`. The
 * caller must pair each Begin with its End and put a key before each object member.
 */
#include "JsonWriter.h"

#include <charconv>
#include <cmath>

void JsonWriter::Separate() {
    if (_afterKey) {
        _afterKey = false;
        return;
    }
    if (!_first.empty()) {
        if (!_first.back()) _out += ',';
        _first.back() = false;
    }
}

JsonWriter& JsonWriter::BeginObject() {
    Separate();
    _out += '{';
    _first.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    _out += '}';
    _first.pop_back();
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    Separate();
    _out += '[';
    _first.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    _out += ']';
    _first.pop_back();
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
    // The key is written as a string value, so it gets the comma and the escaping; `_afterKey`
    // then spares the value a comma. Key a, value 1, key b gives {"a":1,"b":
    Value(key);
    _out += ':';
    _afterKey = true;
    return *this;
}

JsonWriter& JsonWriter::Value(std::string_view text) {
    Separate();
    _out += '"';
    for (char c : text) {
        switch (c) {
        case '"':
            _out += "\\\"";
            break;
        case '\\':
            _out += "\\\\";
            break;
        case '\n':
            _out += "\\n";
            break;
        case '\t':
            _out += "\\t";
            break;
        default:
            // Without the cast, bytes of UTF-8 text would be negative where char is signed and be
            // escaped as control characters.
            if (static_cast<unsigned char>(c) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                _out += buf;
            } else {
                _out += c;
            }
        }
    }
    _out += '"';
    return *this;
}

JsonWriter& JsonWriter::Value(std::int64_t number) {
    Separate();
    _out += std::to_string(number);
    return *this;
}

JsonWriter& JsonWriter::Value(double number) {
    Separate();
    // JSON has no NaN or infinity.
    if (!std::isfinite(number)) {
        _out += "null";
        return *this;
    }
    char buf[32];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, number);
    _out.append(buf, ptr);
    return *this;
}

JsonWriter& JsonWriter::Value(bool flag) {
    Separate();
    _out += flag ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::Null() {
    Separate();
    _out += "null";
    return *this;
}
