#pragma once
// How full the sky looks: once a second of game time after the first 15 s, counts the balloons whose
// pictures' boxes reach onto the screen; the summary's "balloonsInView" gives the least, the 10th percentile
// and the median of those counts (null before the first count).
#include <vector>

#include "SimExtension.h"

class BalloonsInView final : public SimExtension {
public:
    void AfterFrame(HeadlessRuntime& runtime) override;
    void WriteSummary(JsonWriter& json) override;

private:
    static int Count();

    double _nextSample = 16;
    std::vector<int> _samples;
};
