#pragma once
// Operations on a transform's hierarchy.
class Transform;

class HierarchyExtensions {
public:
    // Destroys every child's scene object; the children are gone from the next frame on.
    static void DeleteChildren(Transform& transform);
};
