/*
 * Hands trace lines to a single listener shared by the whole process, and formats the lines for
 * ended nodes and state changes. The context's trace methods test for a listener before building
 * any string, so tracing costs little when off.
 */
#include "platform/behaviour/GraphTrace.h"

#include <string>

#include "platform/base/Time.h"
#include "platform/behaviour/GraphContext.h"

namespace {
// The function-local static is built on first use, so initialisation order across files does not
// matter.
GraphTrace::Listener& Current() {
    static GraphTrace::Listener listener;
    return listener;
}
} // namespace

void GraphTrace::SetListener(Listener listener) {
    Current() = std::move(listener);
}

bool GraphTrace::Enabled() {
    // An empty std::function converts to false, so setting an empty listener turns tracing off.
    return bool(Current());
}

void GraphTrace::Write(std::string_view line) {
    if (Current()) Current()(line);
}

const char* NodeStatusName(NodeStatus status) {
    switch (status) {
    case NodeStatus::RUNNING:
        return "RUNNING";
    case NodeStatus::SUCCESS:
        return "SUCCESS";
    case NodeStatus::FAILURE:
        return "FAILURE";
    case NodeStatus::HALTED:
        return "HALTED";
    }
    return "?";
}

void GraphContext::TraceNode(std::string_view node, NodeStatus status) const {
    if (!GraphTrace::Enabled()) return;
    GraphTrace::Write("frame " + std::to_string(Time::FrameCount()) + " graph " + file + " node " +
                      std::string(node) + " " + NodeStatusName(status));
}

void GraphContext::TraceState(std::string_view from, std::string_view to) const {
    if (!GraphTrace::Enabled()) return;
    // In frame 12, file "a.xml" with an empty from and to "idle" gives "frame 12 graph a.xml state
    // (start) -> idle".
    GraphTrace::Write("frame " + std::to_string(Time::FrameCount()) + " graph " + file + " state " +
                      std::string(from.empty() ? "(start)" : from) + " -> " + std::string(to));
}
