#pragma once
// The pooled rainbow: an arch from a start point to an end point at the same height, rising half
// their distance above them, that grows at `_timeScale` of its length per second of game time. Its
// band is a new mesh every growing frame, `_roadWidth` wide, sampled every `_spacing` of the arch's
// length; its tip (with the trigger that pops balloons) runs along the arch, mirrored when the arch
// runs left. One second after the arch is complete the rainbow goes back to its pool. The object
// sits at the world origin, so the mesh's coordinates are world coordinates.
#include <memory>
#include <optional>
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Task.h"
#include "platform/tween/BezierPath.h"

class Mesh;
class MeshFilter;
template <class T>
class TypeBuilder;

class RainbowCreator : public Component {
public:
    // Seconds the finished arch stays before the rainbow despawns.
    static constexpr float HoldSeconds = 1;

    // The arch: start → (start.x, start.y + h) → (end.x, end.y + h) → end, h half the distance.
    void CreateBezierCurve(Vec3 startPosition, Vec3 endPosition);
    // The arch again from the stored start and end, at depth 0.
    void CreateBezierCurve();
    // Starts AnimateRainbowRun on this component.
    void AnimateRainbow();
    // Makes room for a whole band, so that a copy's first rainbow allocates nothing.
    void OnCreate() override;
    // Grows the arch from nothing with its tip, holds it, then despawns the rainbow.
    Task AnimateRainbowRun();
    // The band from the start to `normalizedPosition` of the arch's length.
    void UpdatePartialRainbow(float normalizedPosition);
    void UpdateRainbow() { UpdatePartialRainbow(1); }
    // A band through `points`: two vertices per point, `_roadWidth` apart across the direction of
    // the path there; every vertex takes the same row v = 1 / (n - 1) of the texture, u 0 on the
    // left side and 1 on the right.
    std::shared_ptr<Mesh> CreateRainbowMesh(const std::vector<Vec2>& points) const;
    // The same band written into `mesh`, reusing its storage.
    void FillRainbowMesh(const std::vector<Vec2>& points, Mesh& mesh) const;

    const std::vector<Vec2>& PathPoints() const { return _pathPoints; }
    const std::optional<BezierPath>& ArcPath() const { return arcPath; }

    static void Reflect(TypeBuilder<RainbowCreator>& t);

private:
    void Warn(const char* what) const;

    float _spacing = 0.01f;
    float _roadWidth = 1;
    Ref<MeshFilter> _meshFilter;
    std::vector<Vec2> _pathPoints;
    std::shared_ptr<Mesh> _mesh; // the band's storage, kept across frames and pool uses
    float _normalizedPosition = 0;
    float _currentNormalizedPosition = 0;
    std::optional<BezierPath> arcPath;
    Vec2 _startPosition;
    Vec2 _endPosition;
    float _timeScale = 2;
    Ref<Transform> _rainbowTip;
    Ref<Transform> _rainbowStart;
};
