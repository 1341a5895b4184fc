#pragma once
// Told when a watched transform's world placement may have changed: its own local values, an
// ancestor's, its parent, or its object's layer. Lets a system keep a list of what moved instead of
// checking everything. An observer watches one transform at a time and must stop before either dies.
class Transform;

class TransformObserver {
public:
    // `changed` is the transform that was set (the watched one or an ancestor).
    virtual void TransformChanged(const Transform& changed) = 0;

protected:
    TransformObserver() = default;
    ~TransformObserver() = default;

private:
    friend class Transform;
    Transform* _watched = nullptr;
    TransformObserver* _next = nullptr;
};
