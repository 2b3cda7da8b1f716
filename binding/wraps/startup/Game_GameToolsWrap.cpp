// Text and path helpers the scripts share with the shell.
#include <string>
#include <string_view>
#include <vector>

#include "binding/glue/FormatArgLua.h"
#include "binding/glue/Glue.h"
#include "framework/core/GameTools.h"

using Game::FormatArg;
using Game::GameTools;
using std::string_view;

// clang-format off
VELMORA_LUA_WRAPPER(Game_GameToolsWrap,
  Lua::StaticLib<"Game.GameTools",
    Lua::Fn<"formatString",
            +[](string_view f, FormatArg a0) { return GameTools::formatString(f, std::move(a0)); },
            +[](string_view f, FormatArg a0, FormatArg a1) {
              // Each value is this lambda's own copy and is moved exactly once, so the order in
              // which the call's arguments are evaluated does not matter. The positions are kept:
              // a0 stays ahead of a1.
              return GameTools::formatString(f, std::move(a0), std::move(a1)); },
            +[](string_view f, FormatArg a0, FormatArg a1, FormatArg a2) {
              // Three is the most values a script can pass separately. With four or more it has to
              // use the overload below, which takes them as one list and hands that over by const
              // reference, without moving from it. A new fixed-count overload should keep the same
              // order of values.
              return GameTools::formatString(f, std::move(a0), std::move(a1), std::move(a2)); },
            +[](string_view f, const std::vector<FormatArg>& args) { return GameTools::formatString(f, args); }>,
    Lua::Fn<"setLayerRecursively", &GameTools::setLayerRecursively>,
    Lua::Fn<"ColorToBBCode", +[](Engine::Color c) { return GameTools::ColorToBBCode({c.r, c.g, c.b, c.a}); }>,
    Lua::Fn<"isDisLonger", &GameTools::isDisLonger>,
    Lua::Fn<"GetPathFileName", +[](string_view path) { return GameTools::GetPathFileName(path); }>,
    Lua::Fn<"GetPathForder", +[](string_view path) { return GameTools::GetPathForder(path); }>,
    Lua::Fn<"A2RPath", +[](string_view folder) { return GameTools::A2RPath(folder); }>,
    Lua::Fn<"FindChildPath", &GameTools::FindChildPath>,
    Lua::Fn<"IsWholeWordMatch", &GameTools::IsWholeWordMatch>,
    Lua::Fn<"GetWholeWordMatchCount", &GameTools::GetWholeWordMatchCount>>)
// clang-format on
