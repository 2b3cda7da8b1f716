#include "engine/video/ComponentTypes.h"

#include "engine/core/ComponentFields.h"
#include "engine/video/VideoPlayer.h"

namespace Engine {

void RegisterVideoComponentTypes() {
  ComponentRegistry::Register<VideoPlayer>("VideoPlayer")
      .Field("length", &VideoPlayer::length)
      .Field("playOnAwake", &VideoPlayer::playOnAwake)
      .Field("isLooping", &VideoPlayer::isLooping);
}

}  // namespace Engine
