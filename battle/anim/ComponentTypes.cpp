#include "battle/anim/ComponentTypes.h"

#include "battle/anim/AnimationEventHandler.h"
#include "battle/anim/AnimationSwitcher.h"
#include "battle/anim/AnimatorBehaviours.h"
#include "battle/anim/AnimatorClipOverride.h"
#include "battle/anim/AnimatorEvents.h"
#include "battle/anim/BattleEnterEffect.h"
#include "battle/anim/EffectAttacher.h"
#include "battle/anim/GameObjectAutoDestroy.h"
#include "battle/anim/MotionBlurEffects.h"
#include "battle/anim/TextSpaceChange.h"
#include "battle/anim/TrailRendererAdaption.h"
#include "battle/anim/UIDynamicFontTextureRebuildTracker.h"
#include "engine/core/ComponentFields.h"

namespace Game {

void RegisterBattleAnimComponentTypes() {
  EffectLevelFilter::RegisterComponentType();
  Engine::ComponentRegistry::Register<AnimationEventHandler>("Game.AnimationEventHandler");
  Engine::ComponentRegistry::Register<AnimationSwitcher>("Game.AnimationSwitcher");
  Engine::ComponentRegistry::Register<AnimatorClipOverride>("Game.AnimatorClipOverride");
  Engine::ComponentRegistry::Register<Velmora::AnimatorEventDispatcher>("Velmora.AnimatorEventDispatcher");
  Engine::ComponentRegistry::Register<Velmora::AnimatorSynchronizer>("Velmora.AnimatorSynchronizer");
  Engine::ComponentRegistry::Register<BattleEnterEffect>("Game.BattleEnterEffect");
  Engine::ComponentRegistry::Register<EffectAttacher>("Game.EffectAttacher");
  Engine::ComponentRegistry::Register<GameObjectAutoDestroy>("Game.GameObjectAutoDestroy");
  Engine::ComponentRegistry::Register<MotionBlurEffects>("Game.MotionBlurEffects")
      .Field("IterationNumber", &MotionBlurEffects::IterationNumber)
      .Field("Intensity", &MotionBlurEffects::Intensity)
      .Field("OffsetX", &MotionBlurEffects::OffsetX)
      .Field("OffsetY", &MotionBlurEffects::OffsetY);
  Engine::ComponentRegistry::Register<TextSpaceChange>("Game.TextSpaceChange");
  Engine::ComponentRegistry::Register<TrailRendererAdaption>("Game.TrailRendererAdaption");
  Engine::ComponentRegistry::Register<UIDynamicFontTextureRebuildTracker>(
      "Game.UIDynamicFontTextureRebuildTracker");
}

}  // namespace Game
