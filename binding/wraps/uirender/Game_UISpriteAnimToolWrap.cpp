// Sprite frame animations as the scripts start and tune them.
#include "binding/glue/Glue.h"
#include "ui/widgets/UISpriteAnimTool.h"

using Game::UISpriteAnimTool;

// clang-format off
VELMORA_LUA_WRAPPER(Game_UISpriteAnimToolWrap,
  Lua::Class<UISpriteAnimTool, Engine::Component, "Game.UISpriteAnimTool",
    Lua::Fn<"ReInit", &UISpriteAnimTool::ReInit>,
    Lua::Var<"AnimName", &UISpriteAnimTool::AnimName, &UISpriteAnimTool::SetAnimName>,
    Lua::Var<"PicNum", &UISpriteAnimTool::PicNum, &UISpriteAnimTool::SetPicNum>,
    Lua::Var<"Speed", &UISpriteAnimTool::Speed, &UISpriteAnimTool::SetSpeed>>)
// clang-format on
