/*
 * Registers the audio components with the engine's component registry, tying each class to a name
 * string and its settings to field strings.
 */
#include "device/audio/ComponentTypes.h"

#include "device/audio/AmbienceAudio.h"
#include "device/audio/AudioManager.h"
#include "device/audio/GameAudioManager.h"
#include "engine/core/ComponentFields.h"
#include "framework/assets/AssetIDField.h"

namespace Velmora {

// The strings are independent of the C++ identifiers, so renaming a class or member does not
// change them, and a lookup by string depends on them staying as they are.
void RegisterAudioComponentTypes() {
  // Has no fields: its distance range is static and is filled from the next component's two fields
  // in that one's Awake.
  Engine::ComponentRegistry::Register<AudioManager>("Velmora.AudioManager");
  Engine::ComponentRegistry::Register<Game::AudioManager>("Game.AudioManager")
      .Field("SourceMinDistance", &Game::AudioManager::SourceMinDistance)
      .Field("SourceMaxDistance", &Game::AudioManager::SourceMaxDistance);
  Engine::ComponentRegistry::Register<Game::AudioEnablePlay>("Game.AudioEnablePlay")
      .Field("enableAudio", &Game::AudioEnablePlay::enableAudio)
      .Field("disableAudio", &Game::AudioEnablePlay::disableAudio);
  Engine::ComponentRegistry::Register<Game::AudioEventClick>("Game.AudioEventClick")
      .Field("audioPath", &Game::AudioEventClick::audioPath);
  // The toggle member is left out because Awake finds it on the component's own object.
  Engine::ComponentRegistry::Register<Game::AudioTogglePlay>("Game.AudioTogglePlay")
      .Field("onAudio", &Game::AudioTogglePlay::onAudio)
      .Field("inAudio", &Game::AudioTogglePlay::inAudio);
  Engine::ComponentRegistry::Register<AmbienceAudio>("Velmora.AmbienceAudio")
      .Field("ambienceSFX", &AmbienceAudio::ambienceSFX);
  Engine::ComponentRegistry::Register<AreaAudio>("Velmora.AreaAudio")
      .Field("audioItem", &AreaAudio::audioItem);
  Engine::ComponentRegistry::Register<ClickSound>("Velmora.ClickSound")
      .Field("audioAsset", &ClickSound::audioAsset);
}

}  // namespace Velmora
