#include "tools/lua-api/LuaApiList.h"

#include <map>
#include <set>
#include <sstream>

#include "binding/LuaBinder.h"
#include "binding/callbacks/DelegateFactory.h"
#include "platform/lua/Lua.h"
#include "platform/lua/LuaApi.h"
#include "platform/lua/SurfaceWalk.h"

namespace LuaApi {
namespace {

using Kind = Lua::SurfaceEntry::Kind;

void Names(std::ostringstream& out, const char* label, const std::set<std::string>& names) {
  if (names.empty()) return;
  out << "- " << label << ":";
  const char* sep = " ";
  for (const auto& n : names) {
    out << sep << '`' << n << '`';
    sep = ", ";
  }
  out << "\n";
}

}  // namespace

std::string Markdown() {
  Lua::LuaState state;
  state.OpenLibs();
  lua_State* L = state.L();
  lua_settop(L, 0);
  // The globals before the surface is bound are the Lua libraries', not the surface's.
  lua_pushvalue(L, LUA_GLOBALSINDEX);
  const std::set<std::string> before = Lua::StringKeys(L, 1);
  lua_settop(L, 0);
  LuaBinder::Bind(state);
  DelegateFactory::Init();

  // Classes opened on first use are opened now, so that they are listed too.
  lua_getglobal(L, "package");
  lua_getfield(L, -1, "preload");
  const std::set<std::string> preloads = Lua::StringKeys(L, lua_gettop(L));
  lua_settop(L, 0);
  for (const auto& path : preloads) {
    lua_getglobal(L, "require");
    lua_pushstring(L, path.c_str());
    if (lua_pcall(L, 1, 0, 0) != 0) lua_pop(L, 1);
  }

  const std::map<std::string, Lua::SurfaceEntry> entries = Lua::WalkSurface(L, before);

  std::ostringstream out;
  out << "# The Lua API\n\n"
         "Every class, static library and enumeration the binding registers, with its members, as\n"
         "the scripts see them (dotted names are the globals' paths). Generated from the live\n"
         "registry by `tools/lua-api` (velmora-lua-api): do not edit by hand. After changing a\n"
         "wrapper, regenerate it with\n\n"
         "```\ncmake --build --preset debug --target lua-api-doc\n```\n\n"
         "The test `LuaApiList.CommittedListMatchesTheRegistry` fails while this file and the\n"
         "registry differ. What a member does is in the wrapped class's header.\n";
  std::string module;
  for (const auto& [path, e] : entries) {
    const std::string top = path.substr(0, path.find('.'));
    if (top != module) {
      module = top;
      out << "\n## " << module << "\n";
    }
    const char* kind = e.kind == Kind::Class       ? "class"
                       : e.kind == Kind::StaticLib ? "static library"
                       : e.kind == Kind::Enum      ? "enumeration"
                                                   : "module functions";
    out << "\n### `" << path << "` (" << kind;
    if (!e.base.empty()) out << ", base `" << e.base << '`';
    out << ")\n\n";
    const bool any = !e.functions.empty() || !e.readWrite.empty() || !e.readOnly.empty() ||
                     !e.writeOnly.empty() || !e.events.empty() || !e.values.empty();
    if (!any) out << "- no members of its own\n";
    Names(out, "values", e.values);
    Names(out, "functions", e.functions);
    Names(out, "fields (read and write)", e.readWrite);
    Names(out, "fields (read only)", e.readOnly);
    Names(out, "fields (write only)", e.writeOnly);
    Names(out, "events", e.events);
  }
  return out.str();
}

std::optional<std::string> FirstDifference(const std::string& committed, const std::string& generated) {
  if (committed == generated) return std::nullopt;
  std::istringstream a(committed), b(generated);
  std::string la, lb;
  for (int line = 1;; ++line) {
    const bool ha = static_cast<bool>(std::getline(a, la));
    const bool hb = static_cast<bool>(std::getline(b, lb));
    if (!ha && !hb) return "line endings differ";
    if (ha != hb || la != lb) {
      std::string out = "line " + std::to_string(line);
      out += ": the file has \"";
      out += ha ? la : "(its end)";
      out += "\", the registry gives \"";
      out += hb ? lb : "(its end)";
      out += '"';
      return out;
    }
  }
}

}  // namespace LuaApi
