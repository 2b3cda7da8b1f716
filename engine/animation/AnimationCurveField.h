#pragma once
// The template form of an animation curve, for components that declare a curve field
// (include this next to engine/core/ComponentFields.h):
//
//   {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 1}, ...],
//    "preWrapMode": "ClampForever", "postWrapMode": "Loop"}
//
// Keys come in rising time order; a key's members left out are 0. A tangent may be
// "Infinity" or "-Infinity" (a step). A wrap mode is its name or the engine's number
// (Default 0, Once 1, Loop 2, PingPong 4, ClampForever 8); left out it stays ClampForever.
// Anything else is refused naming the key or member.

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/ComponentFields.h"

namespace Engine {

namespace detail {

inline float ReadCurveNumber(const nlohmann::json& j, const char* member, bool tangent) {
  if (j.is_number()) return j.get<float>();
  if (tangent && j.is_string()) {
    if (j.get<std::string>() == "Infinity") return std::numeric_limits<float>::infinity();
    if (j.get<std::string>() == "-Infinity") return -std::numeric_limits<float>::infinity();
  }
  throw std::runtime_error(std::string("member '") + member + "' is not a number" +
                           (tangent ? " or \"Infinity\"" : "") + ": " + FieldValueText(j));
}

inline nlohmann::json WriteCurveNumber(float v) {
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  return v;
}

inline WrapMode ReadWrapMode(const nlohmann::json& j, const char* member) {
  static const std::pair<const char*, WrapMode> kModes[] = {{"Default", WrapMode::Default},
                                                            {"Once", WrapMode::Once},
                                                            {"Loop", WrapMode::Loop},
                                                            {"PingPong", WrapMode::PingPong},
                                                            {"ClampForever", WrapMode::ClampForever}};
  for (const auto& [name, mode] : kModes)
    if ((j.is_string() && j.get<std::string>() == name) ||
        (j.is_number_integer() && j.get<long long>() == static_cast<long long>(mode)))
      return mode;
  throw std::runtime_error(
      std::string("\"") + member +
      "\" is not a wrap mode (Default, Once, Loop, PingPong, ClampForever): " + FieldValueText(j));
}

inline const char* WrapModeName(WrapMode m) {
  switch (m) {
    case WrapMode::Default:
      return "Default";
    case WrapMode::Once:
      return "Once";
    case WrapMode::Loop:
      return "Loop";
    case WrapMode::PingPong:
      return "PingPong";
    case WrapMode::ClampForever:
      return "ClampForever";
  }
  return "ClampForever";
}

}  // namespace detail

template <>
struct FieldCodec<Keyframe> {
  static void Read(const nlohmann::json& j, Keyframe& out, const FieldContext&) {
    if (!j.is_object()) FieldKindErrorOf(j);
    Keyframe k;
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& m = it.key();
      if (m == "time")
        k.time = detail::ReadCurveNumber(*it, "time", false);
      else if (m == "value")
        k.value = detail::ReadCurveNumber(*it, "value", false);
      else if (m == "inTangent")
        k.inTangent = detail::ReadCurveNumber(*it, "inTangent", true);
      else if (m == "outTangent")
        k.outTangent = detail::ReadCurveNumber(*it, "outTangent", true);
      else
        throw std::runtime_error("there is no member '" + m + "'");
    }
    out = k;
  }
  static nlohmann::json Write(const Keyframe& k) {
    return {{"time", k.time},
            {"value", k.value},
            {"inTangent", detail::WriteCurveNumber(k.inTangent)},
            {"outTangent", detail::WriteCurveNumber(k.outTangent)}};
  }

 private:
  [[noreturn]] static void FieldKindErrorOf(const nlohmann::json& j) {
    detail::FieldKindError("a key {\"time\", \"value\", \"inTangent\", \"outTangent\"}", j);
  }
};

template <>
struct FieldCodec<AnimationCurve> {
  static void Read(const nlohmann::json& j, AnimationCurve& out, const FieldContext& ctx) {
    if (!j.is_object()) detail::FieldKindError("a curve {\"keys\", \"preWrapMode\", \"postWrapMode\"}", j);
    AnimationCurve c;
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& m = it.key();
      if (m == "keys") {
        try {
          FieldCodec<std::vector<Keyframe>>::Read(*it, c.keys, ctx);
        } catch (const std::exception& bad) {
          throw std::runtime_error(std::string("\"keys\": ") + bad.what());
        }
      } else if (m == "preWrapMode") {
        c.preWrapMode = detail::ReadWrapMode(*it, "preWrapMode");
      } else if (m == "postWrapMode") {
        c.postWrapMode = detail::ReadWrapMode(*it, "postWrapMode");
      } else {
        throw std::runtime_error("there is no member '" + m + "'");
      }
    }
    // Evaluation finds a key's span by time: keys out of order (or two at one time)
    // would give a curve no editor could have made.
    for (std::size_t i = 1; i < c.keys.size(); ++i)
      if (!(c.keys[i].time > c.keys[i - 1].time))
        throw std::runtime_error("\"keys\": key " + std::to_string(i) + " (time " +
                                 std::to_string(c.keys[i].time) + ") does not come after key " +
                                 std::to_string(i - 1));
    out = std::move(c);
  }
  static nlohmann::json Write(const AnimationCurve& c) {
    return {{"keys", FieldCodec<std::vector<Keyframe>>::Write(c.keys)},
            {"preWrapMode", detail::WrapModeName(c.preWrapMode)},
            {"postWrapMode", detail::WrapModeName(c.postWrapMode)}};
  }
};

}  // namespace Engine
