/*
 * Hands the feature's sound to the game's audio manager and keeps no state of its own, so nothing
 * here follows or stops a sound once it has started.
 */
#include "battle/skill/SkillFeatureAudioPlayInst.h"

#include "device/audio/GameAudioManager.h"
#include "framework/logging/LogSystem.h"

namespace Game {

namespace {

const Velmora::Logger& Log() { return Velmora::LogSystem::GetLogger("SkillFeatureAudioPlayInst"); }

}  // namespace

// An empty item or a missing audio manager is passed over silently, without a log entry.
void SkillFeatureAudioPlayInst::performTrigger(SkillFeatureInst*, SkillPlayParam*) {
  const auto& f = static_cast<const SkillFeatureAudioPlay&>(*data);
  if (f.audioItem.empty()) return;
  if (AudioManager* audio = AudioManager::Singleton()) audio->PlayEffect(f.audioItem);
}

// The callback holds its own copy of the path, so its error message stays valid if the load
// finishes after this call has returned.
void SkillFeatureAudioPlayInst::previewPlay(const std::string& path) {
  AudioManager::PathLoader()(path, typeid(Velmora::AudioItem),
                             [path](Engine::Object* o, const std::string& error) {
                               if (!error.empty()) {
                                 Log().LogError("PlayEffect ERROR Path={0},error={1}", path, error);
                                 return;
                               }
                               // An object of another type is nothing to play.
                               Velmora::AudioManager::Play(dynamic_cast<Velmora::AudioItem*>(o));
                             });
}

}  // namespace Game
