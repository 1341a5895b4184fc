#pragma once
// Writes one line of compact JSON: objects, arrays, strings, numbers and booleans.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class JsonWriter {
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view key);
    JsonWriter& Value(std::string_view text);
    JsonWriter& Value(const char* text) { return Value(std::string_view(text)); }
    JsonWriter& Value(std::int64_t number);
    JsonWriter& Value(int number) { return Value(std::int64_t(number)); }
    JsonWriter& Value(double number);
    JsonWriter& Value(bool flag);
    JsonWriter& Null();
    const std::string& Text() const { return _out; }

private:
    void Separate();
    std::string _out;
    std::vector<bool> _first; // per open container: no element written yet
    bool _afterKey = false;
};
