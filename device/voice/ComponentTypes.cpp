/*
 * Registers the voice components by the names that scenes and templates use; ParloExp registers
 * itself because it also binds its fields.
 */
#include "device/voice/ComponentTypes.h"

#include "device/voice/AudioRecorder.h"
#include "device/voice/ParloAgent.h"
#include "device/voice/ParloExp.h"
#include "engine/core/ComponentFields.h"

namespace Velmora {

void RegisterVoiceComponentTypes() {
  Engine::ComponentRegistry::Register<AudioRecorder>("Velmora.AudioRecorder");
  Engine::ComponentRegistry::Register<Game::ParloAgent>("Game.ParloAgent");
  Game::ParloExp::RegisterComponentType();
}

}  // namespace Velmora
