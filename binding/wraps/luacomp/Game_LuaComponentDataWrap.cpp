// The editor data of Lua-driven components as the scripts see it: values by key, and
// the keys of array entries.
#include "binding/glue/Glue.h"
#include "shell/lua/LuaComponent.h"

using Game::LuaComponentData;

// clang-format off
VELMORA_LUA_WRAPPER(Game_LuaComponentDataWrap,
  Lua::Class<LuaComponentData, void, "Game.LuaComponentData",
    Lua::Fn<"GetValue", +[](LuaComponentData& d, std::string key) { return d.GetValue(key); }>,
    Lua::Fn<"HasValue", +[](LuaComponentData& d, std::string key) { return d.HasValue(key); }>,
    Lua::Fn<"GetArrayCount", +[](LuaComponentData& d, std::string key) { return d.GetArrayCount(key); }>,
    Lua::Fn<"IsArrayKey", +[](std::string_view key) { return LuaComponentData::IsArrayKey(key); }>,
    Lua::Fn<"ArrayToKey", +[](std::string_view name, int index) { return LuaComponentData::ArrayToKey(name, index); }>,
    Lua::Fn<"KeyToArray", +[](std::string_view key, std::string& name, int& index) {
      std::tie(name, index) = LuaComponentData::KeyToArray(key);
    }>,
    Lua::New<&Lua::Construct<LuaComponentData>>>)
// clang-format on
