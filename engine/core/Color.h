/*
 * A small colour value type whose operators work channel by channel, alpha included, and return
 * new colours. Results may leave [0, 1]; Lerp limits its factor, not the channels.
 */
#pragma once
// Colours as the engine keeps them: four floats in [0, 1] (not clamped), linear
// arithmetic, alpha last. Converts to and from glm::vec4 for the shader values.

#include <glm/glm.hpp>

namespace Engine {

struct Color {
  // A default colour is fully transparent and equals Clear(), while the constructor from three
  // floats gives an opaque one.
  float r = 0, g = 0, b = 0, a = 0;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  explicit Color(const glm::vec4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
  glm::vec4 ToVector() const { return {r, g, b, a}; }

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

  constexpr bool operator==(const Color&) const = default;
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Fades alpha as well: White() * 0.5f has alpha 0.5. WithAlpha can put the old alpha back.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }

  static constexpr Color Lerp(const Color& x, const Color& y, float t) {
    // Factors outside the range give an end colour: 1.5 acts as 1 and yields y.
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
};

}  // namespace Engine
