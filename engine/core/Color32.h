#pragma once
// Colours in 8-bit channels, as vertex colour streams store them. Converting from a
// float colour clamps each channel to [0, 1] and rounds to the nearest step.

#include <cstdint>

#include "engine/core/Color.h"

namespace Engine {

struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;

  constexpr Color32() = default;
  constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
      : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color32 FromColor(const Color& c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
  }
  constexpr Color ToColor() const {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
  }

  constexpr bool operator==(const Color32&) const = default;

 private:
  static constexpr std::uint8_t Channel(float v) {
    // NaN fails both tests and reads as 0.
    const float scaled = (v >= 1.0f ? 1.0f : (v > 0.0f ? v : 0.0f)) * 255.0f;
    const int whole = static_cast<int>(scaled);
    return static_cast<std::uint8_t>(scaled - static_cast<float>(whole) >= 0.5f ? whole + 1 : whole);
  }
};

}  // namespace Engine
