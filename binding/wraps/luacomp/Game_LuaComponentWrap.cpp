// Lua-driven components as the scripts see them.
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
  static void Push(lua_State* L, const DataHandle& d) {
    PushObject(L, d.data, ClassOf<LuaComponentData>(), d.life);
  }
};
}  // namespace Lua

namespace {
using LuaComponentTable =
    Lua::Class<LuaComponent, Engine::Component, "Game.LuaComponent",
               Lua::Fn<"Create", +[](Engine::GameObject* obj,
                                     std::string tn) { return LuaComponent::Create(obj, std::move(tn)); }>,
               Lua::Fn<"FindComponent", &LuaComponent::FindComponentTable>,
               Lua::Var<"TableName", &LuaComponent::TableName>,
               Lua::Var<"Table", +[](LuaComponent& c) { return c.Table(); }>,
               Lua::Var<"Data", +[](LuaComponent& c) {
                 return DataHandle{&c.Data(), &c.Life()};
               }>>;
}  // namespace

VELMORA_DECLARE_LUA_WRAP(Game_LuaComponentWrap);
void Game_LuaComponentWrap::Register(Lua::LuaState& L) {
  Lua::RegisterPushClass<LuaComponent>();
  LuaComponentTable::Register(L);
}
