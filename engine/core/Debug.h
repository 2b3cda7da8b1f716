#pragma once
// The engine console and error log. Every line is kept in a sink that tests read;
// the client echoes it to the terminal. Thread-safe: lines may come from any thread.

#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogType { Log, Warning, Error, Assert, Exception };

const char* LogTypeName(LogType type);

class Object;

struct LogEntry {
  LogType type;
  std::string text;
  // The instance id of the object the line is about (the engine's context object), 0 for none.
  int contextId = 0;
};

class Console {
 public:
  // The sink keeps the newest lines only, so a long session's memory stays bounded.
  static constexpr std::size_t kMaxLines = 100000;

  static void Write(LogType type, std::string text);
  static void Write(LogType type, std::string text, int contextId);

  // A copy of every line since the last Clear.
  static std::vector<LogEntry> Lines();
  static void Clear();
  // Lines of one type whose text contains `needle`.
  static std::size_t Count(LogType type, std::string_view needle = {});
  static bool Contains(std::string_view needle);

  // When on, every line is also printed to standard error.
  static void SetEcho(bool echo);

  // Listeners see every line on the thread that wrote it; the token removes one.
  using Listener = std::function<void(const LogEntry&)>;
  static int AddListener(Listener listener);
  static void RemoveListener(int token);
};

// The engine's Debug.Log family.
struct Debug {
  static void Log(std::string text) { Console::Write(LogType::Log, std::move(text)); }
  static void LogWarning(std::string text) { Console::Write(LogType::Warning, std::move(text)); }
  static void LogError(std::string text) { Console::Write(LogType::Error, std::move(text)); }
  // With the object the line is about (null: none), for a reader that shows it.
  static void LogError(std::string text, const Object* context);
  static void LogAssertion(std::string text) { Console::Write(LogType::Assert, std::move(text)); }
  static void LogException(const std::exception& e);
  static void LogException(const std::exception_ptr& e);
  // Logs an assertion line when `condition` is false; returns the condition.
  static bool Assert(bool condition, std::string_view text);
};

// Runs `f`; an exception is logged to the engine's error log and swallowed, as the
// engine does for a failing component hook, so the caller goes on.
template <class F>
void CallGuarded(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Debug::LogException(e);
  } catch (...) {
    Debug::LogException(std::current_exception());
  }
}

// The full text of an exception: its type and message, as an error log shows it.
std::string ExceptionText(const std::exception& e);
std::string ExceptionText(const std::exception_ptr& e);

}  // namespace Engine
