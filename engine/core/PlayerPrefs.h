#pragma once
// The engine's stored player settings: string values by key, kept for the process (the
// stand-in writes nothing to disk). World::Reset does not clear them, as a device keeps
// them across scenes; tests call DeleteAll. Main thread only.

#include <map>
#include <string>

namespace Engine {

class PlayerPrefs {
 public:
  static bool HasKey(const std::string& key) { return Values().contains(key); }
  static std::string GetString(const std::string& key, const std::string& fallback = "") {
    auto it = Values().find(key);
    return it == Values().end() ? fallback : it->second;
  }
  static void SetString(const std::string& key, std::string value) { Values()[key] = std::move(value); }
  static void DeleteKey(const std::string& key) { Values().erase(key); }
  static void DeleteAll() { Values().clear(); }
  static void Save() {}

 private:
  static std::map<std::string, std::string>& Values() {
    static std::map<std::string, std::string> values;
    return values;
  }
};

}  // namespace Engine
