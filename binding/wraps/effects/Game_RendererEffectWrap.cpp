// Material effects on one renderer: registering their assets, playing and reverting.
#include "binding/callbacks/EffectCallbacks.h"
#include "binding/glue/Glue.h"
#include "render/effects/RendererEffect.h"

using Game::RendererEffect;
using Game::RendererEffectData;

// clang-format off
VELMORA_LUA_WRAPPER(Game_RendererEffectWrap,
  Lua::Class<RendererEffect, Engine::Component, "Game.RendererEffect",
    Lua::Fn<"Register", +[](const RendererEffectData& d) { RendererEffect::Register(d); },
                        &RendererEffect::Register>,
    Lua::Fn<"Unregister", &RendererEffect::Unregister>,
    Lua::Fn<"Revert", +[](RendererEffect& e) { e.Revert(false); }, &RendererEffect::Revert>,
    Lua::Fn<"Play", +[](RendererEffect& e, const RendererEffectData& d) { e.Play(d); },
                    +[](RendererEffect& e, const RendererEffectData& d,
                        Callbacks::System_Action_Engine_AnimationClip cb) { e.Play(d, std::move(cb)); }>>)
// clang-format on
