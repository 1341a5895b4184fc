/*
 * Decodes a payload through cereal's portable binary archive, pulling characters straight from the
 * caller's bytes without copying them first. The public template in the header picks a typed
 * reader; each reader goes through Impl::Load, which turns cereal's exceptions into
 * SerializeError. Counts are checked against what the buffer has left before memory is sized by
 * them.
 */
#include "platform/serialize/InputArchive.h"

#include <cereal/archives/portable_binary.hpp>
#include <istream>
#include <streambuf>

#include "platform/serialize/SerializeError.h"

namespace {
// Reads straight from the caller's bytes and tells how many are left.
class SpanBuffer final : public std::streambuf {
public:
    explicit SpanBuffer(std::span<const std::uint8_t> bytes) {
        // The cast only satisfies setg, which wants char*; no put area is set up, so the bytes are
        // only read.
        char* begin = const_cast<char*>(reinterpret_cast<const char*>(bytes.data()));
        setg(begin, begin, begin + bytes.size());
    }
    std::size_t Remaining() const { return std::size_t(egptr() - gptr()); }
};

// Constructing the archive already reads one byte, the byte-order flag, so an empty payload throws
// here and needs the same translation as Load.
cereal::PortableBinaryInputArchive MakeArchive(std::istream& stream) {
    try {
        return cereal::PortableBinaryInputArchive(stream);
    } catch (const cereal::Exception& e) {
        throw SerializeError(e.what());
    }
}
} // namespace

struct InputArchive::Impl {
    explicit Impl(std::span<const std::uint8_t> bytes)
        : buffer(bytes), stream(&buffer), archive(MakeArchive(stream)) {}
    // Declaration order matters: the archive reads from the stream, and the stream from the
    // buffer, while Impl is being constructed.
    SpanBuffer buffer;
    std::istream stream;
    cereal::PortableBinaryInputArchive archive;

    template <class T>
    void Load(T&& value) {
        try {
            archive(std::forward<T>(value));
        } catch (const cereal::Exception& e) {
            throw SerializeError(e.what());
        }
    }
};

InputArchive::InputArchive(std::span<const std::uint8_t> bytes) : _impl(std::make_unique<Impl>(bytes)) {}
InputArchive::~InputArchive() = default;

std::size_t InputArchive::Remaining() const {
    return _impl->buffer.Remaining();
}

bool InputArchive::ReadBool() {
    std::uint8_t raw = 0;
    _impl->Load(raw);
    if (raw > 1) throw SerializeError("a flag holds " + std::to_string(raw) + ", not 0 or 1");
    return raw == 1;
}

void InputArchive::ReadInt(std::int32_t& value) {
    _impl->Load(value);
}
void InputArchive::ReadInt(std::uint32_t& value) {
    _impl->Load(value);
}
void InputArchive::ReadInt(std::int64_t& value) {
    _impl->Load(value);
}
void InputArchive::ReadInt(std::uint64_t& value) {
    _impl->Load(value);
}
void InputArchive::ReadFloat(float& value) {
    _impl->Load(value);
}
void InputArchive::ReadFloat(double& value) {
    _impl->Load(value);
}

void InputArchive::ReadString(std::string& value) {
    // ReadSize has already checked the count, so a damaged one cannot cause a huge resize.
    const std::size_t size = ReadSize();
    value.resize(size);
    _impl->Load(cereal::binary_data(value.data(), size));
}

std::size_t InputArchive::ReadSize() {
    cereal::size_type size = 0;
    _impl->Load(cereal::make_size_tag(size));
    // The count itself is already consumed: with 4 bytes after it, 4 passes and 5 throws.
    if (size > Remaining())
        throw SerializeError("a count of " + std::to_string(size) + " exceeds the " +
                             std::to_string(Remaining()) + " bytes left");
    return std::size_t(size);
}

std::size_t InputArchive::ReadListSize() {
    const std::size_t size = ReadSize();
    // Caps what the caller reserves, since elements can take more room in memory than in the
    // payload.
    if (size > MaxListLength)
        throw SerializeError("a list of " + std::to_string(size) + " elements, more than the " +
                             std::to_string(MaxListLength) + " allowed");
    return size;
}
