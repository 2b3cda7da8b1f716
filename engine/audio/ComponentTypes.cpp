/*
 * Gathers the registration of the audio components and the audio clip kind into one call.
 */
#include "engine/audio/ComponentTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/Wav.h"

namespace Engine {

void RegisterAudioComponentTypes() {
  AudioSource::RegisterComponentType();
  AudioListener::RegisterComponentType();
  RegisterAudioClipKind();
}

}  // namespace Engine
