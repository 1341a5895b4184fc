#include "platform/physics/detail/CircleGrid.h"

namespace detail {
namespace {
// At most about four cells a circle: a sky with a few far strays gets larger cells.
std::size_t MostAcross(std::size_t circles) {
    return 2 * std::size_t(std::ceil(std::sqrt(double(circles)))) + 2;
}
} // namespace

void CircleGrid::Reserve(std::size_t circles) {
    _entries.reserve(circles);
    _slots.reserve(circles);
    const std::size_t across = MostAcross(circles) + 1;
    _starts.reserve(across * across + 1);
}

void CircleGrid::Lay(float left, float right, float bottom, float top) {
    if (_gridded == 0) left = right = bottom = top = 0;
    // In double, where the sky's breadth cannot overflow.
    const auto most = double(MostAcross(_gridded));
    const double width = double(right) - left, height = double(top) - bottom;
    const auto size = float(std::max({double(_size), width / most, height / most}));
    _inverseSize = 1 / size;
    _left = left, _bottom = bottom;
    _columns = int(width / size) + 1;
    _rows = int(height / size) + 1;
    _lastColumn = float(_columns - 1), _lastRow = float(_rows - 1);
    _starts.assign(std::size_t(_columns) * std::size_t(_rows) + 1, 0);
}

} // namespace detail
