#pragma once
// Shared pieces of the behaviour runtime's tests: a relay-like component with an enum event, a
// counter with methods to call, a Probe action that runs for a set number of ticks and records its
// life, and a fixture that writes graph files into a temporary assets folder.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Event.h"
#include "platform/behaviour/Blackboard.h"
#include "platform/behaviour/GraphBuilder.h"
#include "platform/behaviour/GraphOwner.h"
#include "platform/behaviour/GraphTask.h"
#include "platform/behaviour/Parameter.h"
#include "platform/behaviour/TaskTypes.h"
#include "platform/loading/Resources.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "support/SimulationFixture.h"

enum class TestRequest { OPEN = 0, CLOSE = 1, SETTINGS = 2 };

class TestRelay : public Component {
public:
    Event<TestRequest> Request;
    void Relay(TestRequest r) { Request.Raise(r); }
    static void Reflect(TypeBuilder<TestRelay>& t) { t.Event("Request", &TestRelay::Request); }
};

class TestCounter : public Component {
public:
    int count = 0;
    int added = 0;
    void Bump() { ++count; }
    void Add(int n) { added += n; }
    static void Reflect(TypeBuilder<TestCounter>& t) {
        t.Field("count", &TestCounter::count)
            .Method("Bump", &TestCounter::Bump)
            .Method("Add", &TestCounter::Add);
    }
};

inline std::vector<std::string>& ProbeLog() {
    static std::vector<std::string> log;
    return log;
}

// Runs `ticks` ticks after its start (0: ends within its start), then answers `result`.
class Probe final : public ActionTask {
public:
    std::string name = "p";
    std::string result = "SUCCESS";
    int ticks = 0;
    NodeStatus OnExecute() override {
        ProbeLog().push_back(name + ":start");
        _left = ticks;
        return Next();
    }
    NodeStatus OnUpdate() override { return Next(); }
    void OnStop() override { ProbeLog().push_back(name + ":stop"); }
    static void Reflect(TypeBuilder<Probe>& t) {
        t.Field("id", &Probe::name).Field("result", &Probe::result).Field("ticks", &Probe::ticks);
    }

private:
    NodeStatus Next() {
        if (_left-- > 0) return NodeStatus::RUNNING;
        ProbeLog().push_back(name + ":" + result);
        return result == "SUCCESS" ? NodeStatus::SUCCESS : NodeStatus::FAILURE;
    }
    int _left = 0;
};

class GraphTest : public SimulationTest {
protected:
    void SetUp() override {
        SimulationTest::SetUp();
        TypeRegistry& types = TypeRegistry::Global();
        types.Enum<TestRequest>("TestRequest", {{"OPEN", TestRequest::OPEN},
                                                {"CLOSE", TestRequest::CLOSE},
                                                {"SETTINGS", TestRequest::SETTINGS}});
        types.Component<TestRelay>("TestRelay");
        types.Component<TestCounter>("TestCounter");
        TaskTypes::Register<Probe>(types, "Probe");
        ProbeLog().clear();
        _assets = DataDir() + "/assets";
        std::filesystem::create_directories(_assets + "/graphs");
        _roots = Resources::Roots();
        std::vector<std::string> roots = _roots;
        roots.insert(roots.begin(), _assets);
        Resources::SetRoots(roots);
    }
    void TearDown() override {
        Resources::SetRoots(_roots);
        SimulationTest::TearDown();
    }
    // Writes assets/graphs/<name>.xml; returns its resource path.
    std::string WriteGraph(const std::string& name, const std::string& text) {
        std::ofstream(_assets + "/graphs/" + name + ".xml") << text;
        return "graphs/" + name + ".xml";
    }
    // A graph built from text for an agent with a blackboard, ticked by hand (see TickGraph).
    std::unique_ptr<Graph> Build(const std::string& text, std::string* error = nullptr) {
        Board();
        std::string e;
        auto graph = GraphBuilder::FromText(text, "test.xml", {nullptr, _board, _agent}, e);
        if (error) *error = e;
        EXPECT_TRUE(graph || error) << e;
        return graph;
    }
    static NodeStatus TickGraph(Graph& graph, float dt = 0.1f) {
        GraphContext& c = graph.Context();
        c.deltaTime = dt;
        c.time += dt;
        ++c.ticks;
        return graph.Tick();
    }
    // The hand-ticked graphs' agent and its blackboard.
    Blackboard& Board() {
        if (!_agent) {
            _agent = CreateSceneObject("Agent");
            _board = _agent->AddComponent<Blackboard>();
        }
        return *_board;
    }

    SceneObject* _agent = nullptr;
    Blackboard* _board = nullptr;

private:
    std::string _assets;
    std::vector<std::string> _roots;
};
