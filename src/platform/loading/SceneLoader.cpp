/*
 * Turns the XML of a scene or template into a tree of objects, or into an error and no objects.
 * LoadFile finds the file and checks its size; LoadText parses it and checks depth, value lengths,
 * object count and the root element before TreeBuilder makes the first object. TreeBuilder then
 * walks the elements recursively, stores objects in the tree as it creates them, and passes
 * attribute and field values to parsers that share one LoadContext. The first failure travels up
 * as false, and LoadText then empties the tree and copies the context's error into it.
 */
#include "platform/loading/SceneLoader.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

#include "platform/base/Application.h"
#include "platform/loading/LoadContext.h"
#include "platform/loading/Resources.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/loading/detail/XmlValue.h"
#include "platform/scene/SceneObject.h"

namespace {
// `at` doubles as the flag for a find, since an empty node tests false, and it supplies the line
// for the message.
struct Excess {
    pugi::xml_node at;
    std::string what;
};

// The first place where a parsed file passes the loader's limits; `at` is empty when none does.
Excess Oversized(const pugi::xml_node& root) {
    // Captured by reference, so the count runs over the whole file and does not start again at
    // each level.
    std::size_t objects = 0;
    Excess found;
    // strlen counts bytes, not letters: a value of exactly 65,536 bytes passes and one of 65,537
    // does not.
    auto tooLong = [](const char* value) { return std::strlen(value) > SceneLoader::MaxValueLength; };
    // Recursion is safe: the depth is checked first.
    auto visit = [&](auto& self, const pugi::xml_node& node) -> bool {
        for (pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
                // A text is reported at the element that holds it.
                if (tooLong(child.value()))
                    found = {node, "a text longer than " + std::to_string(SceneLoader::MaxValueLength) +
                                       " characters"};
                if (found.at) return false;
                continue;
            }
            if (child.type() != pugi::node_element) continue;
            // The count goes up before it is compared, so object 50,000 passes and object 50,001
            // is refused. Elements named "object" count wherever they stand, even inside a
            // component.
            if (std::string_view(child.name()) == "object" && ++objects > SceneLoader::MaxObjects) {
                found = {child, "more than " + std::to_string(SceneLoader::MaxObjects) + " objects"};
                return false;
            }
            for (pugi::xml_attribute a : child.attributes())
                if (tooLong(a.value())) {
                    found = {child, "attribute '" + std::string(a.name()) + "' is longer than " +
                                        std::to_string(SceneLoader::MaxValueLength) + " characters"};
                    return false;
                }
            // False goes straight up through the levels, so a later place cannot overwrite the
            // first one found.
            if (!self(self, child)) return false;
        }
        return true;
    };
    visit(visit, root);
    return found;
}

// The leading "1" stands in for a line number. Callers put the name and a colon in front, which
// gives "name:1: the file is ..." in the usual file:line form.
std::string TooLargeFile(std::size_t bytes) {
    return "1: the file is " + std::to_string(bytes) + " bytes, more than " +
           std::to_string(SceneLoader::MaxFileSize);
}

// Builds one file's objects into the tree it was given. Its methods return false after a failure
// and their callers pass that on at once, so nothing more is built after the first error.
class TreeBuilder {
public:
    TreeBuilder(const xmlvalue::LineIndex& lines, LoadContext& ctx, LoadedTree& tree)
        : _lines(lines), _ctx(ctx), _tree(tree) {}

    int Line(const pugi::xml_node& n) const { return _lines.LineAt(n.offset_debug()); }

    bool Object(const pugi::xml_node& node, SceneObject* parent) {
        // Asked once per object, so that a long load stops soon after the quit. It takes the
        // ordinary error path, and the objects built so far are dropped with the tree.
        if (Application::QuitRequested())
            return _ctx.Fail(Line(node), "loading stopped: the game is closing");
        auto owned = std::make_unique<SceneObject>(node.attribute("name").as_string("SceneObject"));
        SceneObject* o = owned.get();
        // The tree owns the object before its attributes are read, so a failure below leaves it to
        // LoadText's cleanup. Parents are stored ahead of their children, and that cleanup relies
        // on this order.
        _tree.objects.push_back(std::move(owned));
        if (parent)
            o->GetTransform().SetParent(&parent->GetTransform(), false);
        else
            _tree.roots.push_back(o), _ctx.AddRoot(o);
        // Attributes take effect in the order of the file, and an unknown one is an error, so a
        // misspelt name does not pass unnoticed.
        for (pugi::xml_attribute a : node.attributes()) {
            std::string_view n = a.name();
            if (n == "name") continue;
            if (n == "tag")
                o->SetTag(a.value());
            else if (n == "id") {
                // Ids need to be unique within one file only, as LoadText makes a new context for
                // each load.
                if (_ctx.HasId(a.value()))
                    return _ctx.Fail(Line(node), "id '" + std::string(a.value()) + "' is used twice");
                _ctx.AddId(a.value(), o);
            } else if (n == "layer") {
                if (!Layer(a, node, *o)) return false;
            } else if (n == "active") {
                if (!Bool(a, node, [&](bool b) { o->SetActive(b); })) return false;
            } else if (n == "keepAcrossScenes") {
                // Only true has an effect; false is parsed and leaves the object unmarked.
                if (!Bool(a, node, [&](bool b) {
                        if (b) o->MarkKeepAcrossScenes();
                    }))
                    return false;
            } else
                return _ctx.Fail(Line(node), "unknown attribute '" + std::string(n) + "' on object '" +
                                                 o->GetName() + "'");
        }
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            std::string_view n = child.name();
            // Only the matching branch is evaluated, so Fail runs just for an unknown name. Nested
            // objects recurse here, to a depth LoadText has already limited.
            bool ok = n == "transform"   ? TransformOf(child, *o)
                      : n == "component" ? ComponentOf(child, *o)
                      : n == "object"    ? Object(child, o)
                                         : _ctx.Fail(Line(child), "unknown element <" + std::string(n) +
                                                                      "> in object '" + o->GetName() + "'");
            if (!ok) return false;
        }
        return true;
    }

private:
    // Reads the attribute with the parser that bool fields use, so both accept the same spellings.
    // `set` is called only after a successful parse.
    template <class F>
    bool Bool(const pugi::xml_attribute& a, const pugi::xml_node& node, F set) {
        DataValue v{a.value(), true, {}, {}, Line(node)};
        bool b = false;
        if (!FieldTraits<bool>::Parse(v, b, _ctx)) return false;
        set(b);
        return true;
    }

    // A layer name is tried before a number. "7" becomes layer 7 unless NameToLayer knows a layer
    // called "7", while "40" is read as a number and then refused by the range check.
    bool Layer(const pugi::xml_attribute& a, const pugi::xml_node& node, SceneObject& o) {
        std::string_view t = a.value();
        int layer = Layers::NameToLayer(t);
        if (layer < 0) {
            DataValue v{a.value(), true, {}, {}, Line(node)};
            long long n = -1;
            if (!fieldio::ParseInt(v, n, _ctx))
                return _ctx.Fail(Line(node), "unknown layer '" + std::string(t) + "'");
            layer = int(n);
        }
        if (layer < 0 || layer > 31)
            return _ctx.Fail(Line(node), "layer " + std::string(t) + " is outside 0 to 31");
        o.SetLayer(layer);
        return true;
    }

    bool TransformOf(const pugi::xml_node& node, SceneObject& o) {
        Transform& t = o.GetTransform();
        for (pugi::xml_attribute a : node.attributes()) {
            DataValue v{a.value(), true, {}, {}, Line(node)};
            std::string_view n = a.name();
            Vec3 vec{};
            float rot = 0;
            if (n == "position") {
                if (!FieldTraits<Vec3>::Parse(v, vec, _ctx)) return false;
                t.SetLocalPosition(vec);
            } else if (n == "scale") {
                if (!FieldTraits<Vec3>::Parse(v, vec, _ctx)) return false;
                // One space means two numbers: "2 3" becomes (2, 3, 1), while "2 3 4" has two
                // spaces and keeps its 4. Position has no such rule.
                if (std::count(v.text.begin(), v.text.end(), ' ') == 1) vec.z = 1;
                t.SetLocalScale(vec);
            } else if (n == "rotation") {
                if (!FieldTraits<float>::Parse(v, rot, _ctx)) return false;
                t.SetLocalRotation(rot);
            } else
                return _ctx.Fail(Line(node), "unknown transform attribute '" + std::string(n) + "'");
        }
        return true;
    }

    bool ComponentOf(const pugi::xml_node& node, SceneObject& o) {
        std::string typeName = node.attribute("type").as_string();
        const TypeInfo* type = TypeRegistry::Global().Find(typeName);
        if (typeName.empty())
            return _ctx.Fail(Line(node), "component without a type on '" + o.GetName() + "'");
        // The table also holds plain records, which have a name but cannot be attached to an
        // object.
        if (!type || !type->isComponent)
            return _ctx.Fail(Line(node), "unknown component type '" + typeName + "'");
        // Abstract component types are registered without createComponent, so they can serve as a
        // base but not appear in a file.
        if (!type->createComponent)
            return _ctx.Fail(Line(node), "component type '" + typeName + "' cannot be created");
        Component* c = o.AddComponent(*type);
        // Set before any field is read, because a field's parser receives just its target, the
        // value and the context.
        _ctx.currentObject = &o;
        for (pugi::xml_attribute a : node.attributes()) {
            std::string_view n = a.name();
            if (n == "type") continue;
            DataValue v{a.value(), true, {}, {}, Line(node)};
            // Handled ahead of the field table, so as an attribute this name always means the
            // component's own switch.
            if (n == "enabled") {
                bool enabled = true;
                if (!FieldTraits<bool>::Parse(v, enabled, _ctx)) return false;
                c->SetEnabled(enabled);
                continue;
            }
            if (!Field(*type, *c, std::string(n), v, node)) return false;
        }
        // Child elements come after all attributes. A field given both ways is therefore parsed
        // twice, the element last.
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            if (!Field(*type, *c, child.name(), Value(child), child)) return false;
        }
        // Rules across fields need every field to be read first. Deferred work has not run yet, so
        // a rule cannot count on what ResolveDeferred fills in.
        if (std::string problem = type->Check(static_cast<const void*>(c)); !problem.empty())
            return _ctx.Fail(Line(node), problem + " on component '" + typeName + "'");
        return true;
    }

    bool Field(const TypeInfo& type, Component& c, const std::string& name, const DataValue& v,
               const pugi::xml_node& at) {
        const FieldInfo* f = type.FindField(name);
        if (!f) return _ctx.Fail(Line(at), "unknown field '" + name + "' on component '" + type.name + "'");
        // The void pointer must be made from a Component*, because TypeBuilder's functions cast it
        // back to exactly that before going on to the real type.
        return f->parse(static_cast<void*>(&c), v, _ctx);
    }

    DataValue Value(const pugi::xml_node& node) const { return xmlvalue::ToDataValue(node, _lines); }

    // These refer to locals of LoadText, so a builder must not outlive that call.
    const xmlvalue::LineIndex& _lines;
    LoadContext& _ctx;
    LoadedTree& _tree;
};
} // namespace

LoadedTree SceneLoader::LoadText(const std::string& xml, const std::string& displayName, bool isTemplate) {
    LoadedTree tree;
    LoadContext ctx(displayName);
    const xmlvalue::LineIndex lines(xml);
    TreeBuilder builder(lines, ctx, tree);
    // Checked here as well as in LoadFile, since text can be passed in directly and LoadFile goes
    // on when it cannot get the size.
    if (xml.size() > MaxFileSize) {
        tree.error = displayName + ":" + TooLargeFile(xml.size());
        return tree;
    }
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    const char* rootName = isTemplate ? "template" : "scene";
    Excess excess;
    // The order matters: offsets and nodes mean something only after a good parse, and Oversized
    // recurses, so the depth has to be limited before it runs.
    if (!parsed) {
        ctx.Fail(lines.LineAt(parsed.offset), std::string("malformed XML: ") + parsed.description());
    } else if (pugi::xml_node deep = xmlvalue::TooDeep(doc)) {
        ctx.Fail(builder.Line(deep),
                 "elements nested more than " + std::to_string(xmlvalue::MaxDepth) + " levels deep");
    } else if (excess = Oversized(doc); excess.at) {
        ctx.Fail(builder.Line(excess.at), excess.what);
    } else if (pugi::xml_node root = doc.document_element(); std::string_view(root.name()) != rootName) {
        ctx.Fail(builder.Line(root), std::string("expected <") + rootName + "> as the root element");
    } else {
        for (pugi::xml_node child : root.children()) {
            if (child.type() != pugi::node_element) continue;
            if (std::string_view(child.name()) != "object") {
                ctx.Fail(builder.Line(child), "unknown element <" + std::string(child.name()) + ">");
                break;
            }
            if (!builder.Object(child, nullptr)) break;
        }
        // LoadTemplate takes the first root without asking, so a template with none or with two is
        // refused here. A scene may have any number of roots.
        if (!ctx.Failed() && isTemplate && tree.roots.size() != 1)
            ctx.Fail(builder.Line(root), "a template holds exactly one object");
        // Waits until all objects and ids of the file are known, so the order in which they are
        // written does not matter. It can fail too, which is why Failed is asked again below.
        if (!ctx.Failed()) ctx.ResolveDeferred();
    }
    if (ctx.Failed()) {
        tree.error = ctx.Error();
        // The roots are plain pointers into `objects`, so they go first and never point at
        // destroyed objects.
        tree.roots.clear();
        while (!tree.objects.empty())
            tree.objects.pop_back(); // children first
    }
    return tree;
}

LoadedTree SceneLoader::LoadFile(const std::string& file, bool isTemplate) {
    std::string path = Resources::FindFile(file);
    std::ifstream in(path, std::ios::binary);
    if (path.empty() || !in) {
        LoadedTree tree;
        tree.error = file + ": file not found";
        return tree;
    }
    // Not read at all when too large: a huge file would only fill the memory.
    std::error_code ec;
    // When the size cannot be read, loading goes on and LoadText checks the length of the text
    // instead.
    if (const auto bytes = std::filesystem::file_size(path, ec); !ec && bytes > MaxFileSize) {
        LoadedTree tree;
        tree.error = file + ":" + TooLargeFile(std::size_t(bytes));
        return tree;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Errors carry the resource path the caller gave, not the place on disk.
    return LoadText(text.str(), file, isTemplate);
}
