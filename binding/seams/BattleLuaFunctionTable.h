#pragma once
// The battle scripts' table "BattleLuaFunction" on the Lua host's state, as the skill
// machinery's script functions. Fetched on first use (its "Init" called once, no
// arguments) and held until the host's state changes or the world resets. Main thread.

#include <string>
#include <vector>

#include "battle/skill/SkillManager.h"
#include "platform/lua/LuaRef.h"

namespace Game {

class BattleLuaFunctionTable final : public SkillManager::ScriptFunctions {
 public:
  static BattleLuaFunctionTable& Instance();
  // Puts the table in place as SkillManager's script functions.
  static void Install();

  // The held table; none without a Lua host or a global "BattleLuaFunction".
  Lua::LuaTable Table();

  std::string Call(const std::string& name, SkillPlayParam* param, const std::vector<std::string>& params,
                   SkillFeatureInst* source, SkillFeatureInst* self, int index) override;

 private:
  BattleLuaFunctionTable();
  Lua::LuaTable held_;
};

}  // namespace Game
