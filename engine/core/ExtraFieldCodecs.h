#pragma once
// Field forms beside those of ComponentFields.h: an optional value (null for none,
// otherwise the value's own form) and integer vectors ([x, y], whole numbers). Include
// next to engine/core/ComponentFields.h.

#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/ComponentFields.h"

namespace Engine {

// Null is none; any other value is read into the held value (a fresh one when there is
// none), so a partial record keeps the members it leaves out.
template <class T>
struct FieldCodec<std::optional<T>> {
  static void Read(const nlohmann::json& j, std::optional<T>& out, const FieldContext& ctx) {
    if (j.is_null()) {
      out.reset();
      return;
    }
    T value = out ? *out : T{};
    FieldCodec<T>::Read(j, value, ctx);
    out = std::move(value);
  }
  static nlohmann::json Write(const std::optional<T>& v) {
    return v ? FieldCodec<T>::Write(*v) : nlohmann::json();
  }
};

template <int N>
struct FieldCodec<glm::vec<N, int, glm::defaultp>> {
  using V = glm::vec<N, int, glm::defaultp>;
  static void Read(const nlohmann::json& j, V& out, const FieldContext&) {
    const std::string kind = "a list of up to " + std::to_string(N) + " whole numbers";
    if (!j.is_array() || j.size() > N) detail::FieldKindError(kind, j);
    V read = out;
    for (int i = 0; i < static_cast<int>(j.size()); ++i) {
      if (!j[i].is_number()) detail::FieldKindError(kind, j);
      read[i] = JsonToInt<int>(j[i], "the value");
    }
    out = read;
  }
  static nlohmann::json Write(const V& v) {
    nlohmann::json a = nlohmann::json::array();
    for (int i = 0; i < N; ++i) a.push_back(v[i]);
    return a;
  }
};

}  // namespace Engine
