/*
 * Encodes values through cereal into an in-memory stream, from which Bytes takes a copy. The write
 * order is the whole layout, since no names or types are stored, so InputArchive must ask for the
 * same values in the same order.
 */
#include "platform/serialize/OutputArchive.h"

#include <cereal/archives/portable_binary.hpp>
#include <cereal/types/string.hpp>
#include <sstream>

struct OutputArchive::Impl {
    std::ostringstream stream{std::ios::binary};
    // Constructing the archive writes the byte-order flag, so even an archive given no values
    // holds one byte. It needs the stream declared before it.
    cereal::PortableBinaryOutputArchive archive{stream,
                                                cereal::PortableBinaryOutputArchive::Options::LittleEndian()};
};

OutputArchive::OutputArchive() : _impl(std::make_unique<Impl>()) {}
OutputArchive::~OutputArchive() = default;

std::vector<std::uint8_t> OutputArchive::Bytes() const {
    // Both iterators must come from one string, and str() returns a new one on each call.
    const std::string text = _impl->stream.str();
    return {text.begin(), text.end()};
}

void OutputArchive::WriteBool(bool value) {
    _impl->archive(value);
}
void OutputArchive::WriteInt(std::int32_t value) {
    _impl->archive(value);
}
void OutputArchive::WriteInt(std::uint32_t value) {
    _impl->archive(value);
}
void OutputArchive::WriteInt(std::int64_t value) {
    _impl->archive(value);
}
void OutputArchive::WriteInt(std::uint64_t value) {
    _impl->archive(value);
}
void OutputArchive::WriteFloat(float value) {
    _impl->archive(value);
}
void OutputArchive::WriteFloat(double value) {
    _impl->archive(value);
}
void OutputArchive::WriteString(const std::string& value) {
    _impl->archive(value);
}
void OutputArchive::WriteSize(std::uint64_t size) {
    _impl->archive(cereal::make_size_tag(static_cast<cereal::size_type>(size)));
}
