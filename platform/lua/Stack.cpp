/*
 * Moves objects, enums, 64-bit integers, vectors, colours and function or table references between
 * C++ and the Lua stack. An object or enum travels as a userdata that starts with an ObjectBox:
 * PushNewBox builds it and gives it the metatable of its class, and ToBox and ToObject check it on
 * the way back. PushOwned and PushObject share a registry table from address to box, so a live
 * object pushed again can reuse its box.
 */
#include "platform/lua/Stack.h"

#include <cstdio>
#include <mutex>
#include <new>
#include <typeindex>
#include <unordered_map>

namespace Lua {

std::string TypeError(std::string_view expected, std::string_view got) {
  std::string s;
  s.reserve(expected.size() + got.size() + 16);
  s.append(expected).append(" expected, got ").append(got);
  return s;
}

void ThrowTypeError(lua_State* L, int pos, std::string_view expected) {
  throw ArgError(pos, TypeError(expected, luaL_typename(L, pos)));
}

namespace detail {
void ThrowStringError(lua_State* L, int i) {
  if (lua_type(L, i) == LUA_TUSERDATA) {
    ObjectBox* b = ToBox(L, i);
    throw ArgError(i, "string expected, got " + std::string(b ? b->cls->Name() : "userdata"));
  }
  ThrowTypeError(L, i, "string");
}
}  // namespace detail

ObjectBox* ToBox(lua_State* L, int idx) {
  if (lua_type(L, idx) != LUA_TUSERDATA) return nullptr;
  // The size is tested before the tag is read, because other userdata, such as the eight bytes
  // from PushInt64, are too short to hold a box.
  if (lua_objlen(L, idx) < sizeof(ObjectBox)) return nullptr;
  auto* b = static_cast<ObjectBox*>(lua_touserdata(L, idx));
  return b->tag == ObjectBox::kTag ? b : nullptr;
}

namespace {
// Filled by every state's wrapper registration (the same entries each time), read by
// pushes; the lock is for states bound on different threads. Entries never move.
std::mutex g_engineClassesMutex;
std::unordered_map<std::type_index, EngineClass>& EngineClasses() {
  // Allocated once and not deleted, so the pointers FindEngineClass hands out stay valid after the
  // lock is released.
  static auto* classes = new std::unordered_map<std::type_index, EngineClass>();
  return *classes;
}
}  // namespace

void RegisterEngineClass(const std::type_info& type, EngineClass c) {
  std::lock_guard lock(g_engineClassesMutex);
  // The first entry for a type stays; registering it again changes nothing.
  EngineClasses().try_emplace(std::type_index(type), c);
}

const EngineClass* FindEngineClass(const std::type_info& type) {
  std::lock_guard lock(g_engineClassesMutex);
  auto& classes = EngineClasses();
  auto it = classes.find(std::type_index(type));
  return it == classes.end() ? nullptr : &it->second;
}

// Separates a wrong type from a missing object: ok is false when the value is no box or its class
// does not cast to cls, while nil and a box whose object is gone give null with ok true.
void* ToObject(lua_State* L, int idx, const ClassInfo* cls, bool* ok) {
  const int t = lua_type(L, idx);
  if (t == LUA_TNIL || t == LUA_TNONE) {
    *ok = true;
    return nullptr;
  }
  ObjectBox* b = ToBox(L, idx);
  if (!b) {
    *ok = false;
    return nullptr;
  }
  // The cast works on a copy, so the pointer stored in the box stays unchanged.
  void* p = b->ptr;
  if (!CastTo(b->cls, cls, &p)) {
    *ok = false;
    return nullptr;
  }
  *ok = true;
  return b->Alive() ? p : nullptr;
}

namespace {
// Pushes the metatable of `cls`, creating (reserving) it when the class has none yet.
// A registered class's metatable is marked with its kind; a reserved one is not yet. A
// reserved one may belong to a preloaded class no script has named: open it first.
bool PushRegisteredMeta(lua_State* L, const ClassInfo* cls) {
  lua_pushlightuserdata(L, const_cast<ClassInfo*>(cls));
  lua_rawget(L, LUA_REGISTRYINDEX);
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    return false;
  }
  lua_rawgeti(L, -1, detail::kKind);
  const bool registered = !lua_isnil(L, -1);
  lua_pop(L, 1);
  // A reserved metatable is popped as well, so a false result leaves nothing on the stack and
  // PushMeta can push its own.
  if (!registered) lua_pop(L, 1);
  return registered;
}

void PushMeta(lua_State* L, const ClassInfo* cls) {
  if (PushRegisteredMeta(L, cls)) return;
  LuaState* s = LuaState::From(L);
  if (!s) {
    // Without a bridge state there is nowhere to look up the class, so the box gets an empty
    // metatable.
    lua_newtable(L);
    return;
  }
  s->OpenPreloadOf(cls);
  lua_rawgeti(L, LUA_REGISTRYINDEX, s->MetaRef(cls));
}

void PushCache(lua_State* L) {
  lua_pushlightuserdata(L, &detail::objectCacheKey);
  lua_rawget(L, LUA_REGISTRYINDEX);
}
}  // namespace

// Leaves the new box on the stack and returns the address of its payload, or null when size is 0;
// the caller then sets ptr itself.
void* PushNewBox(lua_State* L, const ClassInfo* cls, std::size_t size, void (*finalize)(ObjectBox*)) {
  // Rounds the header up so that the payload is aligned for any standard type. A header of 40
  // bytes with an alignment of 16 gives (40 + 15) / 16 * 16 = 48.
  const std::size_t head = (sizeof(ObjectBox) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) *
                           alignof(std::max_align_t);
  void* mem = lua_newuserdata(L, head + size);
  auto* b = new (mem) ObjectBox();
  b->cls = cls;
  b->ptr = size ? static_cast<char*>(mem) + head : nullptr;
  b->finalize = finalize;
  PushMeta(L, cls);
  lua_setmetatable(L, -2);
  lua_pushlightuserdata(L, &detail::liveBoxesKey);
  lua_rawget(L, LUA_REGISTRYINDEX);
  if (lua_istable(L, -1)) {
    // Records the box under its own address; when the state has no such table the step is skipped.
    lua_pushlightuserdata(L, mem);
    lua_pushvalue(L, -3);
    lua_rawset(L, -3);
  }
  lua_pop(L, 1);
  return b->ptr;
}

void PushOwned(lua_State* L, void* ptr, const ClassInfo* cls, void (*finalize)(ObjectBox*)) {
  PushNewBox(L, cls, 0, finalize);
  ToBox(L, -1)->ptr = ptr;
  // The entry replaces any older box cached for this address, so a later PushObject finds the
  // owning one.
  PushCache(L);
  lua_pushlightuserdata(L, ptr);
  lua_pushvalue(L, -3);
  lua_rawset(L, -3);
  lua_pop(L, 1);
}

void PushObject(lua_State* L, void* ptr, const ClassInfo* cls,
                const std::shared_ptr<Engine::ObjectLife>* life) {
  PushCache(L);
  lua_pushlightuserdata(L, ptr);
  lua_rawget(L, -2);
  if (ObjectBox* b = ToBox(L, -1)) {
    void* p = b->ptr;
    // Reuse the box when it still holds this live object as this class or a derived one.
    if (b->Alive() && (!life || b->life == *life) && CastTo(b->cls, cls, &p) && p == ptr) {
      lua_remove(L, -2);
      return;
    }
  }
  lua_pop(L, 1);
  // Either nothing was cached or the cached box belongs to a dead object, another lifetime or an
  // unrelated class, as happens when an address is used again. The new box takes over the cache
  // entry.
  PushNewBox(L, cls, 0, nullptr);
  ObjectBox* b = ToBox(L, -1);
  b->ptr = ptr;
  if (life) b->life = *life;
  lua_pushlightuserdata(L, ptr);
  lua_pushvalue(L, -2);
  lua_rawset(L, -4);
  lua_remove(L, -2);
}

// Keeps one box per value in a table inside the class's metatable, so pushing the same value again
// gives the same userdata.
void PushEnum(lua_State* L, const ClassInfo* cls, std::int64_t value) {
  PushMeta(L, cls);
  lua_rawgeti(L, -1, detail::kEnumCache);
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_rawseti(L, -3, detail::kEnumCache);
  }
  lua_pushnumber(L, static_cast<lua_Number>(value));
  lua_rawget(L, -2);
  if (!lua_isnil(L, -1)) {
    // Moves the result into the metatable's slot, leaving just the cache above it to pop.
    lua_replace(L, -3);
    lua_pop(L, 1);
    return;
  }
  lua_pop(L, 1);
  auto* v = static_cast<std::int64_t*>(PushNewBox(L, cls, sizeof(std::int64_t), nullptr));
  *v = value;
  lua_pushnumber(L, static_cast<lua_Number>(value));
  lua_pushvalue(L, -2);
  lua_rawset(L, -4);
  lua_replace(L, -3);
  lua_pop(L, 1);
}

// ---------------------------------------------------------------- 64-bit integers

bool IsInt64(lua_State* L, int idx) {
  // Recognised by the identity of the metatable, not by size or content. lua_getmetatable pushes
  // nothing when it fails, so the early return leaves the stack even.
  if (lua_type(L, idx) != LUA_TUSERDATA || !lua_getmetatable(L, idx)) return false;
  lua_pushlightuserdata(L, &detail::int64MetaKey);
  lua_rawget(L, LUA_REGISTRYINDEX);
  const bool same = lua_rawequal(L, -1, -2) != 0;
  lua_pop(L, 2);
  return same;
}

std::int64_t ToInt64(lua_State* L, int idx) {
  if (IsInt64(L, idx)) return *static_cast<std::int64_t*>(lua_touserdata(L, idx));
  // Numbers and numeric strings are converted; other values read as 0.
  return SaturateToInteger<std::int64_t>(lua_tonumber(L, idx));
}

void PushInt64(lua_State* L, std::int64_t value) {
  *static_cast<std::int64_t*>(lua_newuserdata(L, sizeof(std::int64_t))) = value;
  lua_pushlightuserdata(L, &detail::int64MetaKey);
  lua_rawget(L, LUA_REGISTRYINDEX);
  lua_setmetatable(L, -2);
}

// ---------------------------------------------------------------- vectors

namespace {
constexpr const char* kXyzw[4] = {"x", "y", "z", "w"};
constexpr const char* kRgba[4] = {"r", "g", "b", "a"};
}  // namespace

// n must be 1 to 4, as it picks both the component names and the metatable: 3 writes x, y, z and
// uses entry 2.
void PushVector(lua_State* L, const float* v, int n) {
  lua_createtable(L, 0, n);
  for (int k = 0; k < n; ++k) {
    lua_pushnumber(L, v[k]);
    lua_setfield(L, -2, kXyzw[k]);
  }
  lua_pushlightuserdata(L, &detail::vectorMetaKey[n - 1]);
  lua_rawget(L, LUA_REGISTRYINDEX);
  if (lua_istable(L, -1))
    lua_setmetatable(L, -2);
  else
    lua_pop(L, 1);
}

void PushColor(lua_State* L, float r, float g, float b, float a) {
  const float v[4] = {r, g, b, a};
  lua_createtable(L, 0, 4);
  for (int k = 0; k < 4; ++k) {
    lua_pushnumber(L, v[k]);
    lua_setfield(L, -2, kRgba[k]);
  }
}

void ReadVector(lua_State* L, int idx, float* out, int n) {
  // Made absolute because the fields pushed below would shift a negative index.
  const int abs = idx > 0 ? idx : lua_gettop(L) + idx + 1;
  detail::ProtectedGetField(L, abs, "x");
  // A table without x is read as a colour. Missing components become 0, so {r=1, g=0.5} read with
  // n = 4 gives 1, 0.5, 0, 0.
  const bool colour = lua_isnil(L, -1);
  lua_pop(L, 1);
  for (int k = 0; k < n; ++k) {
    detail::ProtectedGetField(L, abs, colour ? kRgba[k] : kXyzw[k]);
    out[k] = static_cast<float>(lua_tonumber(L, -1));
    lua_pop(L, 1);
  }
}

detail::RefData* detail::MakeRefFrom(LuaState* s, lua_State* L, int i) {
  // MakeRef works on the stack of the bridge's own lua_State. A value on another one, such as a
  // coroutine's, is copied, moved across, referenced there and popped again, which leaves both
  // stacks at their old heights.
  if (L == s->L()) return s->MakeRef(i);
  lua_pushvalue(L, i);
  lua_xmove(L, s->L(), 1);
  RefData* d = s->MakeRef(-1);
  lua_pop(s->L(), 1);
  return d;
}

LuaFunction Stack<LuaFunction>::To(lua_State* L, int i) {
  // Any other type, nil included, gives an empty handle instead of an error.
  if (lua_type(L, i) != LUA_TFUNCTION) return {};
  LuaState* s = LuaState::From(L);
  if (!s) return {};
  return LuaFunction(LuaRef::Adopt(detail::MakeRefFrom(s, L, i)));
}

LuaTable Stack<LuaTable>::To(lua_State* L, int i) {
  if (lua_type(L, i) != LUA_TTABLE) return {};
  LuaState* s = LuaState::From(L);
  if (!s) return {};
  return LuaTable(LuaRef::Adopt(detail::MakeRefFrom(s, L, i)));
}

}  // namespace Lua
