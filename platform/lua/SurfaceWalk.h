#pragma once
// Reads back what the registrar built: every class, static library, enumeration and
// module with functions that a Lua state's globals reach, with their members by kind.
// The list of the Lua surface and the checks that hold the surface to its lists both
// read the tree through this one walk.

#include <map>
#include <set>
#include <string>

struct lua_State;

namespace Lua {

struct SurfaceEntry {
  enum class Kind { Module, Class, StaticLib, Enum };
  Kind kind = Kind::Module;
  std::string base;  // the declared base class's dotted name, or empty
  std::set<std::string> functions;
  std::set<std::string> readWrite, readOnly, writeOnly;  // variables (events not among them)
  std::set<std::string> events;
  std::set<std::string> statics;  // members of a class called or read without an object
  std::set<std::string> values;   // enumeration members
};

// The string keys of the table at `table` (none when it is no table).
std::set<std::string> StringKeys(lua_State* L, int table);

// Every table the globals reach, by dotted path, except under the globals named in
// `skipGlobals` (the Lua libraries'). A table reached twice is listed once, under the
// path met first; a module that holds no functions of its own is left
// out (it is only a path to what it holds).
std::map<std::string, SurfaceEntry> WalkSurface(lua_State* L, const std::set<std::string>& skipGlobals);

}  // namespace Lua
