#pragma once
// Placement of a scene object: local position, rotation about z (degrees) and scale, relative to its
// parent; world values are derived on demand. Owned by its SceneObject.
#include <string_view>
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Object.h"
#include "platform/scene/TransformObserver.h"

class SceneObject;

class Transform final : public Object {
public:
    explicit Transform(SceneObject& owner) : _owner(&owner) {}

    SceneObject& GetSceneObject() const { return *_owner; }

    Vec3 GetLocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 p) {
        _localPosition = p;
        Changed();
    }
    float GetLocalRotation() const { return _localRotation; }
    void SetLocalRotation(float degrees) {
        _localRotation = degrees;
        Changed();
    }
    Vec3 GetLocalScale() const { return _localScale; }
    void SetLocalScale(Vec3 s) {
        _localScale = s;
        Changed();
    }

    Vec3 GetPosition() const;
    void SetPosition(Vec3 world);
    float GetRotation() const; // world rotation about z, degrees
    void SetRotation(float worldDegrees);
    Vec3 GetLossyScale() const; // world scale, ignoring skew

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec2 TransformDirection(Vec2 local) const; // rotation only
    Vec2 Up() const { return TransformDirection({0, 1}); }
    Vec2 Right() const { return TransformDirection({1, 0}); }

    Transform* GetParent() const { return _parent; }
    // Keeps the world placement when worldPositionStays (position and rotation; scale is kept local).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return int(_children.size()); }
    Transform* GetChild(int index) const { return _children[std::size_t(index)]; }
    const std::vector<Transform*>& Children() const { return _children; }
    // Finds a descendant by a path of child names separated by '/'.
    Transform* Find(std::string_view path) const;
    Transform& Root();
    bool IsChildOf(const Transform& ancestor) const;

    // Rises whenever this transform's local placement changes; lets systems notice moves by code.
    unsigned Version() const { return _version; }
    void AddObserver(TransformObserver& observer);
    void RemoveObserver(TransformObserver& observer);
    // Tells the observers of this transform and of those below it.
    void NotifyObservers() {
        if (_observedBelow > 0) Notify(*this);
    }
    // For the observers of this transform: a move they made themselves (a body's step), told only
    // to the observers below it.
    void SetPositionForObservers(Vec3 world);
    void SetRotationForObservers(float worldDegrees);

private:
    void Changed() {
        ++_version;
        NotifyObservers();
    }
    void Notify(const Transform& changed);
    void NotifyBelow(const Transform& changed);
    void CountObservers(int delta);

    SceneObject* _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vec3 _localPosition{};
    float _localRotation = 0;
    Vec3 _localScale{1, 1, 1};
    unsigned _version = 0;
    TransformObserver* _observers = nullptr;
    int _observedHere = 0;  // observers on this transform
    int _observedBelow = 0; // observers on this transform and its descendants
};
