/*
 * Turns the queued pair changes into enter and exit calls on the components of both objects.
 * Dispatch walks the list of changed keys, looks each pair up in the shared table, compares what
 * touches now with what was last reported, and hands a copy of the pair to DeliverEnter or
 * DeliverExit. Handlers may alter the table and the list while this runs, so pointers into the
 * table are not used after a handler has run.
 */
#include "platform/physics/detail/ContactDispatcher.h"

#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/detail/PhysicsScene.h"
#include "platform/scene/SceneObject.h"

namespace detail {
namespace {
// Calls `call` for each live component of `self`'s object; with `whileBothSimulated`, only while both
// colliders are still in the simulation (a handler may take either out).
template <class Call>
void DeliverTo(const PhysicsScene& scene, Collider2D& self, Collider2D& other, bool whileBothSimulated,
               Call call) {
    const auto& components = self.GetSceneObject().Components();
    // The count is fixed up front, so components appended by a handler are not called for this
    // contact; the second test in the loop covers a list that shrinks.
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count && i < components.size(); ++i) {
        if (whileBothSimulated && !(scene.IsBuilt(self) && scene.IsBuilt(other))) return;
        Component* c = components[i].get();
        if (c->IsActiveAndEnabled()) call(*c);
    }
}
} // namespace

void ContactDispatcher::Dispatch() {
    // Indexed, with the size read anew each round: a handler that takes a collider out can append
    // keys, and these are handled in this same pass.
    for (std::size_t i = 0; i < _changed.size(); ++i) {
        const std::uint64_t key = _changed[i];
        ContactPair* pair = _pairs.Find(key);
        if (!pair) continue;
        // Cleared before any handler runs, so that a change made by one can queue the pair again.
        pair->queued = false;
        // One collider is gone, so nobody is told. The entry stays while shapes still count as
        // touching.
        if (!pair->first || !pair->second) {
            if (pair->touching <= 0) _pairs.Remove(key);
            continue;
        }
        if (pair->left && pair->touching > 0) {
            // Out and back in before this delivery: the old meeting ends before the new one starts.
            pair->left = false;
            if (pair->reported) {
                pair->reported = false;
                ContactPair copy = *pair;
                if (copy.trigger) DeliverExit(copy);
                pair = _pairs.Find(key); // handlers may have moved or removed it
                if (!pair || !pair->first || !pair->second) continue;
            }
        }
        if (pair->touching > 0 && !pair->reported) {
            // Marked in the table before the call, because a handler may move or remove the entry.
            pair->reported = true;
            ContactPair copy = *pair;
            DeliverEnter(copy);
        } else if (pair->touching <= 0) {
            // Removed before the exit goes out, so a handler finds no stale entry. A pair that met
            // and parted between two deliveries was never reported and ends here without enter or
            // exit.
            ContactPair copy = *pair;
            _pairs.Remove(key);
            if (copy.reported && copy.trigger) DeliverExit(copy);
        }
    }
    _changed.clear();
}

void ContactDispatcher::DeliverEnter(const ContactPair& pair) {
    Collider2D& a = *pair.first.Get();
    Collider2D& b = *pair.second.Get();
    if (pair.trigger) {
        DeliverTo(_scene, a, b, true, [&](Component& c) { c.OnTriggerEnter(b); });
        DeliverTo(_scene, b, a, true, [&](Component& c) { c.OnTriggerEnter(a); });
        return;
    }
    // Each side gets its own sign: with first at x velocity 3 and second at -1, the first sees -4
    // and the second 4.
    Collision2D seenByA{&b, b.GetAttachedRigidbody(), pair.secondVelocity - pair.firstVelocity,
                        pair.pointCount, pair.points};
    Collision2D seenByB{&a, a.GetAttachedRigidbody(), pair.firstVelocity - pair.secondVelocity,
                        pair.pointCount, pair.points};
    DeliverTo(_scene, a, b, true, [&](Component& c) { c.OnCollisionEnter(seenByA); });
    DeliverTo(_scene, b, a, true, [&](Component& c) { c.OnCollisionEnter(seenByB); });
}

// Passes false because leaving the simulation may be the very thing that ended the contact.
void ContactDispatcher::DeliverExit(const ContactPair& pair) {
    Collider2D& a = *pair.first.Get();
    Collider2D& b = *pair.second.Get();
    DeliverTo(_scene, a, b, false, [&](Component& c) { c.OnTriggerExit(b); });
    DeliverTo(_scene, b, a, false, [&](Component& c) { c.OnTriggerExit(a); });
}

} // namespace detail
