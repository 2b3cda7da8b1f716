#include "framework/core/ValueExtensions.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace Velmora {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

bool ParseFloat(std::string_view part, float& out) {
  while (!part.empty() && IsBlank(part.front())) part.remove_prefix(1);
  while (!part.empty() && IsBlank(part.back())) part.remove_suffix(1);
  if (part.empty()) return false;
  const std::string s(part);
  char* end = nullptr;
  errno = 0;
  const float v = std::strtof(s.c_str(), &end);
  // Too large for a float is an error; a number too small for a normal float reads
  // as the subnormal (or zero) it rounds to, as the 32-bit float parser does, though
  // strtof reports it as out of range too. "inf" and "nan" spelled out are accepted.
  if (end != s.c_str() + s.size() || (errno == ERANGE && std::isinf(v))) return false;
  out = v;
  return true;
}

// Reads `count` floats; false with the reason in `error`.
bool ParseParts(std::string_view text, int count, float* out, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why + ": \"" + std::string(text) + "\"";
    return false;
  };
  if (text.size() < 2) return fail("text too short to hold a bracketed value");
  std::vector<std::string_view> parts;
  std::string_view inner = text.substr(1, text.size() - 2);
  for (size_t comma; (comma = inner.find(',')) != std::string_view::npos;) {
    parts.push_back(inner.substr(0, comma));
    inner.remove_prefix(comma + 1);
  }
  parts.push_back(inner);
  if (static_cast<int>(parts.size()) < count)
    return fail("expected " + std::to_string(count) + " numbers, found " + std::to_string(parts.size()) +
                " parts");
  for (int i = 0; i < count; ++i)
    if (!ParseFloat(parts[static_cast<size_t>(i)], out[i]))
      return fail("part " + std::to_string(i + 1) + " is not a number");
  return true;
}

float Clamp01(float v) {
  if (std::isnan(v)) return 0;
  return std::clamp(v, 0.0f, 1.0f);  // -inf -> 0, +inf -> 1
}

}  // namespace

std::optional<Engine::Vector2> Vector2Extensions::Parse(std::string_view text, std::string* error) {
  float v[2];
  if (!ParseParts(text, 2, v, error)) return std::nullopt;
  return Engine::Vector2(v[0], v[1]);
}
std::optional<Engine::Vector3> Vector3Extensions::Parse(std::string_view text, std::string* error) {
  float v[3];
  if (!ParseParts(text, 3, v, error)) return std::nullopt;
  return Engine::Vector3(v[0], v[1], v[2]);
}
std::optional<Engine::Vector4> Vector4Extensions::Parse(std::string_view text, std::string* error) {
  float v[4];
  if (!ParseParts(text, 4, v, error)) return std::nullopt;
  return Engine::Vector4(v[0], v[1], v[2], v[3]);
}
std::optional<Engine::Quaternion> QuaternionExtensions::Parse(std::string_view text, std::string* error) {
  float v[4];
  if (!ParseParts(text, 4, v, error)) return std::nullopt;
  return Engine::Quaternion(v[3], v[0], v[1], v[2]);  // x, y, z, w in the text
}

std::vector<Engine::Color>& ColorExtensions::SetAlpha(std::vector<Color>& colors, float alpha) {
  for (Color& c : colors) c.a = alpha;
  return colors;
}
Engine::Color ColorExtensions::SetAlpha(const Color& c, float alpha) { return {c.r, c.g, c.b, alpha}; }
Engine::Color ColorExtensions::Clamp(const Color& c) {
  return {Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), Clamp01(c.a)};
}
float ColorExtensions::Luminance(const Color& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }
Engine::Color ColorExtensions::LerpRGB(const Color& a, const Color& b, float t) {
  t = Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}

}  // namespace Velmora
