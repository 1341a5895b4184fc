#pragma once
// Action: runs for `seconds` of graph time, or for a time drawn from [seconds, maxSeconds] when
// maxSeconds is above seconds; on unscaled time when `unscaled`, whatever the graph's time.
#include "platform/behaviour/GraphTask.h"
#include "platform/behaviour/Parameter.h"

template <class T>
class TypeBuilder;

class Wait final : public ActionTask {
public:
    Param<float> seconds{1.f};
    Param<float> maxSeconds{0.f};
    bool unscaled = false;

    NodeStatus OnExecute() override;
    NodeStatus OnUpdate() override;
    static void Reflect(TypeBuilder<Wait>& t);

private:
    float _duration = 0;
    float _elapsed = 0;
};
