#pragma once
// Action: writes `message` to the log at `level` ("info", "warning" or "error"), followed by ": " and
// the value of the variable bound to `value` when one is.
#include <string>

#include "platform/behaviour/GraphTask.h"
#include "platform/behaviour/Parameter.h"

template <class T>
class TypeBuilder;

class LogLine final : public ActionTask {
public:
    Param<std::string> message;
    std::string level = "info";
    DynamicParam value;

    bool OnBind(ParameterBinder& binder) override;
    NodeStatus OnExecute() override;
    static void Reflect(TypeBuilder<LogLine>& t);
};
