/*
 * Finds resource files under a list of root folders and turns them into cached objects: typed
 * assets keyed by type and path, and object templates keyed by path. LoadTyped asks its cache,
 * then a loader registered for the type, and falls back to LoadRecord, which fills a record from
 * XML through the type table. LoadTemplate passes the path to SceneLoader, whose reading can lead
 * back here for another template, so the paths in progress are kept beside the cache. The state
 * sits in a single Store without a lock, so callers must not use it from several threads at once.
 */
#include "platform/loading/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <set>

#include "platform/base/Log.h"
#include "platform/loading/LoadContext.h"
#include "platform/loading/SceneLoader.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/loading/detail/XmlValue.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace {
struct Store {
    std::vector<std::string> roots{BALLOON_SKY_ASSETS_DIR, BALLOON_SKY_GENERATED_DIR};
    std::map<std::type_index, Resources::Loader> loaders;
    // The type is part of the key, so one path loaded as two types gets two entries, and the cast
    // from void back to T in Load matches what was stored.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> assets;
    std::map<std::string, LoadedTree, std::less<>> templates;
    // Paths whose LoadTemplate call has not finished; it serves both the check for cycles and the
    // count of nested loads.
    std::set<std::string, std::less<>> templatesLoading;
};
// Templates loading templates recurse; a chain this long is a mistake in the data.
constexpr std::size_t MaxTemplateNesting = 32;

Store& TheStore() {
    static Store store;
    // What is cached belongs to the engine run that loaded it: sprites hold the renderer's textures.
    [[maybe_unused]] static const bool clearedAtShutdown =
        (Engine::AtEveryShutdown(&Resources::ClearCache), true);
    return store;
}

// A config asset: an XML file whose root element holds the record's fields.
std::shared_ptr<void> LoadRecord(std::type_index type, const std::string& file, std::string_view path) {
    const TypeInfo* info = TypeRegistry::Global().Find(type);
    if (!info || !info->createRecord) return nullptr;
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    pugi::xml_document doc;
    LoadContext ctx{file}; // errors name the file itself, so the reader can open it at the line
    // Built from the same text that pugixml parses, so that its byte offsets can be turned into
    // line numbers.
    const xmlvalue::LineIndex lines(text);
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        ctx.Fail(lines.LineAt(parsed.offset), std::string("malformed XML: ") + parsed.description());
    } else if (pugi::xml_node deep = xmlvalue::TooDeep(doc)) {
        ctx.Fail(lines.LineAt(deep.offset_debug()),
                 "elements nested more than " + std::to_string(xmlvalue::MaxDepth) + " levels deep");
    } else {
        // The record is filled in place and handed out only when both steps below succeed, so a
        // half-read one never reaches the cache. The && keeps ResolveDeferred from running after a
        // failed parse.
        std::shared_ptr<void> record = info->createRecord();
        if (fieldio::ParseRecord(xmlvalue::ToDataValue(doc.document_element(), lines), type, record.get(),
                                 ctx) &&
            ctx.ResolveDeferred())
            return record;
    }
    Log::Error("Cannot load '" + std::string(path) + "': " + ctx.Error());
    return nullptr;
}
} // namespace

// Assets and templates already cached stay as they are; the new roots count only for paths looked
// up from now on.
void Resources::SetRoots(std::vector<std::string> roots) {
    TheStore().roots = std::move(roots);
}

const std::vector<std::string>& Resources::Roots() {
    return TheStore().roots;
}

// The first match wins. For "ui/menu" under root R the order is R/ui/menu, R/ui/menu.xml,
// R/config/ui/menu, R/config/ui/menu.xml, and only then the next root, so an earlier root
// overrides a later one.
std::string Resources::FindFile(std::string_view path) {
    namespace fs = std::filesystem;
    if (path.empty()) return {};
    for (const std::string& root : TheStore().roots)
        for (const char* folder : {"", "config/"})
            for (const char* ext : {"", ".xml"}) {
                fs::path candidate = fs::path(root) / folder / (std::string(path) + ext);
                // With an error code the check does not throw; a path that cannot be examined
                // counts as no match.
                std::error_code ec;
                if (fs::is_regular_file(candidate, ec)) return candidate.string();
            }
    return {};
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path) {
    std::string file = FindFile(path);
    std::ifstream in(file, std::ios::binary);
    // An empty file is still a success and gives an empty vector; nullopt means not found or not
    // opened.
    if (file.empty() || !in) return std::nullopt;
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A second loader for the same type replaces the first, but assets already cached are kept.
void Resources::RegisterLoader(std::type_index type, Loader loader) {
    TheStore().loaders[type] = std::move(loader);
}

std::shared_ptr<void> Resources::LoadTyped(std::type_index type, std::string_view path) {
    Store& store = TheStore();
    // The path is used as the caller wrote it: "a" and "a.xml" may reach the same file yet are
    // cached apart.
    auto key = std::make_pair(type, std::string(path));
    if (auto it = store.assets.find(key); it != store.assets.end()) return it->second;
    std::string file = FindFile(path);
    auto loader = store.loaders.find(type);
    std::shared_ptr<void> asset;
    // A registered loader runs even when no file was found, so it must cope with an empty `file`.
    if (loader != store.loaders.end())
        asset = loader->second(file, path); // loaders report their own errors and may return a stand-in
    else if (file.empty())
        Log::Error("Cannot load '" + std::string(path) + "': file not found");
    else
        asset = LoadRecord(type, file, path);
    // A null result is not cached: the next call tries again and reports again.
    if (asset) store.assets[key] = asset;
    return asset;
}

// The cache owns the returned object, so the pointer holds only until ClearCache.
SceneObject* Resources::LoadTemplate(std::string_view path) {
    Store& store = TheStore();
    if (auto it = store.templates.find(path); it != store.templates.end()) return it->second.roots.front();
    if (store.templatesLoading.count(path)) {
        Log::Error("Template '" + std::string(path) + "' refers to itself.");
        return nullptr;
    }
    // With 32 templates already in progress, the 33rd in the chain is refused.
    if (store.templatesLoading.size() >= MaxTemplateNesting) {
        Log::Error("Template '" + std::string(path) + "' is reached through more than " +
                   std::to_string(MaxTemplateNesting) + " templates that refer to one another.");
        return nullptr;
    }
    store.templatesLoading.insert(std::string(path));
    LoadedTree tree = SceneLoader::LoadFile(std::string(path), true);
    // Done before the result is looked at: a path left behind after a failure would make the next
    // attempt look like a template that refers to itself.
    store.templatesLoading.erase(store.templatesLoading.find(path));
    if (!tree.Ok()) {
        Log::Error("Cannot load template: " + tree.error);
        return nullptr;
    }
    // Taken before the tree is moved into the cache; the move passes on ownership and leaves the
    // object at its address.
    SceneObject* root = tree.roots.front();
    store.templates.emplace(std::string(path), std::move(tree));
    return root;
}

void Resources::ClearCache() {
    Store& store = TheStore();
    store.assets.clear();
    // A tree lists parents before their children, so removing from the back destroys children
    // first; clearing the vector would promise no order.
    for (auto& [path, tree] : store.templates)
        while (!tree.objects.empty())
            tree.objects.pop_back();
    store.templates.clear();
}
