#pragma once
// What the client was started with (the game server's address, the content server's
// base address, ...), for the scripts to read: the client sets them before the first
// level opens. Main thread only.

#include <map>
#include <string>

namespace Game {

class ClientOptions {
 public:
  static void Set(const std::string& key, const std::string& value) { Values()[key] = value; }
  // Empty for an option the client was not given.
  static std::string Get(const std::string& key) {
    auto it = Values().find(key);
    return it == Values().end() ? std::string() : it->second;
  }
  static bool Has(const std::string& key) { return Values().count(key) > 0; }
  static void Clear() { Values().clear(); }

 private:
  static std::map<std::string, std::string>& Values() {
    static std::map<std::string, std::string> values;
    return values;
  }
};

}  // namespace Game
