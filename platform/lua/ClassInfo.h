#pragma once
// Process-wide identity of every type the bridge pushes: one ClassInfo per C++ type,
// found by address, so no run-time type information is needed. A wrapper fills in
// the name and the base link when it registers the class.

#include <cstdint>
#include <type_traits>

namespace Lua {

struct ClassInfo {
  const char* name = nullptr;        // dotted full name, e.g. "Game.MsgHandler"
  const ClassInfo* base = nullptr;   // declared base, or null
  void* (*toBase)(void*) = nullptr;  // adjusts a pointer to this type into one to base
  bool engineObject = false;         // derives from Engine::Object (reads nil once destroyed)
  const char* Name() const { return name ? name : "object"; }
};

namespace detail {
template <class T>
inline ClassInfo classInfo{};
}

template <class T>
ClassInfo* ClassOf() {
  return &detail::classInfo<std::remove_cv_t<T>>;
}

// Declares `Base` as the base of `T` for the bridge's object checks.
template <class T, class Base>
void LinkBase() {
  static_assert(std::is_base_of_v<Base, T>);
  ClassInfo* c = ClassOf<T>();
  c->base = ClassOf<Base>();
  c->toBase = [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); };
}

// Is `from` the class `to` or derived from it? Adjusts *p along the way.
inline bool CastTo(const ClassInfo* from, const ClassInfo* to, void** p) {
  for (const ClassInfo* c = from; c; c = c->base) {
    if (c == to) return true;
    if (!c->toBase) return false;
    *p = c->toBase(*p);
  }
  return false;
}

}  // namespace Lua
