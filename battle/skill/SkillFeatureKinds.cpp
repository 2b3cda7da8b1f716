// The built-in instance kind of each feature type, tested in the fixed order: effect,
// hit event, flyer, animation, camera effect, Lua function, material, audio play,
// camera animation.
#include "battle/skill/SkillFeatureAnimInst.h"
#include "battle/skill/SkillFeatureAudioPlayInst.h"
#include "battle/skill/SkillFeatureCameraAnimInst.h"
#include "battle/skill/SkillFeatureCameraEffectInst.h"
#include "battle/skill/SkillFeatureEffectInst.h"
#include "battle/skill/SkillFeatureFlyerInst.h"
#include "battle/skill/SkillFeatureHitEventInst.h"
#include "battle/skill/SkillFeatureInst.h"
#include "battle/skill/SkillFeatureLuaFunctionInst.h"
#include "battle/skill/SkillFeatureMaterialInst.h"

namespace Game {

namespace {

// Matches derived feature types too, while the factory lookup in Create goes by the exact dynamic
// type.
template <class Feature>
bool Is(const SkillFeature& f) {
  return dynamic_cast<const Feature*>(&f) != nullptr;
}

}  // namespace

// Create falls back to this when the exact type has no usable factory registered. The first match
// wins, so a feature type derived from another one tested here must be tested before its base. The
// new instance has no data, index or trigger key yet; Create fills them in after the call.
std::unique_ptr<SkillFeatureInst> SkillFeatureInst::MakeBuiltIn(SkillFeature& f) {
  if (Is<SkillFeatureEffect>(f)) return std::make_unique<SkillFeatureEffectInst>();
  if (Is<SkillFeatureHitEvent>(f)) return std::make_unique<SkillFeatureHitEventInst>();
  if (Is<SkillFeatureFlyer>(f)) return std::make_unique<SkillFeatureFlyerInst>();
  if (Is<SkillFeatureAnim>(f)) return std::make_unique<SkillFeatureAnimInst>();
  if (Is<SkillFeatureCameraEffect>(f)) return std::make_unique<SkillFeatureCameraEffectInst>();
  if (Is<SkillFeatureLuaFunction>(f)) return std::make_unique<SkillFeatureLuaFunctionInst>();
  if (Is<SkillFeatureMaterial>(f)) return std::make_unique<SkillFeatureMaterialInst>();
  if (Is<SkillFeatureAudioPlay>(f)) return std::make_unique<SkillFeatureAudioPlayInst>();
  if (Is<SkillFeatureCameraAnim>(f)) return std::make_unique<SkillFeatureCameraAnimInst>();
  // Create turns this into a logged error and a null instance.
  return nullptr;
}

}  // namespace Game
