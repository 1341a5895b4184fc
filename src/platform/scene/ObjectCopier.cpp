/*
 * Copies an object tree in two passes. The first walks it depth first, creating objects and
 * components and recording each original with its copy in the context; the second copies the
 * registered fields, when a reference to any copied part, even a later sibling, can be matched.
 * The caller owns the result, parents before children, with the root's copy at the front and
 * unparented.
 */
#include "platform/scene/ObjectCopier.h"

#include "platform/base/Log.h"
#include "platform/scene/CopyContext.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"

namespace {
struct Pair {
    const Component* from;
    Component* to;
};

SceneObject* CopyNode(const SceneObject& src, SceneObject* parent, CopyContext& ctx,
                      std::vector<std::unique_ptr<SceneObject>>& out, std::vector<Pair>& pairs) {
    auto copy = std::make_unique<SceneObject>(src.GetName());
    SceneObject* o = copy.get();
    // The list may grow during the recursion, but that moves only the owning pointers, so `o`
    // stays valid.
    out.push_back(std::move(copy));
    o->SetTag(src.GetTag());
    o->SetLayer(src.GetLayer());
    o->SetActive(src.ActiveSelf());
    Transform& t = o->GetTransform();
    t.SetLocalPosition(src.GetTransform().GetLocalPosition());
    t.SetLocalRotation(src.GetTransform().GetLocalRotation());
    t.SetLocalScale(src.GetTransform().GetLocalScale());
    if (parent) t.SetParent(&parent->GetTransform(), false);
    ctx.Add(&src, o);
    ctx.Add(&src.GetTransform(), &t);
    for (auto& c : src.Components()) {
        const TypeInfo* type = c->GetTypeInfo();
        // A skipped component gets neither a context entry nor a pair, so the field pass can use
        // each pair's type info unchecked.
        if (!type || !type->createComponent) {
            Log::Warning("Cannot copy a component of an unregistered type on '" + src.GetName() + "'.");
            continue;
        }
        Component* nc = o->AddComponent(*type);
        nc->SetEnabled(c->IsEnabled());
        ctx.Add(c.get(), nc);
        pairs.push_back({c.get(), nc});
    }
    for (Transform* child : src.GetTransform().Children())
        CopyNode(child->GetSceneObject(), o, ctx, out, pairs);
    return o;
}
} // namespace

std::vector<std::unique_ptr<SceneObject>> ObjectCopier::Copy(const SceneObject& original) {
    std::vector<std::unique_ptr<SceneObject>> out;
    std::vector<Pair> pairs;
    CopyContext ctx;
    CopyNode(original, nullptr, ctx, out, pairs);
    for (const Pair& p : pairs)
        for (const FieldInfo& f : p.from->GetTypeInfo()->fields)
            f.copy(static_cast<const void*>(p.from), static_cast<void*>(p.to), ctx);
    return out;
}
