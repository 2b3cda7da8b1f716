#pragma once
// Typed access to the Lua stack: for each C++ type, a checked read (Check: a wrong
// value throws ArgError with "{0} expected, got {1}"), an unchecked read (To), a type
// test (Is, used to choose among overload forms) and a push. The success paths
// allocate nothing and copy no strings (a std::string parameter is the one copy its
// member asks for).
//
// Objects travel as userdata boxes: a pointer, the ClassInfo of its static type and,
// for engine objects, the object's life record, so a destroyed engine object reads as
// nil. Pushing the same live object twice yields the same userdata.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "platform/lua/ClassInfo.h"
#include "platform/lua/LuaApi.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/LuaRef.h"

namespace Lua {

// ---------------------------------------------------------------- conversions

// Number to integer: truncation toward zero; NaN gives 0 and values outside the
// type's range saturate, so no conversion is undefined.
template <class I>
I SaturateToInteger(double v) {
  static_assert(std::is_integral_v<I>);
  if (std::isnan(v)) return 0;
  constexpr double lo = static_cast<double>(std::numeric_limits<I>::min());
  // max() may round up when converted (2^63 - 1 becomes 2^63): compare with >=.
  constexpr double hi = static_cast<double>(std::numeric_limits<I>::max());
  if (v <= lo) return std::numeric_limits<I>::min();
  if (v >= hi) return std::numeric_limits<I>::max();
  return static_cast<I>(v);
}

// "{0} expected, got {1}".
std::string TypeError(std::string_view expected, std::string_view got);
[[noreturn]] void ThrowTypeError(lua_State* L, int pos, std::string_view expected);

// ---------------------------------------------------------------- object boxes

struct ObjectBox {
  static constexpr std::uint32_t kTag = 0x56424f58;  // marks our userdata
  std::uint32_t tag = kTag;
  const ClassInfo* cls = nullptr;
  void* ptr = nullptr;
  std::shared_ptr<Engine::ObjectLife> life;  // engine objects only
  void (*finalize)(ObjectBox*) = nullptr;    // owned objects and boxed values

  bool Alive() const { return ptr && (!life || life->alive); }
};

// Our box at `idx`, or null for any other value.
ObjectBox* ToBox(lua_State* L, int idx);
// Pushes a box for `ptr` of class `cls` (cached per pointer for unowned objects).
void PushObject(lua_State* L, void* ptr, const ClassInfo* cls,
                const std::shared_ptr<Engine::ObjectLife>* life);
// Makes a new box owning storage of `size` bytes after it; returns the storage.
void* PushNewBox(lua_State* L, const ClassInfo* cls, std::size_t size, void (*finalize)(ObjectBox*));
// Pushes a box that owns `ptr` (deleted by `finalize` when Lua collects it).
void PushOwned(lua_State* L, void* ptr, const ClassInfo* cls, void (*finalize)(ObjectBox*));
// Pushes the enumeration object of `cls` with `value`.
void PushEnum(lua_State* L, const ClassInfo* cls, std::int64_t value);
void PushInt64(lua_State* L, std::int64_t value);
bool IsInt64(lua_State* L, int idx);
std::int64_t ToInt64(lua_State* L, int idx);
// Vector and colour tables (a Lua error from a metamethod while reading throws LuaException).
void PushVector(lua_State* L, const float* v, int n);
void ReadVector(lua_State* L, int idx, float* out, int n);
void PushColor(lua_State* L, float r, float g, float b, float a);

// The pointer at `idx` as class `cls`: nullptr for nil and for destroyed engine
// objects; `ok` false when the value is something else.
void* ToObject(lua_State* L, int idx, const ClassInfo* cls, bool* ok);

// The registered class of an engine object's run-time type, with the pointer adjustment
// from Engine::Object: what an asset load answers as a plain Engine::Object reaches the
// scripts as its own class (a data asset with its fields), as it would by its own type.
struct EngineClass {
  const ClassInfo* cls = nullptr;
  void* (*fromObject)(Engine::Object*) = nullptr;
};
void RegisterEngineClass(const std::type_info& type, EngineClass c);
// Null for a type no wrapper registered.
const EngineClass* FindEngineClass(const std::type_info& type);

// An object of a class created by Lua ("New"): the box owns it.
template <class T>
struct Owned {
  T* ptr;
};

template <class T>
constexpr bool kIsEngineObject = std::is_base_of_v<Engine::Object, T>;

// ---------------------------------------------------------------- traits

// Types without a specialisation have no Lua form (objects go by pointer).
template <class T, class Enable = void>
struct Stack {
  static constexpr bool kUnsupported = true;
};
template <class T>
concept StackType = !requires {
  Stack<T>::kUnsupported;
};

template <>
struct Stack<bool> {
  static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TBOOLEAN; }
  static bool To(lua_State* L, int i) { return lua_toboolean(L, i) != 0; }
  static bool Check(lua_State* L, int i) {
    if (!Is(L, i)) ThrowTypeError(L, i, "boolean");
    return To(L, i);
  }
  static void Push(lua_State* L, bool v) { lua_pushboolean(L, v ? 1 : 0); }
};

template <class T>
struct Stack<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> && (sizeof(T) < 8)>> {
  static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TNUMBER; }
  static T To(lua_State* L, int i) { return SaturateToInteger<T>(lua_tonumber(L, i)); }
  static T Check(lua_State* L, int i) {
    const lua_Number v = lua_tonumber(L, i);
    if (v == 0 && !lua_isnumber(L, i)) ThrowTypeError(L, i, "number");
    return SaturateToInteger<T>(v);
  }
  static void Push(lua_State* L, T v) { lua_pushnumber(L, static_cast<lua_Number>(v)); }
};

// 64-bit integers: a number or the bridge's 64-bit integer value.
template <class T>
struct Stack<T, std::enable_if_t<std::is_integral_v<T> && (sizeof(T) == 8)>> {
  static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TNUMBER || IsInt64(L, i); }
  static T To(lua_State* L, int i) {
    if (IsInt64(L, i)) return static_cast<T>(ToInt64(L, i));
    return SaturateToInteger<T>(lua_tonumber(L, i));
  }
  static T Check(lua_State* L, int i) {
    if (!lua_isnumber(L, i) && !IsInt64(L, i)) ThrowTypeError(L, i, "number");
    return To(L, i);
  }
  static void Push(lua_State* L, T v) { PushInt64(L, static_cast<std::int64_t>(v)); }
};

template <class T>
struct Stack<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TNUMBER; }
  static T To(lua_State* L, int i) { return static_cast<T>(lua_tonumber(L, i)); }
  static T Check(lua_State* L, int i) {
    const lua_Number v = lua_tonumber(L, i);
    if (v == 0 && !lua_isnumber(L, i)) ThrowTypeError(L, i, "number");
    return static_cast<T>(v);
  }
  static void Push(lua_State* L, T v) { lua_pushnumber(L, static_cast<lua_Number>(v)); }
};

namespace detail {
// A reference to the value at `i` of `L`, which may be a coroutine of the state: the
// state keeps its references on its main stack, so the value is moved there first.
RefData* MakeRefFrom(LuaState* s, lua_State* L, int i);

// A string, a number (its text) or nil (absent); anything else fails.
inline bool ReadString(lua_State* L, int i, std::string_view* out) {
  const int t = lua_type(L, i);
  if (t == LUA_TSTRING || t == LUA_TNUMBER) {
    std::size_t n = 0;
    const char* s = lua_tolstring(L, i, &n);
    *out = std::string_view(s, n);
    return true;
  }
  if (t == LUA_TNIL || t == LUA_TNONE) {
    *out = {};
    return true;
  }
  return false;
}
[[noreturn]] void ThrowStringError(lua_State* L, int i);
}  // namespace detail

template <>
struct Stack<std::string_view> {
  static bool Is(lua_State* L, int i) {
    const int t = lua_type(L, i);
    return t == LUA_TSTRING || t == LUA_TNIL;
  }
  static std::string_view To(lua_State* L, int i) {
    std::string_view s;
    detail::ReadString(L, i, &s);
    return s;
  }
  static std::string_view Check(lua_State* L, int i) {
    std::string_view s;
    if (!detail::ReadString(L, i, &s)) detail::ThrowStringError(L, i);
    return s;
  }
  static void Push(lua_State* L, std::string_view v) { lua_pushlstring(L, v.data(), v.size()); }
};

template <>
struct Stack<std::string> {
  static bool Is(lua_State* L, int i) { return Stack<std::string_view>::Is(L, i); }
  static std::string To(lua_State* L, int i) { return std::string(Stack<std::string_view>::To(L, i)); }
  static std::string Check(lua_State* L, int i) { return std::string(Stack<std::string_view>::Check(L, i)); }
  static void Push(lua_State* L, const std::string& v) { lua_pushlstring(L, v.data(), v.size()); }
};

template <>
struct Stack<const char*> {
  static bool Is(lua_State* L, int i) { return Stack<std::string_view>::Is(L, i); }
  static const char* To(lua_State* L, int i) { return lua_tostring(L, i); }
  static const char* Check(lua_State* L, int i) {
    Stack<std::string_view>::Check(L, i);
    return lua_tostring(L, i);
  }
  static void Push(lua_State* L, const char* v) {
    if (v)
      lua_pushstring(L, v);
    else
      lua_pushnil(L);
  }
};

// String literals passed to calls.
template <std::size_t N>
struct Stack<char[N]> {
  static void Push(lua_State* L, const char (&v)[N]) { lua_pushstring(L, v); }
};

// An absent string pushes nil.
template <>
struct Stack<std::optional<std::string>> {
  static bool Is(lua_State* L, int i) { return Stack<std::string_view>::Is(L, i); }
  static std::optional<std::string> To(lua_State* L, int i) {
    if (lua_isnil(L, i)) return std::nullopt;
    return Stack<std::string>::To(L, i);
  }
  static std::optional<std::string> Check(lua_State* L, int i) {
    if (lua_isnil(L, i)) return std::nullopt;
    return Stack<std::string>::Check(L, i);
  }
  static void Push(lua_State* L, const std::optional<std::string>& v) {
    if (v)
      lua_pushlstring(L, v->data(), v->size());
    else
      lua_pushnil(L);
  }
};

// Objects of registered (or reserved) classes, by pointer.
template <class T>
struct Stack<T*, std::enable_if_t<std::is_class_v<T>>> {
  using U = std::remove_cv_t<T>;
  static bool Is(lua_State* L, int i) {
    bool ok = false;
    ToObject(L, i, ClassOf<U>(), &ok);
    return ok;
  }
  static T* To(lua_State* L, int i) {
    bool ok = false;
    return static_cast<T*>(ToObject(L, i, ClassOf<U>(), &ok));
  }
  static T* Check(lua_State* L, int i) {
    bool ok = false;
    void* p = ToObject(L, i, ClassOf<U>(), &ok);
    if (!ok) ThrowTypeError(L, i, ClassOf<U>()->Name());
    return static_cast<T*>(p);
  }
  static void Push(lua_State* L, T* v) {
    if (!v) {
      lua_pushnil(L);
      return;
    }
    if constexpr (kIsEngineObject<U>) {
      if (!v->IsAlive()) {
        lua_pushnil(L);
        return;
      }
      if constexpr (std::is_same_v<U, Engine::Object>) {
        if (const EngineClass* own = FindEngineClass(typeid(*v))) {
          PushObject(L, own->fromObject(const_cast<U*>(v)), own->cls, &v->Life());
          return;
        }
      }
      PushObject(L, const_cast<U*>(v), ClassOf<U>(), &v->Life());
    } else {
      PushObject(L, const_cast<U*>(v), ClassOf<U>(), nullptr);
    }
  }
};

template <class T>
struct Stack<Engine::Ref<T>> {
  static bool Is(lua_State* L, int i) { return Stack<T*>::Is(L, i); }
  static Engine::Ref<T> To(lua_State* L, int i) { return Engine::Ref<T>(Stack<T*>::To(L, i)); }
  static Engine::Ref<T> Check(lua_State* L, int i) { return Engine::Ref<T>(Stack<T*>::Check(L, i)); }
  static void Push(lua_State* L, const Engine::Ref<T>& v) { Stack<T*>::Push(L, v.Get()); }
};

template <class T>
struct Stack<Owned<T>> {
  static void Push(lua_State* L, Owned<T> v) {
    if (!v.ptr) {
      lua_pushnil(L);
      return;
    }
    PushOwned(L, v.ptr, ClassOf<T>(), [](ObjectBox* b) { delete static_cast<T*>(b->ptr); });
    if constexpr (kIsEngineObject<T>) ToBox(L, -1)->life = v.ptr->Life();
  }
};

// Enumerations: the bridge's enumeration object of exactly that type.
template <class E>
struct Stack<E, std::enable_if_t<std::is_enum_v<E>>> {
  static bool Is(lua_State* L, int i) {
    ObjectBox* b = ToBox(L, i);
    return b && b->cls == ClassOf<E>() && b->ptr;
  }
  static E To(lua_State* L, int i) {
    return Is(L, i) ? static_cast<E>(*static_cast<std::int64_t*>(ToBox(L, i)->ptr)) : E{};
  }
  static E Check(lua_State* L, int i) {
    if (!Is(L, i)) ThrowTypeError(L, i, ClassOf<E>()->Name());
    return To(L, i);
  }
  static void Push(lua_State* L, E v) {
    PushEnum(L, ClassOf<E>(), static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(v)));
  }
};

// Vectors and colours: tables read field by field without a type check.
template <glm::length_t N>
struct Stack<glm::vec<N, float, glm::defaultp>> {
  using V = glm::vec<N, float, glm::defaultp>;
  static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TTABLE; }
  static V To(lua_State* L, int i) {
    float f[4] = {0, 0, 0, 0};
    if (lua_type(L, i) == LUA_TTABLE) ReadVector(L, i, f, N);
    V v;
    for (int k = 0; k < N; ++k) v[k] = f[k];
    return v;
  }
  static V Check(lua_State* L, int i) {
    if (!Is(L, i)) ThrowTypeError(L, i, N == 2 ? "Vector2" : N == 3 ? "Vector3" : "Vector4");
    return To(L, i);
  }
  static void Push(lua_State* L, const V& v) {
    float f[4] = {0, 0, 0, 0};
    for (int k = 0; k < N; ++k) f[k] = v[k];
    PushVector(L, f, N);
  }
};

// Colours: the bridge's colour table {r, g, b, a}.
template <>
struct Stack<Engine::Color> {
  static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TTABLE; }
  static Engine::Color To(lua_State* L, int i) {
    float f[4] = {0, 0, 0, 0};
    if (lua_type(L, i) == LUA_TTABLE) ReadVector(L, i, f, 4);
    return {f[0], f[1], f[2], f[3]};
  }
  static Engine::Color Check(lua_State* L, int i) {
    if (!Is(L, i)) ThrowTypeError(L, i, "Color");
    return To(L, i);
  }
  static void Push(lua_State* L, const Engine::Color& c) { PushColor(L, c.r, c.g, c.b, c.a); }
};

template <>
struct Stack<LuaFunction> {
  static bool Is(lua_State* L, int i) {
    const int t = lua_type(L, i);
    return t == LUA_TFUNCTION || t == LUA_TNIL;
  }
  static LuaFunction To(lua_State* L, int i);
  static LuaFunction Check(lua_State* L, int i) {
    if (!Is(L, i)) ThrowTypeError(L, i, "function");
    return To(L, i);
  }
  static void Push(lua_State* L, const LuaFunction& v) { v.Push(L); }
};

template <>
struct Stack<LuaTable> {
  static bool Is(lua_State* L, int i) {
    const int t = lua_type(L, i);
    return t == LUA_TTABLE || t == LUA_TNIL;
  }
  static LuaTable To(lua_State* L, int i);
  static LuaTable Check(lua_State* L, int i) {
    if (!Is(L, i)) ThrowTypeError(L, i, "table");
    return To(L, i);
  }
  static void Push(lua_State* L, const LuaTable& v) { v.Push(L); }
};

// Arrays: a Lua table of elements (1-based).
template <class E>
struct Stack<std::vector<E>> {
  static bool Is(lua_State* L, int i) {
    const int t = lua_type(L, i);
    return t == LUA_TTABLE || t == LUA_TNIL;
  }
  static std::vector<E> Read(lua_State* L, int i, bool checked) {
    std::vector<E> out;
    if (lua_type(L, i) != LUA_TTABLE) {
      if (checked && !lua_isnil(L, i)) ThrowTypeError(L, i, "table");
      return out;
    }
    const int abs = i > 0 ? i : lua_gettop(L) + i + 1;
    const std::size_t n = lua_objlen(L, abs);
    out.reserve(n);
    for (std::size_t k = 1; k <= n; ++k) {
      lua_rawgeti(L, abs, static_cast<int>(k));
      try {
        out.push_back(checked ? Stack<E>::Check(L, -1) : Stack<E>::To(L, -1));
      } catch (const ArgError& e) {
        lua_pop(L, 1);
        throw ArgError(abs, e.what());
      }
      lua_pop(L, 1);
    }
    return out;
  }
  static std::vector<E> To(lua_State* L, int i) { return Read(L, i, false); }
  static std::vector<E> Check(lua_State* L, int i) { return Read(L, i, true); }
  static void Push(lua_State* L, const std::vector<E>& v) {
    lua_createtable(L, static_cast<int>(v.size()), 0);
    int k = 0;
    for (const E& e : v) {
      Stack<E>::Push(L, e);
      lua_rawseti(L, -2, ++k);
    }
  }
};

// Byte buffers: a Lua string taken as bytes (or a table of numbers).
template <>
struct Stack<std::vector<std::uint8_t>> {
  static bool Is(lua_State* L, int i) {
    const int t = lua_type(L, i);
    return t == LUA_TSTRING || t == LUA_TTABLE || t == LUA_TNIL;
  }
  static std::vector<std::uint8_t> Read(lua_State* L, int i, bool checked) {
    if (lua_type(L, i) == LUA_TSTRING) {
      std::size_t n = 0;
      const char* s = lua_tolstring(L, i, &n);
      return std::vector<std::uint8_t>(reinterpret_cast<const std::uint8_t*>(s),
                                       reinterpret_cast<const std::uint8_t*>(s) + n);
    }
    std::vector<std::uint8_t> out;
    if (lua_type(L, i) != LUA_TTABLE) {
      if (checked && !lua_isnil(L, i)) ThrowTypeError(L, i, "string");
      return out;
    }
    if (i < 0) i = lua_gettop(L) + i + 1;
    const std::size_t n = lua_objlen(L, i);
    out.reserve(n);
    for (std::size_t k = 1; k <= n; ++k) {
      lua_rawgeti(L, i, static_cast<int>(k));
      out.push_back(SaturateToInteger<std::uint8_t>(lua_tonumber(L, -1)));
      lua_pop(L, 1);
    }
    return out;
  }
  static std::vector<std::uint8_t> To(lua_State* L, int i) { return Read(L, i, false); }
  static std::vector<std::uint8_t> Check(lua_State* L, int i) { return Read(L, i, true); }
  static void Push(lua_State* L, const std::vector<std::uint8_t>& v) {
    lua_pushlstring(L, reinterpret_cast<const char*>(v.data()), v.size());
  }
};

// Value records (types without a registered class that scripts keep by value, such
// as asset identifiers and matrices) opt in here; they travel as boxed copies.
template <class T>
inline constexpr bool kIsValueRecord = false;

template <class T>
struct Stack<T, std::enable_if_t<kIsValueRecord<T>>> {
  static bool Is(lua_State* L, int i) {
    bool ok = false;
    return ToObject(L, i, ClassOf<T>(), &ok) != nullptr && ok;
  }
  static T To(lua_State* L, int i) {
    bool ok = false;
    void* p = ToObject(L, i, ClassOf<T>(), &ok);
    return p ? *static_cast<T*>(p) : T{};
  }
  static T Check(lua_State* L, int i) {
    bool ok = false;
    void* p = ToObject(L, i, ClassOf<T>(), &ok);
    if (!ok || !p) ThrowTypeError(L, i, ClassOf<T>()->Name());
    return *static_cast<T*>(p);
  }
  static void Push(lua_State* L, const T& v) {
    void* storage =
        PushNewBox(L, ClassOf<T>(), sizeof(T), [](ObjectBox* b) { static_cast<T*>(b->ptr)->~T(); });
    new (storage) T(v);
  }
};

// ---------------------------------------------------------------- calls

namespace detail {
template <class T>
using Plain = std::remove_cv_t<std::remove_reference_t<T>>;

template <class... A>
void PushAll([[maybe_unused]] lua_State* L, const A&... args) {
  (Stack<Plain<A>>::Push(L, args), ...);
}
}  // namespace detail

namespace detail {
// Raises the error of a failed pcall after restoring the stack to `top`.
[[noreturn]] void ThrowCallError(lua_State* L, int top);

// Script values may carry metamethods that raise errors, and a Lua error with no
// protected call around it ends the process. C++ code that reads or writes a script
// table outside a call into Lua goes through these: like lua_getfield (pushes t[key]
// for the value at `idx`) and lua_setfield (t[key] = the value on top, popped), with
// metamethods, but any Lua error they raise throws LuaException instead, the stack
// back as it was before the call (the value to set popped). A raw hit, or a table
// without the metamethod, costs no protected call.
void ProtectedGetField(lua_State* L, int idx, std::string_view key);
void ProtectedSetField(lua_State* L, int idx, std::string_view key);
// Pushes t[key] for the table of registry reference `ref`, protected the same way.
void PushTableField(lua_State* L, int ref, std::string_view key);

template <class R>
R ReadResult(lua_State* L, int top) {
  struct Restore {
    lua_State* L;
    int top;
    ~Restore() { lua_settop(L, top); }
  } restore{L, top};
  try {
    return Stack<Plain<R>>::Check(L, -1);
  } catch (const ArgError& e) {
    throw LuaException(e.what());
  }
}
}  // namespace detail

// Typed calls run without a message handler: it would cost about a fifth of a small
// call, and the Lua error text already names the chunk and line. Scripts run whole
// (DoFile, DoString, require) get the full traceback.
template <class... A>
void LuaFunction::Call(const A&... args) const {
  lua_State* L = Live();
  LuaState::Busy busy(d_->state);
  const int top = lua_gettop(L);
  lua_rawgeti(L, LUA_REGISTRYINDEX, d_->ref);
  detail::PushAll(L, args...);
  if (lua_pcall(L, static_cast<int>(sizeof...(A)), 0, 0) != 0) detail::ThrowCallError(L, top);
  lua_settop(L, top);
}

namespace detail {
template <class P>
inline constexpr bool kIsFilledBuffer = false;
template <class E>
inline constexpr bool kIsFilledBuffer<std::vector<E>&> = true;

// Reads the table at `idx` back into `v`, element by element (raw reads: the table is
// the one the call was handed, and a metamethod on it cannot raise here).
template <class E>
void ReadBack(lua_State* L, int idx, std::vector<E>& v) {
  if (lua_type(L, idx) != LUA_TTABLE) return;
  for (std::size_t k = 0; k < v.size(); ++k) {
    lua_rawgeti(L, idx, static_cast<int>(k + 1));
    if (!lua_isnil(L, -1) && Stack<E>::Is(L, -1)) v[k] = Stack<E>::To(L, -1);
    lua_pop(L, 1);
  }
}
}  // namespace detail

template <class... P>
void LuaFunction::CallFilling(P... args) const {
  lua_State* L = Live();
  LuaState::Busy busy(d_->state);
  const int top = lua_gettop(L);
  // The buffers' tables first, kept below the call so they can be read afterwards.
  auto pushBuffer = [L](auto& a, auto isBuffer) {
    if constexpr (decltype(isBuffer)::value) Stack<detail::Plain<decltype(a)>>::Push(L, a);
  };
  (pushBuffer(args, std::bool_constant<detail::kIsFilledBuffer<P>>{}), ...);
  lua_rawgeti(L, LUA_REGISTRYINDEX, d_->ref);
  int nextBuffer = top;
  auto pushArg = [L, &nextBuffer](auto& a, auto isBuffer) {
    if constexpr (decltype(isBuffer)::value)
      lua_pushvalue(L, ++nextBuffer);
    else
      Stack<detail::Plain<decltype(a)>>::Push(L, a);
  };
  (pushArg(args, std::bool_constant<detail::kIsFilledBuffer<P>>{}), ...);
  if (lua_pcall(L, static_cast<int>(sizeof...(P)), 0, 0) != 0) detail::ThrowCallError(L, top);
  int at = top;
  auto readBack = [L, &at](auto& a, auto isBuffer) {
    if constexpr (decltype(isBuffer)::value) detail::ReadBack(L, ++at, a);
  };
  (readBack(args, std::bool_constant<detail::kIsFilledBuffer<P>>{}), ...);
  lua_settop(L, top);
}

template <class R, class... A>
R LuaFunction::Invoke(const A&... args) const {
  lua_State* L = Live();
  LuaState::Busy busy(d_->state);
  const int top = lua_gettop(L);
  lua_rawgeti(L, LUA_REGISTRYINDEX, d_->ref);
  detail::PushAll(L, args...);
  if (lua_pcall(L, static_cast<int>(sizeof...(A)), 1, 0) != 0) detail::ThrowCallError(L, top);
  return detail::ReadResult<R>(L, top);
}

template <class R>
R LuaTable::Get(std::string_view key) const {
  lua_State* L = Live();
  LuaState::Busy busy(d_->state);
  const int top = lua_gettop(L);
  detail::PushTableField(L, d_->ref, key);
  struct Restore {
    lua_State* L;
    int top;
    ~Restore() { lua_settop(L, top); }
  } restore{L, top};
  try {
    return Stack<detail::Plain<R>>::Check(L, -1);
  } catch (const ArgError& e) {
    throw LuaException(e.what());
  }
}

template <class V>
void LuaTable::Set(std::string_view key, const V& value) const {
  lua_State* L = Live();
  LuaState::Busy busy(d_->state);
  const int top = lua_gettop(L);
  struct Restore {
    lua_State* L;
    int top;
    ~Restore() { lua_settop(L, top); }
  } restore{L, top};
  lua_rawgeti(L, LUA_REGISTRYINDEX, d_->ref);
  Stack<detail::Plain<V>>::Push(L, value);
  detail::ProtectedSetField(L, -2, key);
}

template <class... A>
void LuaTable::Call(std::string_view name, const A&... args) const {
  lua_State* L = Live();
  LuaState::Busy busy(d_->state);
  const int top = lua_gettop(L);
  detail::PushTableField(L, d_->ref, name);
  detail::PushAll(L, args...);
  if (lua_pcall(L, static_cast<int>(sizeof...(A)), 0, 0) != 0) detail::ThrowCallError(L, top);
  lua_settop(L, top);
}

template <class R, class... A>
R LuaTable::Invoke(std::string_view name, const A&... args) const {
  lua_State* L = Live();
  LuaState::Busy busy(d_->state);
  const int top = lua_gettop(L);
  detail::PushTableField(L, d_->ref, name);
  detail::PushAll(L, args...);
  if (lua_pcall(L, static_cast<int>(sizeof...(A)), 1, 0) != 0) detail::ThrowCallError(L, top);
  return detail::ReadResult<R>(L, top);
}

}  // namespace Lua
