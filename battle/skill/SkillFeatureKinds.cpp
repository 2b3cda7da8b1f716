// The built-in instance kind of each feature type, tested in the fixed order: effect,
// hit event, flyer, animation, camera effect, Lua function, material, audio play,
// camera animation. Kinds not built yet play as the plain instance.
#include "battle/skill/SkillFeatureAudioPlayInst.h"
#include "battle/skill/SkillFeatureEffectInst.h"
#include "battle/skill/SkillFeatureInst.h"

namespace Game {

namespace {

template <class Feature>
bool Is(const SkillFeature& f) {
  return dynamic_cast<const Feature*>(&f) != nullptr;
}

}  // namespace

std::unique_ptr<SkillFeatureInst> SkillFeatureInst::MakeBuiltIn(SkillFeature& f) {
  if (Is<SkillFeatureEffect>(f)) return std::make_unique<SkillFeatureEffectInst>();
  if (Is<SkillFeatureHitEvent>(f) || Is<SkillFeatureFlyer>(f) || Is<SkillFeatureAnim>(f) ||
      Is<SkillFeatureCameraEffect>(f) || Is<SkillFeatureLuaFunction>(f) || Is<SkillFeatureMaterial>(f) ||
      Is<SkillFeatureCameraAnim>(f))
    return std::make_unique<SkillFeaturePlainInst>();
  if (Is<SkillFeatureAudioPlay>(f)) return std::make_unique<SkillFeatureAudioPlayInst>();
  return nullptr;
}

}  // namespace Game
