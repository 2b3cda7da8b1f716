/*
 * Runs a colour script in a Lua state of its own and turns its global table into a list of
 * entries. An error in the script is recorded but does not stop the read, so a table set before
 * the error is still walked. Entries whose value is no colour are kept, without one.
 */
#include "binding/seams/LuaColourTable.h"

#include <exception>
#include <utility>

#include "platform/lua/Lua.h"

namespace Game {
namespace {

// A negative index works because each pass leaves the stack as it found it. {r=1, g=0.5, b=0}
// gives (1, 0.5, 0, 1), while a missing or non-numeric r, g or b returns false, with out perhaps
// partly written.
bool ReadColour(lua_State* L, int idx, glm::vec4& out) {
  if (lua_type(L, idx) != LUA_TTABLE) return false;
  const char* names[4] = {"r", "g", "b", "a"};
  for (int i = 0; i < 4; ++i) {
    lua_getfield(L, idx, names[i]);
    const bool isNumber = lua_type(L, -1) == LUA_TNUMBER;
    if (!isNumber && i < 3) {
      lua_pop(L, 1);
      return false;
    }
    out[i] = isNumber ? static_cast<float>(lua_tonumber(L, -1)) : 1.0f;
    lua_pop(L, 1);
  }
  return true;
}

}  // namespace

QTColorFormatInfo::TableRead LuaColourTable::Read(const std::string& source, const std::string& chunkName) {
  QTColorFormatInfo::TableRead read;
  Lua::LuaState lua;
  lua.OpenLibs();
  try {
    lua.DoString(source, chunkName);
  } catch (const std::exception& e) {
    read.scriptError = e.what();
  }
  lua_State* L = lua.L();
  lua_getglobal(L, "COLORS");
  if (lua_type(L, -1) != LUA_TTABLE) {
    lua_pop(L, 1);
    return read;
  }
  read.found = true;
  lua_pushnil(L);
  while (lua_next(L, -2) != 0) {
    // Copy the key before reading it as text: lua_tostring would change a number key
    // under lua_next.
    lua_pushvalue(L, -2);
    ColourTableEntry entry;
    entry.stringKey = lua_type(L, -1) == LUA_TSTRING;
    entry.key = lua_tostring(L, -1) ? lua_tostring(L, -1) : "";
    lua_pop(L, 1);
    glm::vec4 colour;
    if (entry.stringKey && ReadColour(L, -1, colour)) entry.colour = colour;
    read.entries.push_back(std::move(entry));
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  return read;
}

void LuaColourTable::Install() { QTColorFormatInfo::Reader() = &LuaColourTable::Read; }

}  // namespace Game
