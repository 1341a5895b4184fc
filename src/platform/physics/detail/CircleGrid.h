#pragma once
// A grid of cells over circles' centres, so that a circle query looks only at the circles near it.
// Circles wider than a cell, or not at a finite place, are kept apart and offered to every query.
// A struck circle stays where it was laid but lies at infinity with no size, so that no test against
// a finite centre touches it.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace detail {

class CircleGrid {
public:
    struct Entry {
        float x, y, radius;
        std::uint32_t index; // in the list the grid was built from
    };

    // Room for `circles` circles, so that building for up to that many allocates nothing.
    void Reserve(std::size_t circles);

    // `circles` is a list of anything with x, y and radius, in cells about `cellSize` wide.
    template <class List>
    void Build(const List& circles, float cellSize) {
        _size = cellSize;
        _widest = 0;
        _gridded = 0;
        constexpr float Far = INFINITY;
        float left = Far, right = -Far, bottom = Far, top = -Far;
        for (const auto& c : circles)
            if (InACell(c.x, c.y, c.radius)) {
                left = std::min(left, c.x), right = std::max(right, c.x);
                bottom = std::min(bottom, c.y), top = std::max(top, c.y);
                _widest = std::max(_widest, c.radius);
                ++_gridded;
            }
        Lay(left, right, bottom, top);
        // A counting sort: each cell's count, then its end, then (placing) its start. Each circle's
        // cell waits in its slot.
        constexpr std::uint32_t Apart = UINT32_MAX;
        _slots.resize(circles.size());
        for (std::size_t i = 0; i < circles.size(); ++i) {
            const auto& c = circles[i];
            const std::size_t cell = InACell(c.x, c.y, c.radius) ? CellOf(c.x, c.y) : Apart;
            if (cell != Apart) ++_starts[cell];
            _slots[i] = std::uint32_t(cell);
        }
        for (std::size_t cell = 1; cell < _starts.size(); ++cell)
            _starts[cell] += _starts[cell - 1];
        _entries.resize(circles.size());
        std::uint32_t apart = std::uint32_t(_gridded);
        for (std::size_t i = 0; i < circles.size(); ++i) {
            const auto& c = circles[i];
            const std::uint32_t slot = _slots[i] == Apart ? apart++ : --_starts[_slots[i]];
            _entries[slot] = {c.x, c.y, c.radius, std::uint32_t(i)};
            _slots[i] = slot;
        }
    }

    // The circle at `index` in the list the grid was built from is no longer there.
    void Strike(std::size_t index) {
        Entry& e = _entries[_slots[index]];
        e.x = e.y = INFINITY;
        e.radius = -INFINITY;
    }

    // Calls `near(entry)` for every circle that may come within `reach` of the centre, and for some
    // beyond it: the caller makes the exact test.
    template <class Near>
    void ForEachNear(float x, float y, float reach, Near near) const {
        for (std::size_t i = _gridded; i < _entries.size(); ++i)
            near(_entries[i]);
        // Wide enough for the largest circle in a cell and for float rounding far from the origin.
        const float span = (reach + _widest) * 1.0001f + 1e-6f * (Magnitude(x) + Magnitude(y));
        const int lowX = Column(x - span), highX = Column(x + span);
        const int lowY = Row(y - span), highY = Row(y + span);
        // A row's cells are consecutive, and so are their entries.
        for (int row = lowY; row <= highY; ++row) {
            const std::uint32_t* starts = &_starts[std::size_t(row) * std::size_t(_columns)];
            for (std::uint32_t i = starts[lowX], end = starts[highX + 1]; i < end; ++i)
                near(_entries[i]);
        }
    }

private:
    // Written so that NaN stays out.
    bool InACell(float x, float y, float radius) const {
        return std::isfinite(x) && std::isfinite(y) && radius <= _size;
    }
    // Sizes the cells over the box of the gridded centres and clears their counts.
    void Lay(float left, float right, float bottom, float top);
    static float Magnitude(float v) { return v < 0 ? -v : v; }
    // Both monotonic in `v`, so a centre at or beyond a query's edge falls in or beyond that edge's
    // cell; what lies outside the grid falls in its border cells.
    int Column(float v) const { return Clamp((v - _left) * _inverseSize, _lastColumn); }
    int Row(float v) const { return Clamp((v - _bottom) * _inverseSize, _lastRow); }
    std::size_t CellOf(float x, float y) const {
        return std::size_t(Row(y)) * std::size_t(_columns) + std::size_t(Column(x));
    }
    // NaN falls in the first.
    static int Clamp(float cell, float last) { return int(std::min(std::max(0.f, cell), last)); }

    float _size = 1, _inverseSize = 1;
    float _left = 0, _bottom = 0;
    int _columns = 1, _rows = 1;
    float _lastColumn = 0, _lastRow = 0;
    float _widest = 0;                  // the largest radius in a cell
    std::vector<Entry> _entries;        // by cell, rows from the bottom, each from the left; then those apart
    std::vector<std::uint32_t> _slots;  // each circle's entry
    std::size_t _gridded = 0;           // entries in cells
    std::vector<std::uint32_t> _starts; // each cell's first entry, and one past the last cell's
};

} // namespace detail
