#pragma once
// Where a block sits inside the space it is given: the row (upper, middle, lower)
// times three plus the column (left, centre, right). Texts align their lines by it,
// layout groups their children.

namespace Engine {

enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

}  // namespace Engine
