#pragma once
// The sim runner's graph options. `--trace-graphs` prints every state change and every node that
// ends in the running graphs ("frame F graph FILE node NAME STATUS", "frame F graph FILE state A ->
// B"); `--graph PATH` runs one more graph, on an object of its own added to the loaded scene.
#include <string>

#include "SimExtension.h"

class GraphOptions final : public SimExtension {
public:
    bool ParseOption(const std::vector<std::string>& args, std::size_t& i, std::string& error) override;
    std::string Usage() const override { return "[--trace-graphs] [--graph GRAPH-PATH]"; }
    void BeforeSceneLoad(HeadlessRuntime&) override;
    void OnSceneLoaded(HeadlessRuntime&) override;
    bool AfterRun() override;

private:
    bool _trace = false;
    std::string _graph;
};
