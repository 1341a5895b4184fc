/*
 * Derives world placement by walking up the parent chain and sends change notices down the tree.
 * World setters convert to local values first, then raise the version and notify. Each transform
 * counts the observers in its whole subtree, and notification skips branches whose count is zero.
 * Adding, removing and reparenting must therefore keep that count right on every ancestor, or
 * observers would miss moves.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/scene/SceneObject.h"
#include "platform/scene/detail/SceneAccess.h"

namespace {
// A positive angle turns x towards y: (1, 0) by 90 degrees gives (0, 1).
Vec2 Rotate(Vec2 v, float degrees) {
    float r = degrees * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
} // namespace

Vec3 Transform::TransformPoint(Vec3 local) const {
    // Scale, then rotate, then move. With scale 2, rotation 90 and position (5, 0, 0), the point
    // (1, 0, 0) becomes (2, 0, 0), (0, 2, 0) and finally (5, 2, 0) in the parent's space.
    Vec3 scaled = Vec3::Scale(local, _localScale);
    Vec2 rotated = Rotate(scaled.XY(), _localRotation);
    Vec3 inParent{rotated.x + _localPosition.x, rotated.y + _localPosition.y, scaled.z + _localPosition.z};
    return _parent ? _parent->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // Undoes TransformPoint in reverse, so the outermost ancestor's placement is removed first.
    Vec3 inParent = _parent ? _parent->InverseTransformPoint(world) : world;
    Vec3 d = inParent - _localPosition;
    Vec2 unrotated = Rotate(d.XY(), -_localRotation);
    // An axis scaled to zero has no inverse; it yields 0 instead of infinity or NaN.
    auto div = [](float v, float s) { return s != 0 ? v / s : 0.f; };
    return {div(unrotated.x, _localScale.x), div(unrotated.y, _localScale.y), div(d.z, _localScale.z)};
}

Vec2 Transform::TransformDirection(Vec2 local) const {
    return Rotate(local, GetRotation());
}

Vec3 Transform::GetPosition() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vec3 world) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(world) : world);
}

void Transform::SetPositionForObservers(Vec3 world) {
    // Written directly, because SetLocalPosition would also notify the observers on this
    // transform.
    _localPosition = _parent ? _parent->InverseTransformPoint(world) : world;
    ++_version;
    NotifyBelow(*this);
}

void Transform::SetRotationForObservers(float worldDegrees) {
    _localRotation = worldDegrees - (_parent ? _parent->GetRotation() : 0.f);
    ++_version;
    NotifyBelow(*this);
}

float Transform::GetRotation() const {
    // Angles are summed without wrapping: 350 under a parent at 20 gives 370.
    return _localRotation + (_parent ? _parent->GetRotation() : 0.f);
}

void Transform::SetRotation(float worldDegrees) {
    SetLocalRotation(worldDegrees - (_parent ? _parent->GetRotation() : 0.f));
}

Vec3 Transform::GetLossyScale() const {
    return _parent ? Vec3::Scale(_parent->GetLossyScale(), _localScale) : _localScale;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Refusing itself and its own descendants keeps the tree free of cycles, on which the walks up
    // to the root would never end.
    if (parent == _parent || parent == this || (parent && parent->IsChildOf(*this))) return;
    // Both must be read while the old parent is still in place.
    Vec3 worldPos = GetPosition();
    float worldRot = GetRotation();
    if (_parent) std::erase(_parent->_children, this);
    // The subtree's observers leave the old ancestors' counts and join the new ones'; this
    // transform's own count stays as it is.
    if (_parent && _observedBelow > 0) _parent->CountObservers(-_observedBelow);
    _parent = parent;
    if (_parent) _parent->_children.push_back(this);
    if (_parent && _observedBelow > 0) _parent->CountObservers(_observedBelow);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
    }
    // Needed even when the local values were kept, since the new parent alone can change the world
    // placement.
    Changed();
    detail::SceneAccess::ParentChanged(*_owner);
}

// An empty path gives this transform, and ".." above the root gives null. "Arm/../Leg" goes to the
// child Arm, back up, then to Leg; among children of equal name the first wins.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty() || name == ".") continue;
        if (name == "..") {
            current = current->_parent;
            continue;
        }
        auto it = std::find_if(current->_children.begin(), current->_children.end(),
                               [&](Transform* c) { return c->GetSceneObject().GetName() == name; });
        current = it == current->_children.end() ? nullptr : *it;
    }
    return const_cast<Transform*>(current);
}

Transform& Transform::Root() {
    return _parent ? _parent->Root() : *this;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

void Transform::CountObservers(int delta) {
    for (Transform* t = this; t; t = t->_parent)
        t->_observedBelow += delta;
}

void Transform::AddObserver(TransformObserver& observer) {
    assert(!observer._watched && "an observer watches one transform at a time");
    observer._watched = this;
    // The list runs through the observers' own links, newest first, which is why each can be in
    // only one list.
    observer._next = _observers;
    _observers = &observer;
    ++_observedHere;
    CountObservers(1);
}

void Transform::RemoveObserver(TransformObserver& observer) {
    if (observer._watched != this) return;
    // Walks the links rather than the observers, so removing the first needs no special case.
    for (TransformObserver** link = &_observers; *link; link = &(*link)->_next)
        if (*link == &observer) {
            *link = observer._next;
            break;
        }
    observer._watched = nullptr;
    observer._next = nullptr;
    --_observedHere;
    CountObservers(-1);
}

void Transform::Notify(const Transform& changed) {
    for (TransformObserver* o = _observers; o; o = o->_next)
        o->TransformChanged(changed);
    // Passes on the transform that moved, not this one, so observers further down learn where the
    // change began.
    NotifyBelow(changed);
}

void Transform::NotifyBelow(const Transform& changed) {
    // Equal counts mean no observer sits on a descendant: 2 here of 2 in all stops, 2 of 5 goes
    // on.
    if (_observedBelow == _observedHere) return; // the children are not even looked at
    for (Transform* child : _children)
        if (child->_observedBelow > 0) child->Notify(changed);
}
