#pragma once
// Which edge of the camera's view a border guards.
enum class BorderEdge { TOP = 0, BOTTOM = 1, LEFT = 2, RIGHT = 3 };
