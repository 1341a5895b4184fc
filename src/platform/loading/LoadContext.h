#pragma once
// State shared while one data file is read: the first error and the references left to resolve.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class SceneObject;

class LoadContext {
public:
    explicit LoadContext(std::string file) : _file(std::move(file)) {}

    const std::string& File() const { return _file; }
    // Records the first error as "file:line: message"; always returns false.
    bool Fail(int line, std::string_view message);
    bool Failed() const { return !_error.empty(); }
    const std::string& Error() const { return _error; }

    // The object whose component is being read; relative references start here.
    SceneObject* currentObject = nullptr;

    // References resolve once the whole file has been built.
    void Defer(std::function<bool(LoadContext&)> resolve) { _deferred.push_back(std::move(resolve)); }
    bool ResolveDeferred();

    // "#id", "/Root/Child", "./Child" or "../Sibling" (from `from`), "@templates/Name.xml" (a template).
    SceneObject* ResolveObject(std::string_view path, SceneObject* from) const;

    void AddRoot(SceneObject* root) { _roots.push_back(root); }
    void AddId(std::string id, SceneObject* object) { _ids[std::move(id)] = object; }
    bool HasId(const std::string& id) const { return _ids.count(id) != 0; }
    const std::vector<SceneObject*>& Roots() const { return _roots; }

private:
    std::string _file;
    std::string _error;
    std::vector<std::function<bool(LoadContext&)>> _deferred;
    std::vector<SceneObject*> _roots;
    std::unordered_map<std::string, SceneObject*> _ids;
};
