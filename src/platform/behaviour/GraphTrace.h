#pragma once
// Tracing of running graphs (the sim runner's --trace-graphs): each node that ends and each state
// change becomes one line "frame F graph FILE node NAME STATUS" or "frame F graph FILE state A -> B".
// Nothing is formatted while no listener is set.
#include <functional>
#include <string_view>

class GraphTrace {
public:
    using Listener = std::function<void(std::string_view line)>;
    static void SetListener(Listener listener);
    static bool Enabled();
    static void Write(std::string_view line);
};
