#pragma once
// The one slot through which every script read of the bridge goes: `require`, DoFile
// and the bridge's own start-up script. The Lua host installs its bundle loader here;
// tests install a MemoryReader. Main thread only.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Lua {

class ScriptReader {
 public:
  virtual ~ScriptReader();
  // The bytes of script `name` ('/'-separated, no suffix), or none when it has none.
  virtual std::optional<std::string> ReadFile(std::string_view name) = 0;

  static ScriptReader* Instance();
  // Replaces any earlier reader; null removes it.
  static void SetInstance(ScriptReader* reader);
};

// Scripts held in memory, by name.
class MemoryReader : public ScriptReader {
 public:
  void Add(std::string name, std::string source) { scripts_[std::move(name)] = std::move(source); }
  void Remove(const std::string& name) { scripts_.erase(name); }
  std::optional<std::string> ReadFile(std::string_view name) override;
  // Also serves the bridge's own scripts (see BridgeScripts) unless overridden.
  void AddBridgeScripts();

 private:
  std::map<std::string, std::string, std::less<>> scripts_;
};

// A script name may not leave its folder: absolute names and names with a ".."
// component are refused. Returns the reason, or none for a good name.
std::optional<std::string> CheckScriptName(std::string_view name);

// The name the bridge's start-up script is read under, and the bridge's built-in copy
// of each of its own scripts (used when no reader serves them).
inline constexpr std::string_view kStartupScriptName = "bridge/startup";
const std::map<std::string, std::string, std::less<>>& BridgeScripts();

}  // namespace Lua
