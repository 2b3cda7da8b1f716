// Following a target, as the scripts switch it. Cast turns the component
// GameObject.GetComponent returns into the follower.
#include "binding/glue/Glue.h"
#include "shell/world/TransformByTarget.h"

using Game::TransformByTarget;

// clang-format off
VELMORA_LUA_WRAPPER(Game_TransformByTargetWrap,
  Lua::Class<TransformByTarget, Engine::Component, "Game.TransformByTarget",
    Lua::Fn<"Cast", +[](Engine::Object* o) { return dynamic_cast<TransformByTarget*>(o); }>,
    Lua::Fn<"SetTarget", &TransformByTarget::SetTarget>,
    Lua::Var<"SyncPosition", &TransformByTarget::SyncPosition, &TransformByTarget::SetSyncPosition>,
    Lua::Var<"SyncPositionX", &TransformByTarget::SyncPositionX, &TransformByTarget::SetSyncPositionX>,
    Lua::Var<"SyncPositionY", &TransformByTarget::SyncPositionY, &TransformByTarget::SetSyncPositionY>,
    Lua::Var<"SyncPositionZ", &TransformByTarget::SyncPositionZ, &TransformByTarget::SetSyncPositionZ>,
    Lua::Var<"SyncPositionPrecision", &TransformByTarget::SyncPositionPrecision,
                                      &TransformByTarget::SetSyncPositionPrecision>,
    Lua::Var<"PositionOffset", +[](TransformByTarget& t) { return t.PositionOffset(); },
                               &TransformByTarget::SetPositionOffset>,
    Lua::Var<"SyncRotation", &TransformByTarget::SyncRotation, &TransformByTarget::SetSyncRotation>,
    Lua::Var<"SyncScale", &TransformByTarget::SyncScale, &TransformByTarget::SetSyncScale>>)
// clang-format on
