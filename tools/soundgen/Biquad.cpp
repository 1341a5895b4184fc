/*
 * Computes a filter's coefficients from its kind, cutoff and q, then runs samples through them one
 * at a time. SetCutoff changes only the coefficients, and Process only the last two inputs and
 * outputs.
 */
#include "Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

Biquad::Biquad(Kind kind, float sampleRate, float cutoffHz, float q)
    : _kind(kind), _sampleRate(sampleRate), _q(q) {
    SetCutoff(cutoffHz);
}

void Biquad::SetCutoff(float cutoffHz) {
    // The cutoff is held between 10 Hz and 0.45 of the sample rate, 19845 Hz at 44100, which keeps
    // w below pi.
    float w = 2 * std::numbers::pi_v<float> * std::clamp(cutoffHz, 10.0f, _sampleRate * 0.45f) / _sampleRate;
    float cosW = std::cos(w);
    float alpha = std::sin(w) / (2 * _q);
    float a0 = 1 + alpha;
    switch (_kind) {
    case Kind::LOW_PASS:
        _b0 = (1 - cosW) / 2;
        _b1 = 1 - cosW;
        _b2 = (1 - cosW) / 2;
        break;
    case Kind::HIGH_PASS:
        _b0 = (1 + cosW) / 2;
        _b1 = -(1 + cosW);
        _b2 = (1 + cosW) / 2;
        break;
    case Kind::BAND_PASS: // peak gain 1 at the centre
        _b0 = alpha;
        _b1 = 0;
        _b2 = -alpha;
        break;
    }
    _b0 /= a0;
    _b1 /= a0;
    _b2 /= a0;
    _a1 = -2 * cosW / a0;
    _a2 = (1 - alpha) / a0;
}

float Biquad::Process(float input) {
    float output = _b0 * input + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
    // Older values move first, or _x2 and _y2 would get the newest sample.
    _x2 = _x1;
    _x1 = input;
    _y2 = _y1;
    _y1 = output;
    return output;
}
