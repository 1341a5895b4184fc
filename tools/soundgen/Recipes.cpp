#include "Recipes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "Biquad.h"
#include "Noise.h"

namespace {
constexpr float Pi = std::numbers::pi_v<float>;
constexpr float Rate = float(SampleRate);

std::vector<float> Silence(float seconds) {
    return std::vector<float>(std::size_t(seconds * Rate), 0.0f);
}

float Decay(float t, float seconds) {
    return std::exp(-t / seconds);
}

// Raised-cosine ramp from 0 at t = 0 to 1 at t = `seconds`.
float Ramp(float t, float seconds) {
    return t >= seconds ? 1.0f : 0.5f - 0.5f * std::cos(Pi * t / seconds);
}

// Fades both ends so no sound starts or stops with a click, then scales the peak to `peakDb` dBFS.
std::vector<float> Finish(std::vector<float> samples, float peakDb, float fadeIn, float fadeOut) {
    const std::size_t n = samples.size();
    for (std::size_t i = 0; i < n; ++i) {
        float fromStart = float(i) / Rate;
        float toEnd = float(n - 1 - i) / Rate;
        samples[i] *= Ramp(fromStart, fadeIn) * Ramp(toEnd, fadeOut);
    }
    float peak = 0;
    for (float s : samples)
        peak = std::max(peak, std::abs(s));
    if (peak > 0) {
        float gain = std::pow(10.0f, peakDb / 20) / peak;
        for (float& s : samples)
            s *= gain;
    }
    return samples;
}

// A short bright pop: a snap of high noise, a falling "pock" and a little body underneath.
std::vector<float> Pop() {
    auto out = Silence(0.28f);
    Noise noise(0x5EED0001);
    Biquad snap(Biquad::Kind::HIGH_PASS, Rate, 1800);
    Biquad air(Biquad::Kind::BAND_PASS, Rate, 2500, 0.6f);
    float pockPhase = 0, bodyPhase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = float(i) / Rate;
        float n = noise.Next();
        float pockHz = 500 + 1100 * Decay(t, 0.012f);
        pockPhase += 2 * Pi * pockHz / Rate;
        bodyPhase += 2 * Pi * (130 + 90 * Decay(t, 0.02f)) / Rate;
        out[i] = 0.9f * snap.Process(n) * Decay(t, 0.008f) + 0.6f * std::sin(pockPhase) * Decay(t, 0.03f) +
                 0.35f * std::sin(bodyPhase) * Decay(t, 0.045f) + 0.25f * air.Process(n) * Decay(t, 0.07f);
    }
    return Finish(std::move(out), -3, 0.0008f, 0.03f);
}

// A soft, rounded explosion: a low thump and a rumble whose brightness closes quickly, with a few
// muffled crackles; nothing sharp, the game stays calm.
std::vector<float> Explosion() {
    auto out = Silence(1.6f);
    Noise noise(0x5EED0002);
    Biquad rumble(Biquad::Kind::LOW_PASS, Rate, 1500, 0.8f);
    Biquad rumble2(Biquad::Kind::LOW_PASS, Rate, 1500, 0.7f);
    Biquad crackleTone(Biquad::Kind::BAND_PASS, Rate, 1400, 1.2f);
    Biquad crackleMuffle(Biquad::Kind::LOW_PASS, Rate, 2500);
    Biquad crackleAttack(Biquad::Kind::LOW_PASS, Rate, 300);
    float thumpPhase = 0;
    float crackle = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = float(i) / Rate;
        float cutoff = 180 + 1600 * Decay(t, 0.12f);
        rumble.SetCutoff(cutoff);
        rumble2.SetCutoff(cutoff);
        float body = rumble2.Process(rumble.Process(noise.Next())) * Ramp(t, 0.012f) * Decay(t, 0.42f);
        thumpPhase += 2 * Pi * (38 + 50 * Decay(t, 0.08f)) / Rate;
        float thump = std::sin(thumpPhase) * Ramp(t, 0.006f) * Decay(t, 0.2f);
        // Sparse embers in the first moments, each with a soft onset so none of them clicks.
        if (noise.Next() > 1 - 0.0016f * Decay(t, 0.22f)) crackle = 1;
        crackle *= 0.997f;
        float ember = crackleAttack.Process(crackle) * noise.Next();
        float crackles = crackleMuffle.Process(crackleTone.Process(ember));
        out[i] = 1.6f * body + 0.9f * thump + 0.7f * crackles;
    }
    return Finish(std::move(out), -3, 0.004f, 0.25f);
}

// A gentle rubbery boing: a round tone whose pitch wobbles and settles, over a soft thunk.
std::vector<float> Bounce() {
    auto out = Silence(0.55f);
    Noise noise(0x5EED0003);
    Biquad thunk(Biquad::Kind::LOW_PASS, Rate, 600);
    float phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = float(i) / Rate;
        float wobble = 0.28f * Decay(t, 0.14f) * std::sin(2 * Pi * 11 * t);
        float hz = 190 * (1 + 0.25f * Decay(t, 0.05f)) * (1 + wobble);
        phase += 2 * Pi * hz / Rate;
        float tone = std::sin(phase) + 0.3f * std::sin(2 * phase) + 0.12f * std::sin(3 * phase);
        out[i] = 0.8f * tone * Ramp(t, 0.004f) * Decay(t, 0.15f) +
                 1.2f * thunk.Process(noise.Next()) * Decay(t, 0.015f);
    }
    return Finish(std::move(out), -6, 0.002f, 0.08f);
}

// Air hissing out of a balloon's neck for about a second: fluttering band noise with a faint squeal.
std::vector<float> Leak() {
    auto out = Silence(1.05f);
    Noise noise(0x5EED0004);
    Biquad hiss(Biquad::Kind::BAND_PASS, Rate, 4200, 0.9f);
    Biquad hush(Biquad::Kind::BAND_PASS, Rate, 1300, 0.7f);
    Biquad flutterSmooth(Biquad::Kind::LOW_PASS, Rate, 18);
    Biquad soften(Biquad::Kind::LOW_PASS, Rate, 7000);
    float squealPhase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = float(i) / Rate;
        float n = noise.Next();
        float flutter = 1 + 0.35f * std::sin(2 * Pi * 13 * t) + 2.5f * flutterSmooth.Process(noise.Next());
        squealPhase += 2 * Pi * (880 + 60 * std::sin(2 * Pi * 5 * t) - 140 * t) / Rate;
        float fullness = 1 - 0.45f * t;
        out[i] = fullness * flutter * soften.Process(hiss.Process(n) + 0.6f * hush.Process(n)) +
                 0.06f * std::sin(squealPhase) * fullness * Ramp(t, 0.1f);
    }
    return Finish(std::move(out), -6, 0.04f, 0.25f);
}

// The rare funny leak: a buzzy balloon-neck squeal that rises and wobbles, ending in a little puff.
std::vector<float> LeakSqueal() {
    auto out = Silence(1.35f);
    Noise noise(0x5EED0005);
    Biquad soften(Biquad::Kind::LOW_PASS, Rate, 3200, 0.8f);
    Biquad puffTone(Biquad::Kind::BAND_PASS, Rate, 2200, 0.7f);
    Biquad jitterSmooth(Biquad::Kind::LOW_PASS, Rate, 25);
    float phase = 0;
    const float buzzEnd = 1.12f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = float(i) / Rate;
        float rise = std::min(t / buzzEnd, 1.0f);
        float hz = 240 * std::pow(3.6f, rise) * (1 + 0.06f * std::sin(2 * Pi * 17 * t)) *
                   (1 + 4 * jitterSmooth.Process(noise.Next()) * 0.05f);
        phase += 2 * Pi * hz / Rate;
        float buzz = 0;
        int harmonics = std::min(24, int(9000 / hz));
        for (int k = 1; k <= harmonics; ++k)
            buzz += std::sin(float(k) * phase) / float(k) * (k % 2 ? 1.0f : 0.55f);
        float flap = 0.75f + 0.25f * std::sin(2 * Pi * 23 * t);
        float buzzLevel = Ramp(t, 0.03f) * (t < buzzEnd ? 1.0f : Decay(t - buzzEnd, 0.02f));
        float puff =
            t > buzzEnd - 0.02f ? Decay(t - buzzEnd + 0.02f, 0.07f) * Ramp(t - buzzEnd + 0.02f, 0.01f) : 0;
        out[i] = soften.Process(buzz * flap * buzzLevel) + 0.9f * puffTone.Process(noise.Next()) * puff;
    }
    return Finish(std::move(out), -10, 0.01f, 0.06f);
}

// A soft level-up chime: three bell-like notes rising a major triad (C6, E6, G6), each a sine with a
// quiet octave that rings out; gentle, well below the pop's loudness.
std::vector<float> LevelUp() {
    auto out = Silence(1.3f);
    constexpr std::array<float, 3> Notes{1046.5f, 1318.5f, 1568.0f};
    constexpr float Gap = 0.11f;
    for (std::size_t note = 0; note < Notes.size(); ++note) {
        const float start = Gap * float(note);
        float phase = 0;
        for (std::size_t i = std::size_t(start * Rate); i < out.size(); ++i) {
            float t = float(i) / Rate - start;
            phase += 2 * Pi * Notes[note] / Rate;
            float ring = Ramp(t, 0.006f) * Decay(t, 0.32f);
            out[i] += (std::sin(phase) + 0.18f * std::sin(2 * phase)) * ring;
        }
    }
    return Finish(std::move(out), -12, 0.002f, 0.3f);
}

const std::array<Recipe, 6> AllRecipes{{
    {"pop.wav", Pop},
    {"explosion.wav", Explosion},
    {"bounce.wav", Bounce},
    {"leak1.wav", Leak},
    {"leak2.wav", LeakSqueal},
    {"levelup.wav", LevelUp},
}};
} // namespace

std::span<const Recipe> Recipes() {
    return AllRecipes;
}
