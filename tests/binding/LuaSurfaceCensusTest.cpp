// The whole Lua surface against its census (LuaSurfaceCensus.inc): every class with its
// kind and base, every member with its kind and whether it is static, and every callback
// constructor, read back from the live registry. One failure lists every gap.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/lua/LuaApi.h"
#include "platform/lua/SurfaceWalk.h"
#include "tests/binding/LuaSurfaceCensus.h"
#include "tests/support/lua/LuaBindingTest.h"

namespace {

using Census::Kind;
using Census::Member;
using Lua::SurfaceEntry;

const char* KindName(Kind k) {
  switch (k) {
    case Kind::Class:
      return "class";
    case Kind::StaticLibrary:
      return "static library";
    case Kind::Enumeration:
      return "enumeration";
  }
  return "?";
}

const char* EntryKindName(SurfaceEntry::Kind k) {
  switch (k) {
    case SurfaceEntry::Kind::Class:
      return "class";
    case SurfaceEntry::Kind::StaticLib:
      return "static library";
    case SurfaceEntry::Kind::Enum:
      return "enumeration";
    case SurfaceEntry::Kind::Module:
      return "plain module";
  }
  return "?";
}

bool Same(Kind listed, SurfaceEntry::Kind found) {
  return (listed == Kind::Class && found == SurfaceEntry::Kind::Class) ||
         (listed == Kind::StaticLibrary && found == SurfaceEntry::Kind::StaticLib) ||
         (listed == Kind::Enumeration && found == SurfaceEntry::Kind::Enum);
}

const char* MemberName(Member m) {
  switch (m) {
    case Member::Function:
      return "function";
    case Member::ReadOnly:
      return "read-only variable";
    case Member::ReadWrite:
      return "writable variable";
    case Member::Event:
      return "event";
  }
  return "?";
}

// What the registry holds under `name` in `e`, by the census's words; empty when nothing.
std::string FoundAs(const SurfaceEntry& e, const std::string& name) {
  if (e.functions.count(name)) return "function";
  if (e.events.count(name)) return "event";
  if (e.readWrite.count(name)) return "writable variable";
  if (e.readOnly.count(name) || e.values.count(name)) return "read-only variable";
  if (e.writeOnly.count(name)) return "write-only variable";
  return {};
}

// Opens every class registered for opening on first use, so that the walk sees it.
void OpenPreloads(lua_State* L) {
  const int top = lua_gettop(L);
  lua_getglobal(L, "package");
  lua_getfield(L, -1, "preload");
  const std::set<std::string> preloads = Lua::StringKeys(L, lua_gettop(L));
  lua_settop(L, top);
  for (const auto& path : preloads) {
    lua_getglobal(L, "require");
    lua_pushstring(L, path.c_str());
    if (lua_pcall(L, 1, 0, 0) != 0) lua_pop(L, 1);
  }
}

// The globals of a state with only the Lua libraries: no part of the surface.
std::set<std::string> LibraryGlobals() {
  Lua::LuaState plain;
  plain.OpenLibs();
  lua_State* L = plain.L();
  lua_pushvalue(L, LUA_GLOBALSINDEX);
  std::set<std::string> names = Lua::StringKeys(L, lua_gettop(L));
  lua_pop(L, 1);
  return names;
}

// Pushes the value at dotted `path` from the globals (nil when a step is missing).
void PushPath(lua_State* L, const std::string& path) {
  lua_pushvalue(L, LUA_GLOBALSINDEX);
  std::size_t from = 0;
  while (true) {
    const std::size_t dot = path.find('.', from);
    const std::string key = path.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
    if (!lua_istable(L, -1)) {
      lua_pop(L, 1);
      lua_pushnil(L);
      return;
    }
    lua_getfield(L, -1, key.c_str());
    lua_remove(L, -2);
    if (dot == std::string::npos) return;
    from = dot + 1;
  }
}

// The gap of one callback constructor, or empty when it makes a value from a function.
std::string CallbackGap(lua_State* L, const std::string& path) {
  const int top = lua_gettop(L);
  PushPath(L, path);
  std::string gap;
  if (lua_isnil(L, -1)) {
    gap = "missing";
  } else if (!lua_isfunction(L, -1)) {
    gap = std::string("is ") + luaL_typename(L, -1) + ", not a function";
  } else {
    luaL_dostring(L, "return function() end");
    if (lua_pcall(L, 1, 1, 0) != 0)
      gap = std::string("fails on a function: ") + lua_tostring(L, -1);
    else if (lua_isnil(L, -1))
      gap = "yields nil for a function";
  }
  lua_settop(L, top);
  return gap;
}

// Every way the registry differs from the census, one line each.
std::vector<std::string> Gaps(lua_State* L) {
  OpenPreloads(L);
  const std::map<std::string, SurfaceEntry> surface = Lua::WalkSurface(L, LibraryGlobals());
  std::vector<std::string> gaps;
  auto gap = [&gaps](const std::string& where, const std::string& what) {
    gaps.push_back(where + ": " + what);
  };

  std::set<std::string> missingClasses;
  for (const Census::CensusClass& c : Census::kCensusClasses) {
    const auto it = surface.find(c.path);
    if (it == surface.end()) {
      gap(c.path, std::string("missing ") + KindName(c.kind));
      missingClasses.insert(c.path);
      continue;
    }
    const SurfaceEntry& e = it->second;
    if (!Same(c.kind, e.kind))
      gap(c.path, std::string("is ") + EntryKindName(e.kind) + ", listed as " + KindName(c.kind));
    if (e.base != c.base)
      gap(c.path, "base is " + (e.base.empty() ? std::string("none") : e.base) + ", listed as " +
                      (*c.base ? c.base : "none"));
  }

  for (const Census::CensusMember& m : Census::kCensusMembers) {
    if (missingClasses.count(m.owner)) continue;  // reported once, with its class
    const SurfaceEntry& e = surface.at(m.owner);
    const std::string where = std::string(m.owner) + "." + m.name;
    const std::string found = FoundAs(e, m.name);
    if (found.empty()) {
      gap(where, std::string("missing ") + MemberName(m.kind));
      continue;
    }
    if (found != MemberName(m.kind)) gap(where, "is " + found + ", listed as " + MemberName(m.kind));
    const bool isStatic = e.statics.count(m.name) > 0;
    if (isStatic != m.isStatic)
      gap(where, std::string(isStatic ? "static" : "an instance member") + ", listed as " +
                     (m.isStatic ? "static" : "an instance member"));
  }

  for (const char* path : Census::kCensusCallbacks) {
    const std::string g = CallbackGap(L, path);
    if (!g.empty()) gap(std::string("callback ") + path, g);
  }
  return gaps;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::ostringstream out;
  for (const auto& line : lines) out << "\n  " << line;
  return out.str();
}

class LuaSurfaceCensusTest : public Lua::Testing::LuaBindingTest {};

TEST_F(LuaSurfaceCensusTest, TheRegistryHoldsEveryListedClassMemberAndCallback) {
  const std::vector<std::string> gaps = Gaps(L());
  EXPECT_TRUE(gaps.empty()) << gaps.size() << " gaps between the Lua registry and its census:" << Lines(gaps);
}

// The census finds what a state lacks: a class, a member, a setter, a static mark, an
// event mark and a callback constructor taken away, a wrong kind of class and a wrong
// base each give exactly their one line, and nothing else changes.
TEST_F(LuaSurfaceCensusTest, ReportsExactlyWhatWasTakenAway) {
  const std::vector<std::string> before = Gaps(L());
  Run(R"(
    Game.TypewriterRenamed = Game.Typewriter
    rawset(Game, "Typewriter", nil)
    rawset(Game.LuaUIEvent, "Trigger", nil)
    rawset(System, "Action", nil)
  )");
  lua_State* L = this->L();
  auto edit = [L](const char* global, const char* cls, int key, const char* name) {
    lua_getglobal(L, global);
    lua_getfield(L, -1, cls);
    lua_rawgeti(L, -1, key);
    ASSERT_TRUE(lua_istable(L, -1)) << cls;
    lua_pushnil(L);
    lua_setfield(L, -2, name);
    lua_pop(L, 3);
  };
  edit("Game", "PercentSlider", Lua::detail::kSetters, "From");
  edit("Game", "TerrainCollider", Lua::detail::kStatics, "SamplePos");
  edit("Game", "TimelineHandle", Lua::detail::kEvents, "OnFinishEvent");
  // A class marked as a static library, and one whose base is its base's base.
  lua_getglobal(L, "Game");
  lua_getfield(L, -1, "MsgHandler");
  lua_pushinteger(L, 2);
  lua_rawseti(L, -2, Lua::detail::kKind);
  lua_getfield(L, -2, "LuaUIEventClick");
  lua_getglobal(L, "Engine");
  lua_getfield(L, -1, "Component");
  lua_rawseti(L, -3, Lua::detail::kBase);
  lua_settop(L, 0);

  const std::vector<std::string> after = Gaps(L);
  std::vector<std::string> added;
  for (const auto& line : after)
    if (std::find(before.begin(), before.end(), line) == before.end()) added.push_back(line);
  std::vector<std::string> gone;
  for (const auto& line : before)
    if (std::find(after.begin(), after.end(), line) == after.end()) gone.push_back(line);
  EXPECT_THAT(added, ::testing::UnorderedElementsAre(
                         "Game.Typewriter: missing class", "Game.LuaUIEvent.Trigger: missing function",
                         "Game.MsgHandler: is static library, listed as class",
                         "Game.LuaUIEventClick: base is Engine.Component, listed as Game.LuaUIEvent",
                         "Game.PercentSlider.From: is read-only variable, listed as writable variable",
                         "Game.TerrainCollider.SamplePos: an instance member, listed as static",
                         "Game.TimelineHandle.OnFinishEvent: is writable variable, listed as event",
                         "callback System.Action: missing"))
      << Lines(after);
  EXPECT_THAT(gone, ::testing::IsEmpty());
}

}  // namespace
