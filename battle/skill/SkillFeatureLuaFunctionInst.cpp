/*
 * Passes a trigger on to a named battle script function, then raises Triggered if the instance
 * outlived the call.
 */
#include "battle/skill/SkillFeatureLuaFunctionInst.h"

#include "battle/skill/SkillManager.h"
#include "framework/logging/LogSystem.h"

namespace Game {

namespace {

const Velmora::Logger& Log() { return Velmora::LogSystem::GetLogger("SkillFeatureLuaFunctionInst"); }

}  // namespace

void SkillFeatureLuaFunctionInst::performTrigger(SkillFeatureInst* source, SkillPlayParam* param) {
  if (released) return;
  const auto& f = static_cast<const SkillFeatureLuaFunction&>(*data);
  // Reads null after the call if the script freed this instance, so it must be tested before the
  // member released.
  Engine::Ref<SkillFeatureInst> self(this);
  // Without a function table the call is skipped and Triggered still follows.
  if (SkillManager::ScriptFunctions* functions = SkillManager::GetScriptFunctions()) {
    const std::string error = functions->Call(f.functionName, param, f.functionParams, source, this, index);
    if (!error.empty()) Log().LogError("BattleLuaFunction.{0} failed: {1}", f.functionName, error);
  }
  // The script may have stopped the play (releasing this instance) or freed it.
  if (!self || released) return;
  ThrowTrigger(SkillFeatureCommonTriggerKey::Triggered, param);
}

}  // namespace Game
