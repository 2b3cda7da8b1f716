// The cut-scene handle as the scripts see it: the resource request, the playback
// controls, the fade, its four events and the custom-event callback. Assigning
// actionCustom replaces every subscriber (OnCustomEvent adds to the same list); reading
// it gives a callback that raises them all, or nil when there is none. Cast turns the
// component GameObject.GetComponent returns into the handle.
#include "battle/timeline/TimelineHandle.h"
#include "binding/callbacks/TimelineCallbacks.h"
#include "binding/glue/Glue.h"

using Game::TimelineHandle;

namespace {
Game::TimelineSettingHandler GetCustom(TimelineHandle& h) {
  if (h.actionCustom.Empty()) return nullptr;
  return [ref = Engine::Ref<TimelineHandle>(&h)](std::string key) {
    if (TimelineHandle* live = ref.Get()) live->actionCustom.Invoke(std::move(key));
  };
}
void SetCustom(TimelineHandle& h, Game::TimelineSettingHandler fn) {
  h.actionCustom.Clear();
  if (fn) h.actionCustom.Add(std::move(fn));
}
}  // namespace

// clang-format off
VELMORA_LUA_WRAPPER(Game_TimelineHandleWrap,
  Lua::Class<TimelineHandle, Engine::Component, "Game.TimelineHandle",
    Lua::Fn<"RefreshAllResources", +[](TimelineHandle& h, Callbacks::Game_TimelineResourceRequest func) {
              h.RefreshAllResources(std::move(func));
            }>,
    Lua::Fn<"Cast", +[](Engine::Object* o) { return dynamic_cast<TimelineHandle*>(o); }>,
    Lua::Fn<"Play", &TimelineHandle::Play>,
    Lua::Fn<"Stop", &TimelineHandle::Stop>,
    Lua::Fn<"Pause", &TimelineHandle::Pause>,
    Lua::Fn<"Resume", &TimelineHandle::Resume>,
    Lua::Fn<"SetFadeTextureInfo", +[](TimelineHandle& h, Engine::Color c) { h.SetFadeTextureInfo(c, true); },
                                  +[](TimelineHandle& h, Engine::Color c, bool draw) { h.SetFadeTextureInfo(c, draw); }>,
    Lua::Var<"actionCustom", &GetCustom, &SetCustom>,
    Lua::Event<"OnCheckResoureceEndEvent", &TimelineHandle::actionCheckResourceEnd>,
    Lua::Event<"OnFinishEvent", &TimelineHandle::actionFinish>,
    Lua::Event<"OnPauseEvent", &TimelineHandle::actionPause>,
    Lua::Event<"OnCustomEvent", &TimelineHandle::actionCustom>>)
// clang-format on
