/*
 * Forwards the scroll lists' item requests to Lua functions named by the caller. Each request
 * first gets the behaviour's table, and does nothing more when there is none. Otherwise the table
 * is passed twice: once to look the function up in, and once as the function's own first argument.
 */
#include "binding/seams/ScrollItemScripts.h"

#include "platform/lua/Stack.h"
#include "shell/lua/LuaComponent.h"
#include "shell/lua/LuaManager.h"

namespace Game {
namespace {

// A null behaviour, or a component that is not a LuaComponent, yields an empty table, which the
// callers test with IsNone.
Lua::LuaTable TableOf(Engine::Component* behaviour) {
  auto* lua = dynamic_cast<LuaComponent*>(behaviour);
  return lua ? lua->Table() : Lua::LuaTable();
}

}  // namespace

ScrollItemScripts& ScrollItemScripts::Instance() {
  static ScrollItemScripts scripts;
  return scripts;
}

void ScrollItemScripts::Install() { ScrollLayoutGroupItemSource::SetScripts(&Instance()); }

Engine::Component* ScrollItemScripts::Create(Engine::Component* behaviour, const std::string& func,
                                             Engine::GameObject* parent) {
  const Lua::LuaTable table = TableOf(behaviour);
  if (table.IsNone()) return nullptr;
  return LuaManager::Invoke<LuaComponent*>(table, func, table, parent);
}

void ScrollItemScripts::SetData(Engine::Component* behaviour, const std::string& func,
                                Engine::Component* item, int index) {
  const Lua::LuaTable table = TableOf(behaviour);
  if (table.IsNone()) return;
  // An item that is not a LuaComponent reaches the script call as a null pointer; the call is
  // still made.
  LuaManager::Call(table, func, table, dynamic_cast<LuaComponent*>(item), index);
}

void ScrollItemScripts::Release(Engine::Component* behaviour, const std::string& func) {
  const Lua::LuaTable table = TableOf(behaviour);
  if (table.IsNone()) return;
  LuaManager::Call(table, func, table);
}

float ScrollItemScripts::GetSize(Engine::Component* behaviour, const std::string& func, int index, int axis) {
  const Lua::LuaTable table = TableOf(behaviour);
  if (table.IsNone()) return 0;
  return LuaManager::Invoke<float>(table, func, table, index, axis);
}

}  // namespace Game
