// The game's audio front end as the scripts see it: music, effects, switches, volumes
// and the two switch events.
#include <string>

#include "binding/glue/Glue.h"
#include "binding/wraps/ComponentSingletonClass.h"
#include "binding/wraps/assets/AssetsLua.h"
#include "binding/wraps/audio/AudioLua.h"

using Game::AudioManager;
using AudioSingleton = Game::ComponentSingleton<AudioManager>;

// clang-format off
VELMORA_LUA_WRAPPER(Game_AudioManagerWrap,
  Lua::Class<AudioManager, AudioSingleton, "Game.AudioManager",
    Lua::Fn<"StopBg", &AudioManager::StopBg>,
    Lua::Fn<"PlayBg", Lua::Pick<void(Velmora::AudioItem*)>(&AudioManager::PlayBg),
                      Lua::Pick<void(const std::string&)>(&AudioManager::PlayBg)>,
    Lua::Fn<"PlayBgByAssetID", &AudioManager::PlayBgByAssetID>,
    Lua::Fn<"PlayEffect", &AudioManager::PlayEffect>,
    Lua::Fn<"PlayEffectHandle", &AudioManager::PlayEffectHandle>,
    Lua::Fn<"PlayEffect3D", &AudioManager::PlayEffect3D>,
    Lua::Fn<"PlayEffectHandle3D", &AudioManager::PlayEffectHandle3D>,
    Lua::Fn<"PlayEffectByAssetID", &AudioManager::PlayEffectByAssetID>,
    Lua::Var<"BgFlag", &AudioManager::BgFlag, &AudioManager::SetBgFlag>,
    Lua::Var<"EffectFlag", &AudioManager::EffectFlag, &AudioManager::SetEffectFlag>,
    Lua::Var<"BgVolume", &AudioManager::BgVolume, &AudioManager::SetBgVolume>,
    Lua::Var<"EffectVolume", &AudioManager::EffectVolume, &AudioManager::SetEffectVolume>,
    Lua::Event<"OnBgFlagChange", &AudioManager::OnBgFlagChange>,
    Lua::Event<"OnEffectFlagChange", &AudioManager::OnEffectFlagChange>>)
// clang-format on
