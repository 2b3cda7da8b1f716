#pragma once
// String maps on the Lua stack: a Lua table of string keys and string values both ways,
// for the callbacks and members that pass a dictionary of strings by value.

#include <map>
#include <string>

#include "platform/lua/Stack.h"

namespace Lua {

// String maps: a Lua table of string keys and string values (a dictionary of strings).
// Reading skips nothing: a key or value of another type fails a checked read.
template <>
struct Stack<std::map<std::string, std::string>> {
  static bool Is(lua_State* L, int i) {
    const int t = lua_type(L, i);
    return t == LUA_TTABLE || t == LUA_TNIL;
  }
  static std::map<std::string, std::string> Read(lua_State* L, int i, bool checked) {
    std::map<std::string, std::string> out;
    if (lua_type(L, i) != LUA_TTABLE) {
      if (checked && !lua_isnil(L, i)) ThrowTypeError(L, i, "table");
      return out;
    }
    const int abs = i > 0 ? i : lua_gettop(L) + i + 1;
    lua_pushnil(L);
    while (lua_next(L, abs) != 0) {
      // Only a real string key is read in place: converting a number key would break
      // the traversal.
      if (lua_type(L, -2) != LUA_TSTRING || (lua_type(L, -1) != LUA_TSTRING && checked)) {
        const bool badKey = lua_type(L, -2) != LUA_TSTRING;
        if (checked) {
          const std::string got = luaL_typename(L, badKey ? -2 : -1);
          lua_pop(L, 2);
          throw ArgError(abs, std::string("string expected, got ") + got + (badKey ? " (key)" : " (value)"));
        }
        lua_pop(L, 1);
        continue;
      }
      std::size_t klen = 0, vlen = 0;
      const char* k = lua_tolstring(L, -2, &klen);
      const char* v = lua_tolstring(L, -1, &vlen);
      if (v) out.insert_or_assign(std::string(k, klen), std::string(v, vlen));
      lua_pop(L, 1);
    }
    return out;
  }
  static std::map<std::string, std::string> To(lua_State* L, int i) { return Read(L, i, false); }
  static std::map<std::string, std::string> Check(lua_State* L, int i) { return Read(L, i, true); }
  static void Push(lua_State* L, const std::map<std::string, std::string>& m) {
    lua_createtable(L, 0, static_cast<int>(m.size()));
    for (const auto& [key, value] : m) {
      lua_pushlstring(L, key.data(), key.size());
      lua_pushlstring(L, value.data(), value.size());
      lua_rawset(L, -3);
    }
  }
};

}  // namespace Lua
