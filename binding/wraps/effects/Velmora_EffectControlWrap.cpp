// An effect's one timeline as the scripts drive it: play, stop, pause, resume and
// reset, looping and speed, and the one-shot fade-out and finish events (a subscriber
// is called once, at the event's next firing). Cast turns the component
// GameObject.GetComponent returns into the effect control.
#include "binding/glue/Glue.h"
#include "render/effects/EffectControl.h"

using Velmora::EffectControl;

// clang-format off
VELMORA_LUA_WRAPPER(Velmora_EffectControlWrap,
  Lua::Class<EffectControl, Engine::Component, "Velmora.EffectControl",
    Lua::Fn<"Cast", +[](Engine::Object* o) { return dynamic_cast<EffectControl*>(o); }>,
    Lua::Fn<"Play", &EffectControl::Play>,
    Lua::Fn<"Stop", &EffectControl::Stop>,
    Lua::Fn<"Pause", &EffectControl::Pause>,
    Lua::Fn<"Resume", &EffectControl::Resume>,
    Lua::Fn<"Reset", &EffectControl::Reset>,
    Lua::Var<"IsLooping", &EffectControl::IsLooping, &EffectControl::SetIsLooping>,
    Lua::Var<"IsPaused", &EffectControl::IsPaused>,
    Lua::Var<"IsStopped", &EffectControl::IsStopped>,
    Lua::Var<"Duration", &EffectControl::Duration>,
    Lua::Var<"Fadeout", &EffectControl::Fadeout>,
    Lua::Var<"PlaybackSpeed", &EffectControl::PlaybackSpeed, &EffectControl::SetPlaybackSpeed>,
    Lua::Event<"FadeoutEvent", &EffectControl::FadeoutEvent>,
    Lua::Event<"FinishEvent", &EffectControl::FinishEvent>>)
// clang-format on
