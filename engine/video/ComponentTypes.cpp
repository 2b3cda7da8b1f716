/*
 * Registers the video player with its clip and playback settings as fields; running state such as
 * time_ and playing_ is left out. The header makes this function a friend so it can name the
 * private members.
 */
#include "engine/video/ComponentTypes.h"

#include "engine/core/ComponentFields.h"
#include "engine/video/VideoPlayer.h"

namespace Engine {

void RegisterVideoComponentTypes() {
  ComponentRegistry::Register<VideoPlayer>("VideoPlayer")
      .Field("length", &VideoPlayer::length_)
      .Field("playOnAwake", &VideoPlayer::playOnAwake_)
      .Field("isLooping", &VideoPlayer::isLooping_)
      .Field("frameRate", &VideoPlayer::frameRate_)
      .Field("sendFrameReadyEvents", &VideoPlayer::sendFrameReadyEvents_);
}

}  // namespace Engine
