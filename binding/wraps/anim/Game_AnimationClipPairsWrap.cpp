// A clip pair table as the scripts hold it: handed to and read from clip overrides.
#include "battle/anim/AnimatorClipOverride.h"
#include "binding/glue/Glue.h"

// clang-format off
VELMORA_LUA_WRAPPER(Game_AnimationClipPairsWrap,
  Lua::Class<Game::AnimationClipPairs, Engine::Object, "Game.AnimationClipPairs">)
// clang-format on
