#pragma once
// A second-order filter section (the audio cookbook's low-pass, high-pass and band-pass forms). The
// cutoff may be moved between samples; the state is kept, so sweeps stay smooth.
class Biquad {
public:
    enum class Kind { LOW_PASS, HIGH_PASS, BAND_PASS };

    Biquad(Kind kind, float sampleRate, float cutoffHz, float q = 0.7071f);
    void SetCutoff(float cutoffHz);
    float Process(float input);

private:
    Kind _kind;
    float _sampleRate;
    float _q;
    float _b0 = 0, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
    float _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};
