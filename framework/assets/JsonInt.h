#pragma once
// Whole-number fields of the JSON files the asset system reads (the catalogue, the
// package map). nlohmann converts a number that no int holds (1e300, 5e19) with a
// plain cast, which is undefined: these readers check the range and name the field.

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace Velmora::detail {

// The field `key` of `object` as an int, `fallback` when absent. A number out of the
// int range, a fraction or a non-number throws std::invalid_argument starting with
// `label` (e.g. "\"size\" of bundle ui/main").
inline int JsonIntField(const nlohmann::json& object, const char* key, int fallback, const std::string& label) {
  const auto it = object.find(key);
  if (it == object.end()) return fallback;
  const nlohmann::json& v = *it;
  constexpr auto lo = std::numeric_limits<int>::min();
  constexpr auto hi = std::numeric_limits<int>::max();
  if (v.is_number_unsigned()) {
    const auto n = v.get<std::uint64_t>();
    if (n <= static_cast<std::uint64_t>(hi)) return static_cast<int>(n);
  } else if (v.is_number_integer()) {
    const auto n = v.get<std::int64_t>();
    if (n >= lo && n <= hi) return static_cast<int>(n);
  } else if (v.is_number_float()) {
    const double d = v.get<double>();
    if (std::isfinite(d) && std::trunc(d) != d) throw std::invalid_argument(label + " is not a whole number: " + v.dump());
    if (d >= lo && d <= hi) return static_cast<int>(d);
  } else {
    throw std::invalid_argument(label + " is not a number: " + v.dump());
  }
  throw std::invalid_argument(label + " is out of range: " + v.dump());
}

}  // namespace Velmora::detail
