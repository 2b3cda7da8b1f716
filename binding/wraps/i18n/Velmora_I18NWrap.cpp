// Translation, as the scripts see it. A string names a catalogue file; a table of byte
// values is the catalogue itself. Argument lists are tables: I18N.GetString(t, {a, b}).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "binding/glue/FormatArgLua.h"
#include "binding/glue/Glue.h"
#include "framework/i18n/I18N.h"

using Velmora::I18N;
using Args = I18N::Args;
using std::string_view;

// clang-format off
VELMORA_LUA_WRAPPER(Velmora_I18NWrap,
  Lua::StaticLib<"Velmora.I18N",
    Lua::Fn<"AddMO", +[](const std::string& path) { I18N::AddMO(path); },
                     +[](const std::vector<std::uint8_t>& bytes) { I18N::AddMO(bytes); }>,
    Lua::Fn<"GetString", Lua::Pick<std::string(string_view)>(&I18N::GetString),
                         Lua::Pick<std::string(string_view, const Args&)>(&I18N::GetString)>,
    Lua::Fn<"GetPluralString",
            Lua::Pick<std::string(string_view, string_view, std::int64_t)>(&I18N::GetPluralString),
            Lua::Pick<std::string(string_view, string_view, std::int64_t, const Args&)>(&I18N::GetPluralString)>,
    Lua::Fn<"GetParticularString",
            Lua::Pick<std::string(string_view, string_view)>(&I18N::GetParticularString),
            Lua::Pick<std::string(string_view, string_view, const Args&)>(&I18N::GetParticularString)>,
    Lua::Fn<"GetParticularPluralString",
            Lua::Pick<std::string(string_view, string_view, string_view, std::int64_t)>(
                &I18N::GetParticularPluralString),
            Lua::Pick<std::string(string_view, string_view, string_view, std::int64_t, const Args&)>(
                &I18N::GetParticularPluralString)>>)
// clang-format on
