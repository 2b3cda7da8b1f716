#pragma once
// The Lua form of a format argument: nil, a boolean, a number (whole numbers as
// integers, so "{0}" of 3 reads "3") or a string. A table of them is an argument list.

#include <cmath>
#include <cstdint>
#include <string>

#include "framework/text/TextFormat.h"
#include "platform/lua/Stack.h"

template <>
struct Lua::Stack<Game::FormatArg> {
  static bool Is(lua_State* L, int i) {
    const int t = lua_type(L, i);
    return t == LUA_TNIL || t == LUA_TBOOLEAN || t == LUA_TNUMBER || t == LUA_TSTRING;
  }
  static Game::FormatArg To(lua_State* L, int i) {
    switch (lua_type(L, i)) {
      case LUA_TBOOLEAN:
        return lua_toboolean(L, i) != 0;
      case LUA_TNUMBER: {
        const lua_Number v = lua_tonumber(L, i);
        // Whole numbers well inside the 64-bit range print as integers.
        if (std::floor(v) == v && std::fabs(v) < 9.0e18) return static_cast<std::int64_t>(v);
        return static_cast<double>(v);
      }
      case LUA_TSTRING: {
        std::size_t n = 0;
        const char* s = lua_tolstring(L, i, &n);
        return std::string(s, n);
      }
      default:
        return std::monostate{};
    }
  }
  static Game::FormatArg Check(lua_State* L, int i) {
    if (!Is(L, i)) ThrowTypeError(L, i, "string");
    return To(L, i);
  }
  static void Push(lua_State* L, const Game::FormatArg& v) {
    if (const auto* b = std::get_if<bool>(&v)) return lua_pushboolean(L, *b ? 1 : 0);
    if (const auto* n = std::get_if<std::int64_t>(&v)) return lua_pushnumber(L, static_cast<lua_Number>(*n));
    if (const auto* d = std::get_if<double>(&v)) return lua_pushnumber(L, *d);
    if (const auto* s = std::get_if<std::string>(&v)) return lua_pushlstring(L, s->data(), s->size());
    lua_pushnil(L);
  }
};
