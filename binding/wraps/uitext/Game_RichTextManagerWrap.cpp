// The rich text's facade as the scripts call it: the sprite loaders (a placeholder for
// each out value), click binding and measuring.
#include "binding/callbacks/RichTextLua.h"
#include "binding/glue/Glue.h"
#include "ui/text/RichText.h"
#include "ui/text/RichTextManager.h"

using Game::RichText;
using Game::RichTextManager;

// clang-format off
VELMORA_LUA_WRAPPER(Game_RichTextManagerWrap,
  Lua::StaticLib<"Game.RichTextManager",
    Lua::Fn<"Bind", &RichTextManager::Bind>,
    Lua::Fn<"LoadSprite", &RichTextManager::LoadSprite>,
    Lua::Fn<"LoadSpriteAtlas", &RichTextManager::LoadSpriteAtlas>,
    Lua::Fn<"CalcPreferredHeight",
            Lua::Pick<float(RichText*, const std::string&)>(&RichTextManager::CalcPreferredHeight),
            Lua::Pick<float(RichText*, const std::string&, float)>(&RichTextManager::CalcPreferredHeight)>>)
// clang-format on
