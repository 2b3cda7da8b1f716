/*
 * Keeps the pointer to the installed script reader, serves scripts from a map in memory, and
 * checks script names before they are read.
 */
#include "platform/lua/ScriptReader.h"

namespace Lua {

namespace {
// Not owned: nothing here deletes the reader.
ScriptReader* instance = nullptr;
}

ScriptReader::~ScriptReader() {
  // A reader that has been replaced must not clear its successor.
  if (instance == this) instance = nullptr;
}

ScriptReader* ScriptReader::Instance() { return instance; }
void ScriptReader::SetInstance(ScriptReader* reader) { instance = reader; }

std::optional<std::string> MemoryReader::ReadFile(std::string_view name) {
  auto it = scripts_.find(name);
  if (it == scripts_.end()) return std::nullopt;
  return it->second;
}

void MemoryReader::AddBridgeScripts() {
  // emplace keeps an entry that already exists, so a script added earlier under the same name
  // wins.
  for (const auto& [name, source] : BridgeScripts()) scripts_.emplace(name, source);
}

std::optional<std::string> CheckScriptName(std::string_view name) {
  const std::string shown(name);
  if (name.empty()) return std::string("script name is empty");
  if (name.find('\0') != std::string_view::npos)
    return "script name '" + shown + "' is refused: it holds a NUL";
  // A colon as second character counts as a drive, so "c:x" is refused even without a slash.
  const bool drive = name.size() >= 2 && name[1] == ':';
  if (name.front() == '/' || name.front() == '\\' || name.front() == '~' || drive)
    return "script name '" + shown + "' is refused: it is absolute";
  // Any "..", not only a whole component: module names turn dots into slashes.
  if (name.find("..") != std::string_view::npos)
    return "script name '" + shown + "' is refused: it leaves its folder";
  return std::nullopt;
}

}  // namespace Lua
