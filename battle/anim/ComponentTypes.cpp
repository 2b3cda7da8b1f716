/*
 * Tells the engine how this library's components are named and which of their fields scene data
 * carries. The record descriptions list the members of nested structs, the codec handles slots
 * held by shared pointer, and the registration function ties type names to components and their
 * fields. The descriptions come before the registrations because a template specialisation must be
 * declared before the first use that would instantiate it. The quoted names are the link to saved
 * data, so renaming a C++ member is harmless while its string stays the same.
 */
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

// The editor data of the animation-event handler and the effect attacher: records of
// their bindings and slots, as the scene writes them.
template <>
struct Engine::RecordFields<Game::AnimationEventEffect::Data> {
  using D = Game::AnimationEventEffect::Data;
  // Each entry pairs the name used in the data with the member it fills; a member left out of the
  // tuple is not part of the record.
  static constexpr auto members =
      std::tuple{Engine::RecordMember{"key", &D::key}, Engine::RecordMember{"effectId", &D::effectId},
                 Engine::RecordMember{"parent", &D::parent}, Engine::RecordMember{"stateEnd", &D::stateEnd}};
};
template <>
struct Engine::RecordFields<Game::AnimationEventEffect> {
  static constexpr auto members = std::tuple{Engine::RecordMember{"data", &Game::AnimationEventEffect::data}};
};
template <>
struct Engine::RecordFields<Game::AnimationEventAudio::Data> {
  using D = Game::AnimationEventAudio::Data;
  static constexpr auto members =
      std::tuple{Engine::RecordMember{"key", &D::key}, Engine::RecordMember{"path", &D::path}};
};
template <>
struct Engine::RecordFields<Game::AnimationEventAudio> {
  static constexpr auto members = std::tuple{Engine::RecordMember{"data", &Game::AnimationEventAudio::data}};
};
template <>
struct Engine::RecordFields<Game::EffectAttacher::Data> {
  using D = Game::EffectAttacher::Data;
  // Only the authored part of a slot is listed. Its instance, dirty flag, requested id and default
  // visibility are working state; EffectAttacher::Awake derives the default visibility from the
  // visible flag read here.
  static constexpr auto members =
      std::tuple{Engine::RecordMember{"key", &D::key}, Engine::RecordMember{"effectId", &D::effectId},
                 Engine::RecordMember{"parent", &D::parent}, Engine::RecordMember{"visible", &D::visible},
                 Engine::RecordMember{"offset", &D::offset}};
};

namespace Engine {
// The attacher shares its slots with the loads on their way, so it holds them by pointer;
// a slot's form is the record's.
template <>
struct FieldCodec<Game::EffectAttacher::DataPtr> {
  static void Read(const nlohmann::json& j, Game::EffectAttacher::DataPtr& out, const FieldContext& ctx) {
    // A new slot is made for each read, so no two attachers end up sharing one, and the output is
    // replaced only after the record has been read.
    auto slot = std::make_shared<Game::EffectAttacher::Data>();
    FieldCodec<Game::EffectAttacher::Data>::Read(j, *slot, ctx);
    out = std::move(slot);
  }
  static nlohmann::json Write(const Game::EffectAttacher::DataPtr& d) {
    // An empty pointer is written as JSON null.
    return d ? FieldCodec<Game::EffectAttacher::Data>::Write(*d) : nlohmann::json();
  }
};
}  // namespace Engine

namespace Game {

void RegisterBattleAnimComponentTypes() {
  // The filter registers itself through its own function, which also runs during static
  // initialisation of the file that defines it, so this is a repeated call in a program that links
  // both.
  EffectLevelFilter::RegisterComponentType();
  Engine::ComponentRegistry::Register<AnimationEventHandler>("Game.AnimationEventHandler")
      .Field("effects", &AnimationEventHandler::effects)
      .Field("audios", &AnimationEventHandler::audios);
  // Types registered without Field calls, like this one, are known by name alone.
  Engine::ComponentRegistry::Register<AnimationSwitcher>("Game.AnimationSwitcher");
  Engine::ComponentRegistry::Register<AnimatorClipOverride>("Game.AnimatorClipOverride");
  Engine::ComponentRegistry::Register<Velmora::AnimatorEventDispatcher>("Velmora.AnimatorEventDispatcher");
  // Only the source and the parameter names are described; the hash lists and the component's own
  // animator are private and stay out of the data.
  Engine::ComponentRegistry::Register<Velmora::AnimatorSynchronizer>("Velmora.AnimatorSynchronizer")
      .Field("source", &Velmora::AnimatorSynchronizer::source)
      .Field("booleanParams", &Velmora::AnimatorSynchronizer::booleanParams)
      .Field("integerParams", &Velmora::AnimatorSynchronizer::integerParams)
      .Field("floatParams", &Velmora::AnimatorSynchronizer::floatParams);
  // The field is private; the friend declaration in BattleEnterEffect is what lets this function
  // take its address, so the two must keep matching signatures.
  Engine::ComponentRegistry::Register<BattleEnterEffect>("Game.BattleEnterEffect")
      .Field("motionBlur", &BattleEnterEffect::motionBlur_);
  // The list holds shared pointers, which the codec above turns into plain records.
  Engine::ComponentRegistry::Register<EffectAttacher>("Game.EffectAttacher")
      .Field("m_Data", &EffectAttacher::m_Data);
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
