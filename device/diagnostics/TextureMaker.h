#pragma once
// The overlay's procedural textures, so it needs no assets. Square, RGBA, no mip levels,
// clamped at the edges and bilinear unless said; pixel (x, y) counts x from the left
// column and y from the bottom row. Every pixel is written and the texture uploaded.

#include <memory>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Color.h"

namespace Velmora {

class TextureMaker {
 public:
  using Texture = std::shared_ptr<Engine::Texture2D>;

  static Texture Monochromatic(int size, const Engine::Color& color);
  // 1 × 1, point filtered.
  static Texture Monochromatic(const Engine::Color& color);
  // Opaque grey; the 1 × 1 form is point filtered.
  static Texture Gray(float gray);
  static Texture Gray(int size, float gray);
  // `fg` inside the circle of radius size / 2 (integer division) round (r, r).
  static Texture Dot(int size, const Engine::Color& fg, const Engine::Color& bg);
  // `fg` in the quarter named, split at h = size / 2 with the middle row and column
  // belonging to neither.
  static Texture CornerTopLeft(int size, const Engine::Color& fg, const Engine::Color& bg);
  static Texture CornerTopRight(int size, const Engine::Color& fg, const Engine::Color& bg);
  static Texture CornerBottomLeft(int size, const Engine::Color& fg, const Engine::Color& bg);
  static Texture CornerBottomRight(int size, const Engine::Color& fg, const Engine::Color& bg);
  // `fg` on both diagonals, `thickness` pixels to each side.
  static Texture Cross(int size, int thickness, const Engine::Color& fg, const Engine::Color& bg);
};

}  // namespace Velmora
