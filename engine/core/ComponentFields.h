#pragma once
// JSON forms of the field types that templates set: numbers, bools, texts, vectors
// ([x, y, z]), colours ([r, g, b, a]) and quaternions ([x, y, z, w]), enumerations
// (their number, or their name where EnumNames gives them), lists, plain records (an object of their declared
// members, see RecordFields) and object references (resolved through the template's FieldContext). A value of
// the wrong kind throws, and so does an integer or enumeration value its field's type cannot hold
// (JsonNumberError); the template reader adds the field's name.

#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Color.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonNumbers.h"
#include "engine/core/Object.h"

namespace Engine {

namespace detail {
// A value for an error text: short enough for a log line.
inline std::string FieldValueText(const nlohmann::json& j) {
  std::string s = j.dump();
  if (s.size() > 60) s = s.substr(0, 57) + "...";
  return s;
}
[[noreturn]] inline void FieldKindError(const std::string& kind, const nlohmann::json& j) {
  throw std::runtime_error("the value is not " + kind + ": " + FieldValueText(j));
}
}  // namespace detail

// Names of an enumeration's values, so a template may write "MainCamera" for the
// number: specialise, in the file that registers the field, with
//   static constexpr std::pair<const char*, E> names[] = {{"MainCamera", E::MainCamera}, ...};
template <class E>
struct EnumNames;
template <class E, class = void>
inline constexpr bool kHasEnumNames = false;
template <class E>
inline constexpr bool kHasEnumNames<E, std::void_t<decltype(EnumNames<E>::names)>> = true;

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_arithmetic_v<V> || std::is_enum_v<V>>> {
  static void Read(const nlohmann::json& j, V& out, const FieldContext&) {
    if constexpr (std::is_same_v<V, bool>) {
      if (!j.is_boolean() && !j.is_number()) detail::FieldKindError("true or false", j);
      out = j.is_boolean() ? j.get<bool>() : j.get<double>() != 0;
    } else if constexpr (std::is_enum_v<V>) {
      if constexpr (kHasEnumNames<V>) {
        if (j.is_string()) {
          std::string known;
          for (const auto& [name, value] : EnumNames<V>::names) {
            if (j.get<std::string>() == name) {
              out = value;
              return;
            }
            known += known.empty() ? name : std::string(", ") + name;
          }
          detail::FieldKindError("one of " + known, j);
        }
      }
      if (!j.is_number()) detail::FieldKindError("a number", j);
      out = static_cast<V>(JsonToInt<std::underlying_type_t<V>>(j, "the value"));
    } else if constexpr (std::is_integral_v<V>) {
      if (j.is_number())
        out = JsonToInt<V>(j, "the value");
      else if (j.is_boolean())
        out = static_cast<V>(j.get<bool>());
      else
        detail::FieldKindError("a number", j);
    } else {
      if (j.is_number())
        out = j.get<V>();
      else if (j.is_boolean())
        out = static_cast<V>(j.get<bool>());
      else
        detail::FieldKindError("a number", j);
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
    if (!j.is_string()) detail::FieldKindError("a text", j);
    out = j.get<std::string>();
  }
  static nlohmann::json Write(const std::string& v) { return v; }
};

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
  using V = glm::vec<N, float, glm::defaultp>;
  static void Read(const nlohmann::json& j, V& out, const FieldContext&) {
    if (!j.is_array() || j.size() > N)
      detail::FieldKindError("a list of up to " + std::to_string(N) + " numbers", j);
    for (int i = 0; i < N && i < static_cast<int>(j.size()); ++i) {
      if (!j[i].is_number()) detail::FieldKindError("a list of up to " + std::to_string(N) + " numbers", j);
      out[i] = j[i].get<float>();
    }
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
    if (!j.is_array() || j.size() != 4) detail::FieldKindError("a list of four numbers", j);
    for (const auto& n : j)
      if (!n.is_number()) detail::FieldKindError("a list of four numbers", j);
    out = glm::quat(j[3].get<float>(), j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
  }
  static nlohmann::json Write(const glm::quat& q) { return nlohmann::json::array({q.x, q.y, q.z, q.w}); }
};

// [r, g, b] or [r, g, b, a]; a shorter list keeps the rest.
template <>
struct FieldCodec<Color> {
  static void Read(const nlohmann::json& j, Color& out, const FieldContext&) {
    if (!j.is_array() || j.size() > 4) detail::FieldKindError("a colour [r, g, b, a]", j);
    float* parts[4] = {&out.r, &out.g, &out.b, &out.a};
    for (std::size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) detail::FieldKindError("a colour [r, g, b, a]", j);
      *parts[i] = j[i].get<float>();
    }
  }
  static nlohmann::json Write(const Color& c) { return nlohmann::json::array({c.r, c.g, c.b, c.a}); }
};

template <class E>
struct FieldCodec<std::vector<E>> {
  static void Read(const nlohmann::json& j, std::vector<E>& out, const FieldContext& ctx) {
    if (!j.is_array()) detail::FieldKindError("a list", j);
    std::vector<E> read;
    read.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      E e{};
      try {
        FieldCodec<E>::Read(j[i], e, ctx);
      } catch (const std::exception& bad) {
        throw std::runtime_error("entry " + std::to_string(i) + ": " + bad.what());
      }
      read.push_back(std::move(e));
    }
    out = std::move(read);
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
    // An object's path where a component belongs means that object's component of the
    // type ("target": "Leader" for a transform).
    if constexpr (std::is_base_of_v<Component, T> && !std::is_same_v<T, Component>) {
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        if constexpr (std::is_base_of_v<Transform, T>)
          o = go->transform();
        else
          o = go->GetComponent<T>();
      }
    }
    out = Ref<T>(dynamic_cast<T*>(o));
  }
  static nlohmann::json Write(const Ref<T>& r) { return r ? nlohmann::json(r->Name()) : nlohmann::json(); }
};

// A plain record's members, declared once for every use of the record in templates:
//
//   template <>
//   struct Engine::RecordFields<Game::ShaderFloat> {
//     static constexpr auto members = std::tuple{
//         Engine::RecordMember{"propName", &Game::ShaderFloat::propName},
//         Engine::RecordMember{"dayValue", &Game::ShaderFloat::dayValue}};
//   };
//
// Its JSON form is an object of those members, each in its own field form; a member
// left out keeps its value, a member the record does not have is refused by name.
template <class C, class M>
struct RecordMember {
  const char* name;
  M C::*member;
};
template <class C, class M>
RecordMember(const char*, M C::*) -> RecordMember<C, M>;

template <class R>
struct RecordFields;

template <class R, class = void>
inline constexpr bool kIsFieldRecord = false;
template <class R>
inline constexpr bool kIsFieldRecord<R, std::void_t<decltype(RecordFields<R>::members)>> = true;

template <class R>
struct FieldCodec<R, std::enable_if_t<kIsFieldRecord<R>>> {
  static void Read(const nlohmann::json& j, R& out, const FieldContext& ctx) {
    if (!j.is_object()) detail::FieldKindError("an object", j);
    for (auto it = j.begin(); it != j.end(); ++it) {
      const bool known = std::apply([&](const auto&... m) { return ((it.key() == m.name) || ...); },
                                    RecordFields<R>::members);
      if (!known) throw std::runtime_error("there is no member '" + it.key() + "'");
    }
    std::apply([&](const auto&... m) { (ReadMember(j, out, m, ctx), ...); }, RecordFields<R>::members);
  }
  static nlohmann::json Write(const R& r) {
    nlohmann::json o = nlohmann::json::object();
    std::apply([&](const auto&... m) { ((o[m.name] = WriteMember(r, m)), ...); }, RecordFields<R>::members);
    return o;
  }

 private:
  template <class C, class M>
  static void ReadMember(const nlohmann::json& j, R& out, const RecordMember<C, M>& m,
                         const FieldContext& ctx) {
    auto it = j.find(m.name);
    if (it == j.end()) return;
    try {
      FieldCodec<M>::Read(*it, out.*(m.member), ctx);
    } catch (const std::exception& bad) {
      throw std::runtime_error(std::string("member '") + m.name + "': " + bad.what());
    }
  }
  template <class C, class M>
  static nlohmann::json WriteMember(const R& r, const RecordMember<C, M>& m) {
    return FieldCodec<M>::Write(r.*(m.member));
  }
};

}  // namespace Engine
