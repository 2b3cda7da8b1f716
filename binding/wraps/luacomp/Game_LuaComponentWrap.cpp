// Lua-driven components and their editor data as the scripts see them.
#include "binding/glue/Glue.h"
#include "shell/lua/LuaComponent.h"

using Game::LuaComponent;
using Game::LuaComponentData;

namespace {
// The data of a component reads as nil once the component is destroyed.
struct DataHandle {
  LuaComponentData* data;
  const std::shared_ptr<Engine::ObjectLife>* life;
};
}  // namespace

namespace Lua {
template <>
struct Stack<DataHandle> {
  static void Push(lua_State* L, const DataHandle& d) { PushObject(L, d.data, ClassOf<LuaComponentData>(), d.life); }
};
}  // namespace Lua

namespace {
using LuaComponentTable = Lua::Class<LuaComponent, Engine::Component, "Game.LuaComponent",
    Lua::Fn<"Create", +[](Engine::GameObject* obj, std::string tn) { return LuaComponent::Create(obj, std::move(tn)); }>,
    Lua::Fn<"FindComponent", &LuaComponent::FindComponentTable>,
    Lua::Var<"TableName", &LuaComponent::TableName>,
    Lua::Var<"Table", +[](LuaComponent& c) { return c.Table(); }>,
    Lua::Var<"Data", +[](LuaComponent& c) { return DataHandle{&c.Data(), &c.Life()}; }>>;
}  // namespace

VELMORA_DECLARE_LUA_WRAP(Game_LuaComponentWrap);
void Game_LuaComponentWrap::Register(Lua::LuaState& L) {
  Lua::RegisterPushClass<LuaComponent>();
  LuaComponentTable::Register(L);
}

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
