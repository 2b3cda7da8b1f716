#pragma once
// JSON forms of the field types that templates set: numbers, bools, texts, vectors
// ([x, y, z]), colours and quaternions ([x, y, z, w]), enumerations (their number),
// lists, and object references (resolved through the template's FieldContext). An integer
// or enumeration value its field's type cannot hold throws JsonNumberError.

#include <string>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/JsonNumbers.h"
#include "engine/core/Object.h"

namespace Engine {

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_arithmetic_v<V> || std::is_enum_v<V>>> {
  static void Read(const nlohmann::json& j, V& out, const FieldContext&) {
    if constexpr (std::is_same_v<V, bool>) {
      out = j.is_boolean() ? j.get<bool>() : (j.is_number() ? j.get<double>() != 0 : out);
    } else if constexpr (std::is_enum_v<V>) {
      if (j.is_number()) out = static_cast<V>(JsonToInt<std::underlying_type_t<V>>(j, "the value"));
    } else if constexpr (std::is_integral_v<V>) {
      if (j.is_number())
        out = JsonToInt<V>(j, "the value");
      else if (j.is_boolean())
        out = static_cast<V>(j.get<bool>());
    } else {
      if (j.is_number())
        out = j.get<V>();
      else if (j.is_boolean())
        out = static_cast<V>(j.get<bool>());
    }
  }
  static nlohmann::json Write(const V& v) {
    if constexpr (std::is_enum_v<V>)
      return static_cast<long long>(v);
    else
      return v;
  }
};

template <>
struct FieldCodec<std::string> {
  static void Read(const nlohmann::json& j, std::string& out, const FieldContext&) {
    if (j.is_string()) out = j.get<std::string>();
  }
  static nlohmann::json Write(const std::string& v) { return v; }
};

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
  using V = glm::vec<N, float, glm::defaultp>;
  static void Read(const nlohmann::json& j, V& out, const FieldContext&) {
    if (!j.is_array()) return;
    for (int i = 0; i < N && i < static_cast<int>(j.size()); ++i)
      if (j[i].is_number()) out[i] = j[i].get<float>();
  }
  static nlohmann::json Write(const V& v) {
    nlohmann::json a = nlohmann::json::array();
    for (int i = 0; i < N; ++i) a.push_back(v[i]);
    return a;
  }
};

template <>
struct FieldCodec<glm::quat> {
  static void Read(const nlohmann::json& j, glm::quat& out, const FieldContext&) {
    if (j.is_array() && j.size() == 4)
      out = glm::quat(j[3].get<float>(), j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
  }
  static nlohmann::json Write(const glm::quat& q) { return nlohmann::json::array({q.x, q.y, q.z, q.w}); }
};

template <class E>
struct FieldCodec<std::vector<E>> {
  static void Read(const nlohmann::json& j, std::vector<E>& out, const FieldContext& ctx) {
    if (!j.is_array()) return;
    out.clear();
    out.reserve(j.size());
    for (const auto& item : j) {
      E e{};
      FieldCodec<E>::Read(item, e, ctx);
      out.push_back(std::move(e));
    }
  }
  static nlohmann::json Write(const std::vector<E>& v) {
    nlohmann::json a = nlohmann::json::array();
    for (const auto& e : v) a.push_back(FieldCodec<E>::Write(e));
    return a;
  }
};

template <class T>
struct FieldCodec<Ref<T>> {
  static void Read(const nlohmann::json& j, Ref<T>& out, const FieldContext& ctx) {
    if (j.is_null()) {
      out.Reset();
      return;
    }
    Object* o = ctx.resolve ? ctx.resolve(j) : nullptr;
    out = Ref<T>(dynamic_cast<T*>(o));
  }
  static nlohmann::json Write(const Ref<T>& r) { return r ? nlohmann::json(r->Name()) : nlohmann::json(); }
};

}  // namespace Engine
