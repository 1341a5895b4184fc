#pragma once
// The master volume of all sound output, from 0 (silent) to 1 (full); it holds for the whole run,
// across scenes and sound devices.
class AudioListener {
public:
    // Clamped to 0..1; a value that is not a number is refused with a warning.
    static void SetVolume(float volume);
    static float Volume() { return _volume; }

private:
    static inline float _volume = 1;
};
