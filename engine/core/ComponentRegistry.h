#pragma once
// The component type registry: type names, factories, copy functions for
// Instantiate, and named fields that templates in asset bundles set from JSON.
// Only the JSON forward declarations are seen here: a type that declares fields
// (Builder::Field) and code that reads or writes field values include
// engine/core/ComponentFields.h, which brings the JSON reader and the codecs.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

class Component;
class GameObject;
class Object;

namespace detail {
void ForEachLiveObject(const std::function<void(GameObject*)>& fn);
}

// Resolves object references in template data (a path inside the template tree).
struct FieldContext {
  std::function<Object*(const nlohmann::json&)> resolve;
  // Only checking the form (the bundle builder): there is nothing to resolve against,
  // so a codec that would report an unresolved reference stays quiet.
  bool checkOnly = false;
};

struct FieldInfo {
  std::string name;
  std::function<void(Component&, const nlohmann::json&, const FieldContext&)> set;
  std::function<nlohmann::json(const Component&)> get;
  // Copies the member itself (for Instantiate of types without a copy constructor), so
  // references keep their objects until they are remapped.
  std::function<void(Component& to, const Component& from)> copy;
  // Reads a value into a scratch copy of the field, throwing what `set` would throw,
  // without a component: what the bundle builder checks templates and scenes with.
  // References go to `ctx.resolve` (which may refuse a path) and resolve to nothing.
  std::function<void(const nlohmann::json&, const FieldContext& ctx)> check;
};

struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::function<std::unique_ptr<Component>(const Component&)> clone;
  std::vector<FieldInfo> fields;
  bool cloneCopiesFields = true;  // false: Clone default-constructs, then copies `fields`
  const FieldInfo* FindField(std::string_view field) const;
};

namespace detail {
// Whether a field's member can be assigned (a list asks its elements: the standard
// containers claim assignment even when their elements have none).
template <class V>
inline constexpr bool kFieldAssignable = std::is_copy_assignable_v<V>;
template <class E, class A>
inline constexpr bool kFieldAssignable<std::vector<E, A>> = kFieldAssignable<E>;
}  // namespace detail

// Converts one field value between C++ and JSON; specialised in ComponentFields.h.
template <class V, class = void>
struct FieldCodec;

class ComponentRegistry {
 public:
  // Registers T under `name` (idempotent). Returns a builder for its fields.
  template <class T>
  class Builder {
   public:
    explicit Builder(ComponentType& t) : t_(t) {}
    // Needs the codec of V, so the caller includes engine/core/ComponentFields.h. The
    // member may be declared by a base of T (a graphic's colour on an image).
    template <class V, class C>
    requires std::is_base_of_v<C, T> Builder& Field(std::string name, V C::*member) {
      FieldInfo f;
      f.name = std::move(name);
      f.set = [member](Component& c, const nlohmann::json& j, const FieldContext& ctx) {
        FieldCodec<V>::Read(j, static_cast<T&>(c).*member, ctx);
      };
      f.get = [member](const Component& c) { return FieldCodec<V>::Write(static_cast<const T&>(c).*member); };
      if constexpr (detail::kFieldAssignable<V>)
        f.copy = [member](Component& to, const Component& from) {
          static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
        };
      if constexpr (std::is_default_constructible_v<V>)
        f.check = [](const nlohmann::json& j, const FieldContext& outer) {
          V scratch{};
          FieldContext ctx = outer;
          ctx.checkOnly = true;
          FieldCodec<V>::Read(j, scratch, ctx);
        };
      for (auto& existing : t_.fields)
        if (existing.name == f.name) {
          existing = std::move(f);
          return *this;
        }
      t_.fields.push_back(std::move(f));
      return *this;
    }

   private:
    ComponentType& t_;
  };

  template <class T>
  static Builder<T> Register(std::string name) {
    ComponentType& t = Slot(typeid(T));
    t.name = name;
    if constexpr (std::is_default_constructible_v<T>)
      t.create = [] { return std::unique_ptr<Component>(new T()); };
    SetCloner<T>(t);
    ByName().insert_or_assign(std::move(name), std::type_index(typeid(T)));
    return Builder<T>(t);
  }

  template <class T>
  static void EnsureCloner() {
    ComponentType& t = Slot(typeid(T));
    if (!t.clone) SetCloner<T>(t);
  }

  static const ComponentType* Find(std::string_view name);
  // Every registered type name, in name order.
  static std::vector<std::string> Names();
  static const ComponentType* Find(std::type_index type);
  static std::unique_ptr<Component> Create(std::string_view name);
  // A copy of `c` (its fields and enabled flag), or null when its type cannot be copied.
  static std::unique_ptr<Component> Clone(const Component& c);
  // The registered name of the component's type, or empty.
  static std::string NameOf(const Component& c);

 private:
  template <class T>
  static void SetCloner(ComponentType& t) {
    t.cloneCopiesFields = std::is_copy_constructible_v<T>;
    if constexpr (std::is_copy_constructible_v<T>) {
      t.clone = [](const Component& c) {
        return std::unique_ptr<Component>(new T(static_cast<const T&>(c)));
      };
    } else {
      // Types that cannot be copied get a fresh default instance with their fields copied.
      if constexpr (std::is_default_constructible_v<T>)
        t.clone = [](const Component&) { return std::unique_ptr<Component>(new T()); };
    }
  }
  static ComponentType& Slot(std::type_index type);
  static std::map<std::string, std::type_index, std::less<>>& ByName();
};

}  // namespace Engine
