// libFuzzer target: the bytes of a save file, as the game reads them. Every input is tried as a
// whole file and again inside a correct envelope, so the payload parser and the range checks are
// reached past the checksum. A model that loads must save and load back unchanged.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "data/PlayerData.h"
#include "data/SettingModel.h"
#include "platform/serialize/SaveEnvelope.h"

namespace {
template <class T>
void Try(std::span<const std::uint8_t> bytes) {
    std::shared_ptr<T> model = T::Load(bytes);
    if (!model) return;
    const std::vector<std::uint8_t> saved = T::Save(*model);
    std::shared_ptr<T> again = T::Load(saved);
    if (!again || T::Save(*again) != saved) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    Try<PlayerData>(bytes);
    Try<SettingModel>(bytes);
    const std::vector<std::uint8_t> wrapped = SaveEnvelope::Wrap(bytes);
    Try<PlayerData>(wrapped);
    Try<SettingModel>(wrapped);
    return 0;
}
