#pragma once
// The rich text's click callback: a link's attributes reach Lua as a table of strings,
// a click outside every link as nil.

#include <functional>
#include <map>
#include <string>

#include "platform/lua/Lua.h"
#include "platform/lua/Stack.h"

namespace Callbacks {
using System_Action_StringMap = std::function<void(const std::map<std::string, std::string>*)>;
}  // namespace Callbacks

namespace Lua {

template <>
struct Stack<const std::map<std::string, std::string>*> {
  static void Push(lua_State* L, const std::map<std::string, std::string>* m) {
    if (!m) {
      lua_pushnil(L);
      return;
    }
    lua_createtable(L, 0, static_cast<int>(m->size()));
    for (const auto& [key, value] : *m) {
      lua_pushlstring(L, key.data(), key.size());
      lua_pushlstring(L, value.data(), value.size());
      lua_rawset(L, -3);
    }
  }
};

}  // namespace Lua
