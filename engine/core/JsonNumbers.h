#pragma once
// Checked reads of JSON numbers as integers. A plain conversion of a number the target
// type cannot hold (1e300 or 5e19 as an int) is undefined or silently wraps; these
// readers refuse it with an error that names the field instead. Fractions are cut
// toward zero and booleans read as 0 or 1, as the plain conversion does.
//
//   go->SetLayer(Engine::JsonIntField(data, "layer", 0, "\"layer\" of 'Panel'"));
//   out = Engine::JsonToInt<std::uint16_t>(j, "\"port\"");

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace Engine {

// Thrown for a value that is not a number, or one outside the integer type's range.
class JsonNumberError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {

template <class T>
bool IntFits(std::int64_t v) {
  if (v < 0)
    return std::numeric_limits<T>::is_signed && v >= static_cast<std::int64_t>(std::numeric_limits<T>::min());
  return static_cast<std::uint64_t>(v) <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
}

template <class T>
bool IntFits(std::uint64_t v) {
  return v <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
}

}  // namespace detail

// `j` as T; `what` names the value in the error ("\"width\" of texture 'atlas'").
template <class T>
T JsonToInt(const nlohmann::json& j, std::string_view what) {
  static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>, "JsonToInt reads integers");
  using Limits = std::numeric_limits<T>;
  switch (j.type()) {
    case nlohmann::json::value_t::boolean:
      return static_cast<T>(j.get<bool>());
    case nlohmann::json::value_t::number_integer:
      if (const auto v = j.get<std::int64_t>(); detail::IntFits<T>(v)) return static_cast<T>(v);
      break;
    case nlohmann::json::value_t::number_unsigned:
      if (const auto v = j.get<std::uint64_t>(); detail::IntFits<T>(v)) return static_cast<T>(v);
      break;
    case nlohmann::json::value_t::number_float: {
      const double t = std::trunc(j.get<double>());
      // Both bounds are powers of two, so they are exact as doubles: [lo, hi).
      const double hi = std::ldexp(1.0, Limits::digits);
      const double lo = Limits::is_signed ? -hi : 0.0;
      if (t >= lo && t < hi) return static_cast<T>(t);
      break;
    }
    default:
      throw JsonNumberError(std::string(what) + " is not a number: " + j.dump());
  }
  throw JsonNumberError(std::string(what) + " is out of range: " + j.dump() + " (allowed " +
                        std::to_string(+Limits::min()) + " to " + std::to_string(+Limits::max()) + ")");
}

// obj[key] as T, or `fallback` when `obj` has no such key. `what` names the field in the
// error; empty, it is the key in quotes.
template <class T>
T JsonIntField(const nlohmann::json& obj, std::string_view key, T fallback, std::string_view what = {}) {
  const auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  return JsonToInt<T>(*it, what.empty() ? "\"" + std::string(key) + "\"" : std::string(what));
}

// `j` as a float. A number a float cannot hold (1e300) would be undefined once
// narrowed, so it is refused as out of range, naming `what`.
inline float JsonToFloat(const nlohmann::json& j, std::string_view what) {
  if (!j.is_number()) throw JsonNumberError(std::string(what) + " is not a number: " + j.dump());
  const double d = j.get<double>();
  if (!(std::fabs(d) <= std::numeric_limits<float>::max()))
    throw JsonNumberError(std::string(what) + " is outside the range of a float: " + j.dump());
  return static_cast<float>(d);
}

}  // namespace Engine
