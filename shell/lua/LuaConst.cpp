/*
 * Joins the application's directories with fixed suffixes; zbsDir builds on luaResDir, so its
 * first call settles both.
 */
#include "shell/lua/LuaConst.h"

#include "engine/core/Time.h"

const std::string& LuaConst::luaDir() {
  static const std::string dir = Engine::Application::DataPath() + "/Game/Lua";
  return dir;
}

const std::string& LuaConst::bridgeDir() {
  static const std::string dir = Engine::Application::DataPath() + "/Game/LuaBridge/Lua";
  return dir;
}

const std::string& LuaConst::luaResDir() {
  static const std::string dir = Engine::Application::PersistentDataPath() + "/" + osDir + "/Lua";
  return dir;
}

// The result ends in a slash, unlike the other directories, so a file name can be appended
// directly.
const std::string& LuaConst::zbsDir() {
  static const std::string dir = luaResDir() + "/mobdebug/";
  return dir;
}
