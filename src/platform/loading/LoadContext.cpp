/*
 * Keeps the first error of a load, runs the reference steps put off until the file is built, and
 * turns path text into objects. Roots and ids must be added before ResolveDeferred, as lookups see
 * only what is there.
 */
#include "platform/loading/LoadContext.h"

#include "platform/loading/Resources.h"
#include "platform/scene/SceneObject.h"

bool LoadContext::Fail(int line, std::string_view message) {
    if (_error.empty()) _error = _file + ":" + std::to_string(line) + ": " + std::string(message);
    return false;
}

bool LoadContext::ResolveDeferred() {
    // Resolving may load templates, which never add to this list.
    for (std::size_t i = 0; i < _deferred.size() && !Failed(); ++i)
        if (!_deferred[i](*this)) break;
    _deferred.clear();
    // Success is judged by the recorded error, so a step that returns false must also call Fail.
    return !Failed();
}

SceneObject* LoadContext::ResolveObject(std::string_view path, SceneObject* from) const {
    if (path.empty()) return nullptr;
    if (path[0] == '#') {
        auto it = _ids.find(std::string(path.substr(1)));
        return it == _ids.end() ? nullptr : it->second;
    }
    if (path[0] == '@') return Resources::LoadTemplate(path.substr(1));
    if (path[0] == '/') {
        std::string_view rest = path.substr(1);
        std::size_t slash = rest.find('/');
        std::string_view rootName = rest.substr(0, slash);
        // The first root of that name decides: '/Root/Child' finds Root, then looks up Child from
        // its transform.
        for (SceneObject* root : _roots)
            if (root->GetName() == rootName) {
                if (slash == std::string_view::npos) return root;
                Transform* t = root->GetTransform().Find(rest.substr(slash + 1));
                return t ? &t->GetSceneObject() : nullptr;
            }
        return nullptr;
    }
    if (!from) return nullptr;
    Transform* t = from->GetTransform().Find(path);
    return t ? &t->GetSceneObject() : nullptr;
}
