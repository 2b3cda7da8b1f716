#pragma once
// Fixed paths of the Lua set-up, set once on first use from the application's paths.

#include <string>

struct LuaConst {
  static const std::string& luaDir();     // data path + "/Game/Lua": script sources in the editor
  static const std::string& bridgeDir();  // data path + "/Game/LuaBridge/Lua": the bridge's own scripts
  static inline const std::string BundlePath = "Game/LuaBundles/LuaBundleJit";
  static inline const std::string osDir = "Android";
  static const std::string& luaResDir();  // "{persistent data path}/{osDir}/Lua"
  static const std::string& zbsDir();     // luaResDir + "/mobdebug/" (remote-debugger scripts)
  static inline bool openLuaSocket = true;
  static inline bool openLuaDebugger = false;
};
