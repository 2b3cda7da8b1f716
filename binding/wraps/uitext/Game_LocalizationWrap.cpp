// The display strings as the scripts set them up and read them.
#include "binding/glue/Glue.h"
#include "ui/text/Localization.h"

using Game::Localization;

// clang-format off
VELMORA_LUA_WRAPPER(Game_LocalizationWrap,
  Lua::StaticLib<"Game.Localization",
    Lua::Fn<"SetupData", +[](Engine::TextAsset* textAss) { Localization::SetupData(textAss); }>,
    Lua::Fn<"Get", +[](const std::string& key) { return Localization::Get(key); }>>)
// clang-format on
