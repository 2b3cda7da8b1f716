#pragma once
// The list of the Lua classes, static libraries, enumerations and module functions the
// scripts can reach, with their members, read from a Lua state bound with the whole
// surface (LuaBinder::Bind): what the list says is what the registry holds. Written as
// markdown (docs/lua-api.md); the tool velmora-lua-api writes or checks that file.

#include <optional>
#include <string>

namespace LuaApi {

// The markdown list, sorted by name so that it changes only when the surface does.
std::string Markdown();

// Where `committed` and `generated` first differ ("line N: ..."), or nothing when equal.
std::optional<std::string> FirstDifference(const std::string& committed, const std::string& generated);

}  // namespace LuaApi
