/*
 * Saves are written to bytes and read back here, first as full round trips and then as damaged
 * files that have to be refused. OutputArchive turns values into payload bytes, SaveEnvelope wraps
 * them, and Serializer::FromBytes undoes both steps into a target object. The bad files carry a
 * correct envelope, so the refusal comes from the payload's size or content and not from a damaged
 * wrapper.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/serialize/OutputArchive.h"
#include "platform/serialize/SaveEnvelope.h"
#include "platform/serialize/Serializer.h"

namespace {
enum class Kind : std::int32_t { A = 0, B = 7 };

struct Inner {
    std::string name;
    std::int64_t count = 0;
    template <class Archive>
    void Serialize(Archive& ar) {
        // The order of the arguments is the order of the bytes. The ShortData and LeftoverBytes
        // cases build their payloads by hand in this order, so a change here has to be made there
        // too.
        ar(name, count);
    }
};

struct Sample {
    bool flag = false;
    std::int32_t small = 0;
    std::uint64_t big = 0;
    float ratio = 0;
    double precise = 0;
    Kind kind = Kind::A;
    std::string text;
    std::vector<std::shared_ptr<Inner>> items;
    template <class Archive>
    void Serialize(Archive& ar) {
        ar(flag, small, big, ratio, precise, kind, text, items);
    }
};

// A valid envelope around hand-made payload bytes.
template <class... Ts>
std::vector<std::uint8_t> FileOf(const Ts&... values) {
    OutputArchive archive;
    archive(values...);
    return SaveEnvelope::Wrap(archive.Bytes());
}
} // namespace

TEST(Serializer, ReadsBackEveryKindOfValue) {
    Sample s;
    s.flag = true;
    s.small = -123456;
    s.big = 0xFEDCBA9876543210ull;
    s.ratio = 0.8f;
    s.precise = 1.0 / 3.0;
    s.kind = Kind::B;
    // The length is given because the text holds a NUL: 4 + 1 + 4 = 9 characters. Built from the
    // literal alone, the string would end at "with" and the test would lose its point.
    s.text = std::string("with\0zero", 9);
    // The null in the middle shows that an absent element keeps its place, so the entry after it
    // is still read at index 2.
    s.items = {std::make_shared<Inner>(Inner{"first", 42}), nullptr, std::make_shared<Inner>(Inner{"", -1})};

    Sample back;
    std::string error;
    ASSERT_TRUE(Serializer::FromBytes(Serializer::ToBytes(s), back, error)) << error;
    EXPECT_TRUE(back.flag);
    EXPECT_EQ(back.small, -123456);
    EXPECT_EQ(back.big, 0xFEDCBA9876543210ull);
    EXPECT_EQ(back.ratio, 0.8f);
    EXPECT_EQ(back.precise, 1.0 / 3.0);
    EXPECT_EQ(back.kind, Kind::B);
    EXPECT_EQ(back.text, s.text);
    ASSERT_EQ(back.items.size(), 3u);
    EXPECT_EQ(back.items[0]->name, "first");
    EXPECT_EQ(back.items[0]->count, 42);
    EXPECT_EQ(back.items[1], nullptr);
    EXPECT_EQ(back.items[2]->count, -1);
}

TEST(Serializer, WritesLittleEndianWhateverTheMachine) {
    const std::vector<std::uint8_t> file = FileOf(std::int32_t(0x01020304));
    // The archive's endianness flag, then the number low byte first.
    const std::vector<std::uint8_t> payload(file.begin() + SaveEnvelope::HeaderSize, file.end());
    EXPECT_EQ(payload, (std::vector<std::uint8_t>{1, 4, 3, 2, 1}));
}

struct BadPayload {
    const char* name;
    std::vector<std::uint8_t> file;
};

// GoogleTest picks this overload up when it prints a parameter, so a failing case shows its name
// instead of a dump of the file's bytes.
void PrintTo(const BadPayload& b, std::ostream* os) {
    *os << b.name;
}

class SerializerRejects : public ::testing::TestWithParam<BadPayload> {};

TEST_P(SerializerRejects, WithoutTouchingTheTarget) {
    // The target starts with values found in none of the files. ShortData and LeftoverBytes both
    // hold a readable name, so a reader that filled the target as it went would leave "name" here.
    Inner target{"kept", 5};
    std::string error;
    EXPECT_FALSE(Serializer::FromBytes(GetParam().file, target, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(target.name, "kept");
    EXPECT_EQ(target.count, 5);
}

// Read as an Inner, ShortData ends before the eight bytes of count, LeftoverBytes has four bytes
// to spare after it, and EmptyPayload lacks even the endianness flag.
INSTANTIATE_TEST_SUITE_P(
    Cases, SerializerRejects,
    ::testing::Values(
        // A checksum-valid file whose string claims more bytes than there are: refused, not allocated.
        BadPayload{"HugeCount", FileOf(std::uint64_t(1) << 60)},
        BadPayload{"ShortData", FileOf(std::string("name"))},
        BadPayload{"LeftoverBytes", FileOf(std::string("name"), std::int64_t(1), std::int32_t(9))},
        BadPayload{"EmptyPayload", SaveEnvelope::Wrap({})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Serializer, RejectsAFlagThatIsNeitherZeroNorOne) {
    bool flag = false;
    // The leading 1 is the archive's endianness flag; the 7 is the byte read as the bool.
    std::vector<std::uint8_t> payload = {1, 7};
    std::string error;
    EXPECT_FALSE(Serializer::FromBytes(SaveEnvelope::Wrap(payload), flag, error));
    EXPECT_NE(error.find("not 0 or 1"), std::string::npos) << error;
}

TEST(Serializer, RefusesListsAndPayloadsNoSaveHolds) {
    // 64 KiB of absent records: a correct envelope, but more list entries than any model keeps.
    std::vector<std::shared_ptr<Inner>> list;
    std::string error;
    EXPECT_FALSE(Serializer::FromBytes(FileOf(std::vector<std::shared_ptr<Inner>>(65536)), list, error));
    EXPECT_EQ(error, "unreadable data: a list of 65536 elements, more than the 4096 allowed");
    // One byte over the limit of 1048576, the smallest payload that is too large.
    std::vector<std::uint8_t> large(SaveEnvelope::MaxPayloadSize + 1, 0);
    EXPECT_FALSE(Serializer::FromBytes(SaveEnvelope::Wrap(large), list, error));
    EXPECT_EQ(error, "a payload of 1048577 bytes, larger than any save file's");
}
