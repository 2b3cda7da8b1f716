// The legacy animation player as the scripts see it: play, fade and stop by name.
#include <string_view>

#include "binding/glue/Glue.h"
#include "engine/animation/Animation.h"

using Engine::Animation;
using std::string_view;

// clang-format off
VELMORA_LUA_WRAPPER(Engine_AnimationWrap,
  Lua::Class<Animation, Engine::Component, "Engine.Animation",
    Lua::Fn<"Cast", +[](Engine::Object* o) { return dynamic_cast<Animation*>(o); }>,
    Lua::Fn<"Play", +[](Animation& a) { return a.Play(); }, +[](Animation& a, string_view name) { return a.Play(name); }>,
    Lua::Fn<"CrossFade", +[](Animation& a, string_view name) { return a.CrossFade(name); },
                         +[](Animation& a, string_view name, float fade) { return a.CrossFade(name, fade); }>,
    Lua::Fn<"Stop", +[](Animation& a) { a.Stop(); }, +[](Animation& a, string_view name) { a.Stop(name); }>,
    Lua::Fn<"IsPlaying", +[](Animation& a, string_view name) { return a.IsPlaying(name); }>,
    Lua::Fn<"GetClipCount", &Animation::GetClipCount>,
    Lua::Fn<"get_Item", +[](Animation& a, string_view name) { return a.State(name); }>,
    Lua::Var<"isPlaying", +[](Animation& a) { return a.isPlaying(); }>,
    Lua::Var<"playAutomatically", &Animation::playAutomatically, &Animation::SetPlayAutomatically>>)
// clang-format on
