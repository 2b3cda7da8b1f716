// A buff player as the scripts see it: stages played and stopped by key, the removal and
// its action.
#include "battle/buff/BuffPlayer.h"
#include "binding/callbacks/CommonCallbacks.h"
#include "binding/glue/Glue.h"

using Game::BuffPlayer;

// clang-format off
VELMORA_LUA_WRAPPER(Game_BuffPlayerWrap,
  Lua::Class<BuffPlayer, void, "Game.BuffPlayer",
    Lua::Fn<"Dispose", &BuffPlayer::Dispose>,
    Lua::Fn<"IsPlaying", Lua::Pick<bool() const>(&BuffPlayer::IsPlaying),
                         Lua::Pick<bool(const std::string&) const>(&BuffPlayer::IsPlaying)>,
    Lua::Fn<"HasStage", &BuffPlayer::HasStage>,
    Lua::Fn<"Play", +[](BuffPlayer& p, std::string key) { p.Play(key); },
                    +[](BuffPlayer& p, std::string key, std::function<void()> onFinished) { p.Play(key, std::move(onFinished)); }>,
    Lua::Fn<"Stop", Lua::Pick<void()>(&BuffPlayer::Stop),
                    Lua::Pick<void(const std::string&)>(&BuffPlayer::Stop)>,
    Lua::Fn<"Remove", +[](BuffPlayer& p) { p.Remove(false); },
                      +[](BuffPlayer& p, bool isForce) { p.Remove(isForce); }>,
    Lua::Fn<"New", +[](Engine::GameObject* go, Game::BuffAsset* asset) { return Lua::Owned<BuffPlayer>{new BuffPlayer(go, asset)}; }>,
    Lua::Var<"gameObject", &BuffPlayer::GetGameObject, &BuffPlayer::SetGameObject>,
    Lua::Var<"buffAsset", &BuffPlayer::GetBuffAsset, &BuffPlayer::SetBuffAsset>,
    Lua::Var<"OnRemoveAction", &BuffPlayer::OnRemoveAction>>)
// clang-format on
