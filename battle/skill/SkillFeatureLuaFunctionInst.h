#pragma once
// The Lua-function kind: calls the field `functionName` of the battle scripts' table
// "BattleLuaFunction" (through SkillManager::ScriptFunctions) with (play parameter,
// functionParams, source instance, this instance, index). A failing or missing function
// is logged with its name and the instance goes on as if it had returned. Main thread only.

#include "battle/skill/SkillFeatureInst.h"

namespace Game {

class SkillFeatureLuaFunctionInst final : public SkillFeatureInst {
 public:
  void performTrigger(SkillFeatureInst* source, SkillPlayParam* param) override;
};

}  // namespace Game
