#pragma once
// Straight-to-console logging for game code, and script errors with the Lua stack
// trace appended. The Lua host installs the traceback provider once its state exists;
// until then a script error is written as it came.

#include <functional>
#include <string>

namespace Engine {
class Object;
}

namespace Game {

class Debuger {
 public:
  // Calls the script's "debug.traceback" with the message and returns its text.
  using TracebackProvider = std::function<std::string(const std::string& message)>;

  static void Log(std::string text);
  static void LogError(std::string text);
  static void LuaLogError(const std::string& message);
  // The context object names the scene object the error belongs to.
  static void LuaLogError(const std::string& message, const Engine::Object* context);

  static void SetTracebackProvider(TracebackProvider provider);

 private:
  static std::string Traceback(const std::string& message);
};

}  // namespace Game
