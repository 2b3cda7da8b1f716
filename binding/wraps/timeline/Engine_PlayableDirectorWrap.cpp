// The cut-scene director as the scripts see it: playback controls, its clock, and its
// played, paused and stopped events.
#include "binding/callbacks/EngineEventCallbacks.h"
#include "binding/glue/Glue.h"
#include "engine/timeline/PlayableDirector.h"

using Engine::PlayableDirector;

// clang-format off
VELMORA_LUA_WRAPPER(Engine_PlayableDirectorWrap,
  Lua::Class<PlayableDirector, Engine::Component, "Engine.PlayableDirector",
    Lua::Fn<"Play", Lua::Pick<void()>(&PlayableDirector::Play)>,
    Lua::Fn<"Pause", &PlayableDirector::Pause>,
    Lua::Fn<"Resume", &PlayableDirector::Resume>,
    Lua::Fn<"Stop", &PlayableDirector::Stop>,
    Lua::Fn<"Evaluate", &PlayableDirector::Evaluate>,
    Lua::Var<"time", &PlayableDirector::time, &PlayableDirector::SetTime>,
    Lua::Var<"duration", &PlayableDirector::duration>,
    Lua::Var<"playOnAwake", &PlayableDirector::playOnAwake, &PlayableDirector::SetPlayOnAwake>,
    Lua::Event<"played", &PlayableDirector::played>,
    Lua::Event<"paused", &PlayableDirector::paused>,
    Lua::Event<"stopped", &PlayableDirector::stopped>>)
// clang-format on
