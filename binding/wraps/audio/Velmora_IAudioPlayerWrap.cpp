// A playing sound as the scripts hold it (an effect handle's player).
#include "binding/glue/Glue.h"
#include "binding/wraps/audio/AudioLua.h"

using Velmora::IAudioPlayer;

// clang-format off
VELMORA_LUA_WRAPPER(Velmora_IAudioPlayerWrap,
  Lua::Class<IAudioPlayer, void, "Velmora.IAudioPlayer",
    Lua::Fn<"Stop", &IAudioPlayer::Stop>,
    Lua::Var<"IsPlaying", &IAudioPlayer::IsPlaying>,
    Lua::Var<"Volume", &IAudioPlayer::Volume, &IAudioPlayer::SetVolume>>)
// clang-format on
