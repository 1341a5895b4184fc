#pragma once
// Thrown by InputArchive when the bytes do not hold what the reader expects (too short, sizes out of
// range). Serializer::FromBytes turns it into an error text; it never leaves the serializer layer.
#include <stdexcept>

class SerializeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
