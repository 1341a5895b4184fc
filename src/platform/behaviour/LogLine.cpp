/*
 * Checks the parameters while the graph binds, then writes one line and succeeds at once, so the
 * task never stays running.
 */
#include "platform/behaviour/LogLine.h"

#include "platform/base/Log.h"
#include "platform/loading/TypeRegistry.h"

void LogLine::Reflect(TypeBuilder<LogLine>& t) {
    t.Field("message", &LogLine::message).Field("level", &LogLine::level).Field("value", &LogLine::value);
}

bool LogLine::OnBind(ParameterBinder& binder) {
    if (level != "info" && level != "warning" && level != "error")
        return binder.Fail(Line(), "level of Log must be info, warning or error, got '" + level + "'");
    return binder.BindVariable(value, "value of Log", true, Line());
}

NodeStatus LogLine::OnExecute() {
    std::string line = message.Get();
    if (value.IsBound()) line += ": " + value.Value().ToString(value.Type());
    // OnBind has rejected other levels, so the last branch means "info". Message "hp" with a bound
    // value printed as 3 logs "hp: 3".
    Log::Write(level == "error"     ? LogLevel::Error
               : level == "warning" ? LogLevel::Warning
                                    : LogLevel::Info,
               line);
    return NodeStatus::SUCCESS;
}
