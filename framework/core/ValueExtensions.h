#pragma once
// Parsing vectors and quaternions from text, and colour helpers.
//
// Parse drops the first and the last character (the brackets, whatever they are),
// splits the rest at "," and reads the first 2, 3 or 4 parts as floats (x, y, z, w);
// further parts are ignored, blanks around a number are accepted. A text too short to
// hold brackets, too few parts or a part that is not a number (or too large for a
// float) gives no value and the reason in `error`; a number below the smallest normal
// float reads as the subnormal or zero it rounds to.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Transform.h"

namespace Velmora {

struct Vector2Extensions {
  static std::optional<Engine::Vector2> Parse(std::string_view text, std::string* error = nullptr);
};
struct Vector3Extensions {
  static std::optional<Engine::Vector3> Parse(std::string_view text, std::string* error = nullptr);
};
struct Vector4Extensions {
  static std::optional<Engine::Vector4> Parse(std::string_view text, std::string* error = nullptr);
};
struct QuaternionExtensions {
  static std::optional<Engine::Quaternion> Parse(std::string_view text, std::string* error = nullptr);
};

struct ColorExtensions {
  using Color = Engine::Color;
  // Every alpha of the list replaced; returns the same list.
  static std::vector<Color>& SetAlpha(std::vector<Color>& colors, float alpha);
  static Color SetAlpha(const Color& c, float alpha);
  // NaN and -inf become 0, +inf 1, anything else is clamped to [0, 1].
  static Color Clamp(const Color& c);
  static float Luminance(const Color& c);
  // r, g and b from a to b with t clamped to [0, 1]; alpha from a.
  static Color LerpRGB(const Color& a, const Color& b, float t);
};

}  // namespace Velmora
