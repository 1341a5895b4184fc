#pragma once
// Resources by path relative to assets/ (and the build's generated assets): raw bytes, typed assets
// through registered loaders (sprites, clips, ...), config records read from XML, and object
// templates. Loaded once and cached. Paths may leave out ".xml"; "config/" is searched as well.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

class SceneObject;

class Resources {
public:
    using Loader = std::function<std::shared_ptr<void>(const std::string& file, std::string_view path)>;

    // The file on disk for a resource path, or empty.
    static std::string FindFile(std::string_view path);
    static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path);

    // A typed asset: a registered loader for T, else a config record registered as T read from XML.
    // Null, with one error naming the file, when it cannot be loaded.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(LoadTyped(typeid(T), path));
    }
    static std::shared_ptr<void> LoadTyped(std::type_index type, std::string_view path);

    template <class T>
    static void
    RegisterLoader(std::function<std::shared_ptr<T>(const std::string& file, std::string_view path)> f) {
        RegisterLoader(typeid(T), [f](const std::string& file, std::string_view path) {
            return std::static_pointer_cast<void>(f(file, path));
        });
    }
    static void RegisterLoader(std::type_index type, Loader loader);

    // The root of a loaded object template (an asset: no lifecycle, not in any scene); null on error.
    static SceneObject* LoadTemplate(std::string_view path);

    static void SetRoots(std::vector<std::string> roots);
    static const std::vector<std::string>& Roots();
    // Drops every cached asset and template (done at the end of every engine's shutdown).
    static void ClearCache();
};
