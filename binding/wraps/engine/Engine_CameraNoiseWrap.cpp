// The noise stage of a virtual camera as the scripts see it: its gains. Cast turns a
// component into the stage.
#include "binding/callbacks/EngineMediaCallbacks.h"
#include "binding/glue/Glue.h"

using Engine::CameraNoise;

// clang-format off
VELMORA_LUA_WRAPPER(Engine_CameraNoiseWrap,
  Lua::Class<CameraNoise, Engine::VirtualCameraComponent, "Engine.CameraNoise",
    Lua::Fn<"Cast", +[](Engine::Object* o) { return dynamic_cast<CameraNoise*>(o); }>,
    Lua::Var<"amplitudeGain", &CameraNoise::AmplitudeGain, &CameraNoise::SetAmplitudeGain>,
    Lua::Var<"frequencyGain", &CameraNoise::FrequencyGain, &CameraNoise::SetFrequencyGain>>)
// clang-format on
