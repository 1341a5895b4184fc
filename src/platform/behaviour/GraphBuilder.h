#pragma once
// Loads a graph file (assets/graphs/*.xml) and builds it for one owner, binding task parameters to
// the owner's blackboard. Any fault of the file (malformed XML, an unknown node kind, task class or
// parameter, a bad constant, a binding to a missing or mistyped variable, a transition to an unknown
// state) gives null and one error "file:line: what is wrong".
#include <memory>
#include <string>

#include "platform/behaviour/Graph.h"

class Blackboard;
class GraphOwner;
class SceneObject;

class GraphBuilder {
public:
    struct Target {
        GraphOwner* owner = nullptr;
        Blackboard* blackboard = nullptr;
        SceneObject* agent = nullptr;
    };
    // `path` is a resource path ("graphs/sun.xml").
    static std::unique_ptr<Graph> Load(const std::string& path, const Target& target, std::string& error);
    // The same from the file's text; `file` names it in errors.
    static std::unique_ptr<Graph> FromText(const std::string& text, const std::string& file,
                                           const Target& target, std::string& error);
};
