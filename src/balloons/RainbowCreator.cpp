/*
 * Builds the rainbow's arch and redraws its band as it grows. CreateBezierCurve must set the arch
 * first; AnimateRainbow then starts a task that moves the tip and calls UpdatePartialRainbow each
 * frame. That call samples the arch into _pathPoints, FillRainbowMesh widens the points into
 * triangles, and the mesh goes to the filter. The point list and the mesh are reused between
 * frames, so their contents last only until the next redraw.
 */
#include "balloons/RainbowCreator.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/base/Time.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "playfield/pool/PoolManager.h"

namespace {
// Rounds to the nearest integer, an exact half to the even neighbour.
float RoundHalfToEven(float value) {
    const float down = std::floor(value);
    const float rest = value - down;
    // 2.5 stays at 2 because 2 is even, while 3.5 goes up to 4 because 3 is odd.
    if (rest > 0.5f || (rest == 0.5f && std::fmod(down, 2.f) != 0)) return down + 1;
    return down;
}
} // namespace

void RainbowCreator::Reflect(TypeBuilder<RainbowCreator>& t) {
    // CreateBezierCurve is overloaded, so the cast below selects the version without arguments,
    // which works from the registered start and end fields.
    t.Field("_spacing", &RainbowCreator::_spacing)
        .Field("_roadWidth", &RainbowCreator::_roadWidth)
        .Field("_meshFilter", &RainbowCreator::_meshFilter)
        .Field("_pathPoints", &RainbowCreator::_pathPoints)
        .Field("_normalizedPosition", &RainbowCreator::_normalizedPosition)
        .Field("_currentNormalizedPosition", &RainbowCreator::_currentNormalizedPosition)
        .Field("_startPosition", &RainbowCreator::_startPosition)
        .Field("_endPosition", &RainbowCreator::_endPosition)
        .Field("_timeScale", &RainbowCreator::_timeScale)
        .Field("_rainbowTip", &RainbowCreator::_rainbowTip)
        .Field("_rainbowStart", &RainbowCreator::_rainbowStart)
        .Method("CreateBezierCurve",
                static_cast<void (RainbowCreator::*)()>(&RainbowCreator::CreateBezierCurve))
        .Method("AnimateRainbow", &RainbowCreator::AnimateRainbow)
        .Method("AnimateRainbowRun", &RainbowCreator::AnimateRainbowRun)
        .Method("UpdateRainbow", &RainbowCreator::UpdateRainbow);
}

void RainbowCreator::CreateBezierCurve(Vec3 startPosition, Vec3 endPosition) {
    _startPosition = startPosition.XY();
    _endPosition = endPosition.XY();
    // From (0, 0) to (4, 0), h is 2 and the control points are (0, 2) and (4, 2).
    const float h = Vec3::Distance(startPosition, endPosition) / 2;
    const Vec3 startControl{startPosition.x, startPosition.y + h, 0};
    const Vec3 endControl{endPosition.x, endPosition.y + h, 0};
    // The end's control point is passed before the start's, which is not their order along the
    // arch; keep it when editing. Emplacing replaces the arch of an earlier pool use.
    arcPath.emplace(startPosition, endControl, startControl, endPosition);
}

void RainbowCreator::CreateBezierCurve() {
    CreateBezierCurve({_startPosition, 0}, {_endPosition, 0});
}

void RainbowCreator::OnCreate() {
    // Written as a negation so that a NaN spacing is turned away along with zero and negative
    // ones.
    if (!(_spacing > 0)) return;
    // The last growing frame runs a little past the end of the arch; a tiny spacing gets no more
    // than a few thousand points ahead of time.
    constexpr float MostPointsAhead = 4096;
    // A spacing of 0.01 gives 125 + 2 = 127 points, while the complete band needs 101. The limit
    // is applied before the conversion, so a huge quotient never reaches the integer type.
    const auto points = std::size_t(std::min(1.25f / _spacing + 2, MostPointsAhead));
    _pathPoints.reserve(points);
    _mesh = std::make_shared<Mesh>();
    _mesh->vertices.reserve(2 * points);
    _mesh->uv.reserve(2 * points);
    _mesh->triangles.reserve(6 * points);
}

void RainbowCreator::AnimateRainbow() {
    StartTask(AnimateRainbowRun());
}

Task RainbowCreator::AnimateRainbowRun() {
    if (!arcPath) {
        Warn("no arch to grow; CreateBezierCurve comes first");
        co_return;
    }
    float progress = 0;
    Transform* tip = _rainbowTip.Get();
    if (tip) {
        tip->GetSceneObject().SetActive(true);
        // The sprite is mirrored unless the end lies to the right, so equal x values mirror it
        // too.
        if (auto* sprite = tip->GetSceneObject().GetComponentInChildren<SpriteRenderer>())
            sprite->flipX = !(_endPosition.x > _startPosition.x);
    }
    if (Transform* start = _rainbowStart.Get()) {
        start->GetSceneObject().SetActive(true);
        start->SetPosition({_startPosition, 0});
    }
    // Progress is a fraction of the arch: at a _timeScale of 2, a frame of 0.02 seconds adds 0.04.
    // The scale must be above 0 for the loop to end. While game time stands still, the same band
    // is redrawn.
    while (progress <= 1) {
        // Asked again each frame: a task holds no raw pointer across a wait.
        if ((tip = _rainbowTip.Get())) tip->SetPosition(arcPath->PointAt(progress));
        progress += Time::DeltaTime() * _timeScale;
        UpdatePartialRainbow(progress);
        co_await NextFrame{};
    }
    // The loop leaves the tip short of its last step and the band possibly beyond 1, so both are
    // set to the exact end before the hold.
    if ((tip = _rainbowTip.Get())) tip->SetPosition(arcPath->PointAt(1));
    UpdatePartialRainbow(1);
    co_await WaitSeconds(HoldSeconds);
    PoolManager::Despawn(&GetSceneObject());
}

void RainbowCreator::UpdatePartialRainbow(float normalizedPosition) {
    MeshFilter* filter = _meshFilter.Get();
    if (!filter) return;
    if (!arcPath) {
        Warn("no arch to draw; CreateBezierCurve comes first");
        return;
    }
    // A single-precision quotient: its exact halves are what the rounding sends to the even side.
    const float steps = normalizedPosition / _spacing;
    // Must precede the conversion to an unsigned count, which is undefined for infinite, NaN or
    // negative values. A spacing of 0 has already produced one of the first two in the division.
    if (!(_spacing > 0) || !std::isfinite(steps) || steps < 0) {
        Warn("the band needs a spacing above 0 and a position of 0 or more");
        return;
    }
    // With a spacing of 0.25, position 0.625 is 2.5 steps and rounds to 2, giving points at 0,
    // 0.25 and 0.5. Position 0.875 is 3.5 steps and rounds to 4, so the band reaches 1.
    const auto count = static_cast<std::size_t>(RoundHalfToEven(steps));
    _pathPoints.resize(count + 1);
    for (std::size_t i = 0; i <= count; ++i)
        _pathPoints[i] = arcPath->PointAt(_spacing * float(i)).XY();
    // The band's mesh is written in place while no one but this rainbow and its filter holds it.
    if (!_mesh || _mesh.use_count() > (filter->mesh == _mesh ? 2 : 1)) _mesh = std::make_shared<Mesh>();
    FillRainbowMesh(_pathPoints, *_mesh);
    // From here the filter shares the mesh, which is why the check above accepts two owners. With
    // a third, a new mesh is made and the other holder's copy stays unchanged.
    filter->mesh = _mesh;
}

// Returns a separate mesh on each call and leaves the rainbow's own band alone.
std::shared_ptr<Mesh> RainbowCreator::CreateRainbowMesh(const std::vector<Vec2>& points) const {
    auto mesh = std::make_shared<Mesh>();
    FillRainbowMesh(points, *mesh);
    return mesh;
}

void RainbowCreator::FillRainbowMesh(const std::vector<Vec2>& points, Mesh& mesh) const {
    const std::size_t n = points.size();
    // Resized in place: a growing band keeps its storage from frame to frame and across pool uses.
    mesh.vertices.resize(n == 0 ? 0 : 2 * n);
    mesh.uv.resize(mesh.vertices.size());
    // The count is unsigned, so n - 1 would wrap around for an empty list. Three points make two
    // segments, hence 12 indices.
    mesh.triangles.resize(n == 0 ? 0 : 6 * (n - 1));
    mesh.colors.clear();
    if (n == 0) return;
    std::vector<Vec3>& vertices = mesh.vertices;
    std::vector<Vec2>& uvs = mesh.uv;
    std::vector<int>& triangles = mesh.triangles;
    const float v = 1.f / float(n - 1);
    const float halfWidth = _roadWidth * 0.5f;
    // The direction at an inner point is the sum of the segments on both sides, so the band's
    // edges meet at a bend. For (0, 0), (1, 0), (1, 1) the middle point faces (1, 1) before
    // normalizing. The end points have one segment each.
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 forward;
        if (i < n - 1) forward += points[i + 1] - points[i];
        if (i > 0) forward += points[i] - points[i - 1];
        forward = forward.Normalized();
        // A quarter turn counterclockwise: a path heading right has its left side up.
        const Vec2 left{-forward.y, forward.x};
        vertices[2 * i] = {points[i] + left * halfWidth, 0};
        vertices[2 * i + 1] = {points[i] - left * halfWidth, 0};
        uvs[2 * i] = {0, v};
        uvs[2 * i + 1] = {1, v};
        if (i < n - 1) {
            // Vertices come in left and right pairs, so point 1 starts at vertex 2 and its segment
            // uses triangles 2, 4, 3 and 3, 4, 5. Both wind the same way; changing the order of
            // one would turn it to face the other side.
            const int first = int(2 * i);
            int* tri = &triangles[6 * i];
            tri[0] = first;
            tri[1] = first + 2;
            tri[2] = first + 1;
            tri[3] = first + 1;
            tri[4] = first + 2;
            tri[5] = first + 3;
        }
    }
}

// Adds the object's name and the final full stop, so callers pass a phrase without one.
void RainbowCreator::Warn(const char* what) const {
    Log::Warning("RainbowCreator on " + GetSceneObject().GetName() + ": " + what + ".");
}
