#pragma once
// Audio clips in our bundles: RIFF/WAVE files of 16-bit little-endian PCM. Reading
// checks every chunk length against what is left before anything is read, so a
// malformed file gives a reason and is never read out of bounds. Any thread.

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace Engine {

// The clip's frames as 16-bit PCM (values clamped to [-1, 1]).
std::string EncodeWav(const AudioClip& clip);

// A clip named `name`, or null with `error` set to "<name>: <reason>". Chunks other than
// "fmt " and "data" are skipped; the format must be PCM with 16 bits a sample.
std::shared_ptr<AudioClip> DecodeWav(std::string_view bytes, const std::string& name, std::string& error);

// Lets bundles hold clips (AssetKind::Audio). Idempotent.
void RegisterAudioClipKind();

}  // namespace Engine
