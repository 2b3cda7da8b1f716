// The wait a cut-scene's resource request hands the scripts: they set the actor's
// transform and its profession.
#include "battle/timeline/TimelineHandle.h"
#include "binding/glue/Glue.h"

using Wait = Game::TimelineHandle::WaitForFuncResource;

// clang-format off
VELMORA_LUA_WRAPPER(Game_TimelineHandle_WaitForFuncResourceWrap,
  Lua::Class<Wait, void, "Game.TimelineHandle.WaitForFuncResource",
    Lua::New<&Lua::Construct<Wait>>,
    Lua::Var<"Resources", +[](Wait& w) { return w.Resources.Get(); },
             +[](Wait& w, Engine::Transform* t) { w.Resources = Engine::Ref<Engine::Transform>(t); }>,
    Lua::Var<"Prof", &Wait::Prof>>)
// clang-format on
