/*
 * Checks the checksum and the envelope around save data: wrapping adds a header, and unwrapping
 * returns the payload or refuses with a reason. The parameterised test damages a good envelope in
 * one way per case and looks for the matching words in the error, so the wording of those errors
 * is part of what is tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/serialize/Crc32.h"
#include "platform/serialize/SaveEnvelope.h"

namespace {
std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}
} // namespace

TEST(Crc32, MatchesTheStandardCheckValue) {
    EXPECT_EQ(Crc32(Bytes("123456789")), 0xCBF43926u);
    // With no bytes, the initial and the final inversion cancel out, which leaves 0.
    EXPECT_EQ(Crc32({}), 0u);
}

TEST(SaveEnvelope, UnwrapGivesBackThePayload) {
    const std::vector<std::uint8_t> payload = Bytes("some payload");
    const std::vector<std::uint8_t> file = SaveEnvelope::Wrap(payload);
    ASSERT_EQ(file.size(), SaveEnvelope::HeaderSize + payload.size());
    std::span<const std::uint8_t> out;
    std::string error;
    ASSERT_TRUE(SaveEnvelope::Unwrap(file, out, error)) << error;
    // The span owns no bytes, so it is copied for the comparison while the data it was taken from
    // is still alive.
    EXPECT_EQ(std::vector<std::uint8_t>(out.begin(), out.end()), payload);
}

// One way to spoil an envelope. `apply` is a plain function pointer, so the lambdas given for it
// must not capture anything; `reason` is only a part of the expected error.
struct Damage {
    const char* name;
    void (*apply)(std::vector<std::uint8_t>&);
    const char* reason;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

class SaveEnvelopeDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(SaveEnvelopeDamage, IsRejectedWithItsReason) {
    std::vector<std::uint8_t> file = SaveEnvelope::Wrap(Bytes("payload of a save file"));
    GetParam().apply(file);
    std::span<const std::uint8_t> out;
    std::string error;
    EXPECT_FALSE(SaveEnvelope::Unwrap(file, out, error));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// The length must match exactly: three bytes fewer and one byte more are both refused. The edits
// at offsets 0, 4 and 12 hit the magic, the version and the checksum, so moving header fields
// means changing these cases. The names become part of the test names and must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveEnvelopeDamage,
    ::testing::Values(Damage{"Empty", [](auto& f) { f.clear(); }, "too short"},
                      Damage{"HeaderCut", [](auto& f) { f.resize(10); }, "too short"},
                      Damage{"Truncated", [](auto& f) { f.resize(f.size() - 3); }, "payload bytes"},
                      Damage{"Extended", [](auto& f) { f.push_back(0); }, "payload bytes"},
                      Damage{"ForeignMagic", [](auto& f) { f[0] = 'X'; }, "not a save file"},
                      Damage{"NewerVersion", [](auto& f) { f[4] = 2; }, "format version 2"},
                      Damage{"FlippedPayloadBit", [](auto& f) { f.back() ^= 0x10; }, "checksum"},
                      Damage{"FlippedChecksum", [](auto& f) { f[12] ^= 1; }, "checksum"}),
    [](const auto& info) { return std::string(info.param.name); });
