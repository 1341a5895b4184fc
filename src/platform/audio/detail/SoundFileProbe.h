#pragma once
// Checks that bytes hold a WAV or an Ogg Vorbis file and measures its length, without a sound
// device (the silent mixer needs the length; both mixers refuse the same files).
#include <cstdint>
#include <string>
#include <vector>

namespace detail {
// False with `error` saying what is wrong.
bool ProbeSoundFile(const std::vector<std::uint8_t>& bytes, float& seconds, std::string& error);
} // namespace detail
