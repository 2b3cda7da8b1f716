#include "framework/text/ColorFormatInfo.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "platform/lua/Lua.h"

namespace Game {
namespace {

std::string ScriptPath() {
  const std::string& data = Engine::Application::DataPath();
  if (data.empty()) return QTColorFormatInfo::kScript;
  return (std::filesystem::path(data).parent_path() / QTColorFormatInfo::kScript).string();
}

// A colour in the scripts is the bridge's colour table: numeric r, g and b (a optional).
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

int IndexOf(const std::string& key) {
  static const std::regex notDigitOrPoint("[^\\d.\\d]");
  static const std::regex number("^[+-]?\\d*[.]?\\d*$");
  const std::string rest = std::regex_replace(key, notDigitOrPoint, "");
  if (rest.empty() || !std::regex_match(rest, number)) return 0;
  try {
    return static_cast<int>(std::stol(rest));  // "12.5" counts as 12
  } catch (const std::exception&) {
    return 0;  // "." alone, or out of range
  }
}

}  // namespace

bool QTColorFormatInfo::ColorFormat(std::vector<ColorFormatInfo>& out) {
  const std::string prefix = kScript;
  std::ifstream in(ScriptPath(), std::ios::binary);
  std::stringstream source;
  if (in) source << in.rdbuf();
  Lua::LuaState lua;
  lua.OpenLibs();
  try {
    lua.DoString(source.str(), kScript);
  } catch (const std::exception& e) {
    Engine::Debug::LogError(prefix + "  " + e.what());
  }
  lua_State* L = lua.L();
  lua_getglobal(L, "COLORS");
  if (lua_type(L, -1) != LUA_TTABLE) {
    lua_pop(L, 1);
    Engine::Debug::LogError(prefix + "  COLORS表不存在！");
    return false;
  }
  static const std::regex digit("\\d");
  std::vector<ColorFormatInfo> found;
  lua_pushnil(L);
  while (lua_next(L, -2) != 0) {
    // Copy the key before reading it as text: lua_tostring would change a number key
    // under lua_next.
    lua_pushvalue(L, -2);
    const bool stringKey = lua_type(L, -1) == LUA_TSTRING;
    const std::string key = lua_tostring(L, -1) ? lua_tostring(L, -1) : "";
    lua_pop(L, 1);
    glm::vec4 colour;
    if (stringKey && ReadColour(L, -1, colour)) {
      found.emplace_back(key, std::regex_replace(key, digit, ""), IndexOf(key), colour);
    } else {
      Engine::Debug::LogError(prefix + "  COLORS  Typeof(" + key + "'s value) is not Color!");
    }
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  std::stable_sort(found.begin(), found.end(), [](const ColorFormatInfo& a, const ColorFormatInfo& b) {
    return a.type != b.type ? a.type < b.type : a.index < b.index;
  });
  out.insert(out.end(), found.begin(), found.end());
  return true;
}

}  // namespace Game
