// The UI effect tool as the scripts drive it: plays by key or effect id, and stops.
#include "binding/glue/Glue.h"
#include "ui/effects/UIEffectTool.h"

using Game::UIEffectTool;
using Handle = Game::UIEffectTool::Handle;

// clang-format off
VELMORA_LUA_WRAPPER(Game_UIEffectToolWrap,
  Lua::Class<UIEffectTool, Engine::Component, "Game.UIEffectTool",
    Lua::Fn<"Play", +[](UIEffectTool& t, int key, Engine::GameObject* parent) { return t.Play(key, parent); },
                    +[](UIEffectTool& t, int key) { return t.Play(key, nullptr); }>,
    Lua::Fn<"Stop", +[](UIEffectTool& t, Handle* h) { t.Stop(h); }>,
    Lua::Fn<"PlayByEffectId",
            +[](UIEffectTool& t, int id, Engine::GameObject* parent, bool notify) {
              return t.PlayByEffectId(id, parent, notify);
            },
            +[](UIEffectTool& t, int id, Engine::GameObject* parent) { return t.PlayByEffectId(id, parent, false); }>>)
// clang-format on
