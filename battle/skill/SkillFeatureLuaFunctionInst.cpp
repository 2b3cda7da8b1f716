#include "battle/skill/SkillFeatureLuaFunctionInst.h"

#include "battle/skill/SkillManager.h"
#include "framework/logging/LogSystem.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/Stack.h"
#include "shell/lua/LuaManager.h"

namespace Game {

namespace {

const Velmora::Logger& Log() { return Velmora::LogSystem::GetLogger("SkillFeatureLuaFunctionInst"); }

}  // namespace

void SkillFeatureLuaFunctionInst::performTrigger(SkillFeatureInst* source, SkillPlayParam* param) {
  if (released) return;
  const auto& f = static_cast<const SkillFeatureLuaFunction&>(*data);
  Engine::Ref<SkillFeatureInst> self(this);
  try {
    LuaManager::Call(SkillManager::BattleLuaFunction(), f.functionName, param, f.functionParams, source,
                     static_cast<SkillFeatureInst*>(this), index);
  } catch (const Lua::LuaException& e) {
    Log().LogError("BattleLuaFunction.{0} failed: {1}", f.functionName, e.what());
  }
  // The script may have stopped the play (releasing this instance) or freed it.
  if (!self || released) return;
  ThrowTrigger(SkillFeatureCommonTriggerKey::Triggered, param);
}

}  // namespace Game
