// A sound item, as a loaded data asset reaches the scripts (to hand to PlayBg).
#include "binding/glue/Glue.h"
#include "device/audio/AudioItem.h"

using Velmora::AudioItem;

// clang-format off
VELMORA_LUA_WRAPPER(Velmora_AudioItemWrap,
  Lua::Class<AudioItem, Engine::Object, "Velmora.AudioItem",
    Lua::Var<"Volume", &AudioItem::Volume>,
    Lua::Var<"Delay", &AudioItem::Delay>>)
// clang-format on
