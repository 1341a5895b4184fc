#pragma once
// Writes samples in [-1, 1] as a 16-bit mono PCM WAV file.
#include <string>
#include <vector>

// False (with the reason in `error`) when the file cannot be written.
bool WriteWav(const std::string& path, const std::vector<float>& samples, int sampleRate, std::string& error);
