/*
 * Forwards named skill calls to the Lua table "BattleLuaFunction": Install hands the one instance
 * to SkillManager, and Call fetches the table through Table, which caches it until the Lua state
 * changes or the world resets.
 */
#include "binding/seams/BattleLuaFunctionTable.h"

#include "battle/skill/SkillFeatureInst.h"
#include "battle/skill/SkillPlayParam.h"
#include "engine/core/World.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/Stack.h"
#include "shell/lua/LuaManager.h"

namespace Game {

BattleLuaFunctionTable& BattleLuaFunctionTable::Instance() {
  static BattleLuaFunctionTable table;
  return table;
}

BattleLuaFunctionTable::BattleLuaFunctionTable() {
  // A fresh world closes the host; a table of the old state is never handed out again.
  Engine::World::AddResetHook([] { Instance().held_ = Lua::LuaTable(); });
}

void BattleLuaFunctionTable::Install() { SkillManager::SetScriptFunctions(&Instance()); }

Lua::LuaTable BattleLuaFunctionTable::Table() {
  LuaManager* host = LuaManager::Singleton();
  Lua::LuaState* state = host ? host->LuaState() : nullptr;
  // The cached table counts only while the host still runs the state it came from; an empty one is
  // looked up again on each call.
  if (!held_.IsNone() && held_.State() == state) return held_;
  held_ = Lua::LuaTable();
  if (!state) return held_;
  held_ = state->GetTable("BattleLuaFunction");
  if (!held_.IsNone()) LuaManager::Call(held_, "Init");
  return held_;
}

std::string BattleLuaFunctionTable::Call(const std::string& name, SkillPlayParam* param,
                                         const std::vector<std::string>& params, SkillFeatureInst* source,
                                         SkillFeatureInst* self, int index) {
  try {
    // Table() is evaluated inside the try, so a LuaException from "Init" is also returned as text.
    LuaManager::Call(Table(), name, param, params, source, self, index);
  } catch (const Lua::LuaException& e) {
    return e.what();
  }
  // Empty means no LuaException was thrown.
  return {};
}

}  // namespace Game
