#pragma once
// What the pieces of the bridge state (LuaState.cpp and the LuaState*.cpp and
// LuaInt64.cpp files beside it) share with one another; not for other users.

#include <string>

#include "platform/lua/LuaApi.h"

namespace Lua::detail {

// The value at `idx` as text; an error object that is not text is named by its type.
std::string ToText(lua_State* L, int idx);
// registry[key] = top (popped)
void SetRegistry(lua_State* L, void* key);
// The global IsNil: true for nil and for a disposed object.
int IsNilFn(lua_State* L);
// The searcher that makes every require go through the reader slot.
int ReaderSearcher(lua_State* L);
// The metatable of 64-bit integer values and the global table "int64".
void OpenInt64(lua_State* L);

}  // namespace Lua::detail
