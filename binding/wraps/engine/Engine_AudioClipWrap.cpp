// Audio clips as the scripts see them: their counts, their samples, and procedural clips
// made with a sample reader and a position handler (the constructors of both callback
// types). A sample table crosses by value: GetData answers the filled buffer (empty when
// nothing was read), and a reader fills the table it is handed, which is copied back.
#include "binding/callbacks/DelegateFactory.h"
#include "binding/callbacks/EngineMediaCallbacks.h"
#include "binding/glue/Glue.h"

using Engine::AudioClip;

namespace {

// A clip a script makes is the script's: it goes when Lua collects it.
Lua::Owned<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency, bool stream,
                             AudioClip::SampleReader reader, AudioClip::PositionHandler setPosition) {
  if (lengthSamples <= 0 || channels <= 0 || frequency <= 0) return {nullptr};
  auto* clip = new AudioClip(std::move(name), lengthSamples, channels, frequency);
  try {
    clip->UseReader(stream, std::move(reader), std::move(setPosition));
  } catch (...) {
    delete clip;
    throw;
  }
  return {clip};
}

std::vector<float> GetData(AudioClip& clip, std::vector<float> data, int offsetSamples) {
  if (!clip.GetData(data, offsetSamples)) data.clear();
  return data;
}
}  // namespace

// clang-format off
VELMORA_LUA_WRAPPER(Engine_AudioClipWrap,
  Lua::Class<AudioClip, Engine::Object, "Engine.AudioClip",
    Lua::Fn<"Create",
            +[](std::string n, int len, int ch, int freq, bool stream) { return Create(std::move(n), len, ch, freq, stream, {}, {}); },
            +[](std::string n, int len, int ch, int freq, bool stream, AudioClip::SampleReader reader) {
              return Create(std::move(n), len, ch, freq, stream, std::move(reader), {});
            },
            +[](std::string n, int len, int ch, int freq, bool stream, AudioClip::SampleReader reader,
                AudioClip::PositionHandler setPosition) {
              return Create(std::move(n), len, ch, freq, stream, std::move(reader), std::move(setPosition));
            }>,
    Lua::Fn<"GetData", &GetData>,
    Lua::Fn<"SetData", &AudioClip::SetData>,
    Lua::Var<"samples", &AudioClip::samples>,
    Lua::Var<"channels", &AudioClip::channels>,
    Lua::Var<"frequency", &AudioClip::frequency>,
    Lua::Var<"length", &AudioClip::length>,
    Lua::CallbackConstructor<"SampleReader", AudioClip::SampleReader>,
    Lua::CallbackConstructor<"PositionHandler", AudioClip::PositionHandler>>)
// clang-format on
