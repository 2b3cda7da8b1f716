#include "device/audio/ComponentTypes.h"

#include "device/audio/AudioItem.h"
#include "device/audio/GameAudioManager.h"
#include "engine/core/ComponentRegistry.h"

namespace Velmora {

void RegisterAudioComponentTypes() {
  Engine::ComponentRegistry::Register<AudioManager>("Velmora.AudioManager");
  Engine::ComponentRegistry::Register<Game::AudioManager>("Game.AudioManager");
}

}  // namespace Velmora
