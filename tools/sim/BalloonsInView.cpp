/*
 * Samples the number of visible balloons as frames end, keeps every count, and sorts a copy at the
 * end of the run to read the percentiles from it.
 */
#include "BalloonsInView.h"

#include <algorithm>
#include <cmath>

#include "JsonWriter.h"
#include "ScreenBoxes.h"
#include "balloons/Balloon.h"
#include "platform/base/Time.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"

void BalloonsInView::AfterFrame(HeadlessRuntime&) {
    // The small margin keeps a sum of frame times that falls just short of a whole second from
    // delaying the sample by a frame.
    if (Time::GameTimeAsDouble() + 1e-9 < _nextSample) return;
    // Advances from the planned time, not the current one, so late frames do not make the schedule
    // drift.
    _nextSample += 1;
    _samples.push_back(Count());
}

int BalloonsInView::Count() {
    const Camera* camera = Camera::Main();
    if (!camera) return 0;
    std::vector<Balloon*> balloons;
    Engine::Current().FindObjectsOfType(balloons);
    return int(std::count_if(balloons.begin(), balloons.end(), [&](const Balloon* b) {
        return DrawnBoxInView(b->GetTransform(), *camera).has_value();
    }));
}

void BalloonsInView::WriteSummary(JsonWriter& json) {
    json.Key("balloonsInView");
    if (_samples.empty()) {
        json.Null();
        return;
    }
    std::vector<int> sorted = _samples;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank: at least 90% of the counts are at or above the 10th percentile.
    auto rank = [&](double p) {
        // With 25 counts p10 takes index ceil(2.5) - 1 = 2, the third smallest; with 4 the median
        // takes index 1, the lower middle one.
        return sorted[std::size_t(std::max(std::ceil(p * double(sorted.size())) - 1, 0.0))];
    };
    json.BeginObject();
    json.Key("min").Value(sorted.front()).Key("p10").Value(rank(0.1)).Key("median").Value(rank(0.5));
    json.EndObject();
}
