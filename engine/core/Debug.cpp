/*
 * Funnels log lines, assertions and exception texts into Console::Write, which stores them in one
 * process-wide sink and then hands each to the registered listeners. The sink's state is read and
 * changed under its mutex, but listeners run after the lock is released. Lines hands out a copy,
 * so a caller can walk it while other threads keep writing.
 */
#include "engine/core/Debug.h"

#include <cxxabi.h>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <typeinfo>

#include "engine/core/Object.h"

namespace Engine {
namespace {

// Guarded by mutex; touched by every thread that logs.
struct Sink {
  std::mutex mutex;
  std::deque<LogEntry> lines;  // the newest Console::kMaxLines: a long session must not grow without end
  bool echo = false;
  int nextToken = 0;
  std::map<int, Console::Listener> listeners;
};

Sink& TheSink() {
  static Sink* sink = new Sink();  // never destroyed: threads may log during exit
  return *sink;
}

std::string Demangle(const char* name) {
  int status = 0;
  // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter. On failure the raw
  // type name is used instead.
  std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
  return status == 0 && out ? std::string(out.get()) : std::string(name);
}

}  // namespace

const char* LogTypeName(LogType type) {
  switch (type) {
    case LogType::Log:
      return "Log";
    case LogType::Warning:
      return "Warning";
    case LogType::Error:
      return "Error";
    case LogType::Assert:
      return "Assert";
    case LogType::Exception:
      return "Exception";
  }
  return "Log";
}

void Console::Write(LogType type, std::string text) { Write(type, std::move(text), 0); }

void Console::Write(LogType type, std::string text, int contextId) {
  Sink& s = TheSink();
  std::vector<Listener> listeners;
  LogEntry entry{type, std::move(text), contextId};
  {
    std::lock_guard lock(s.mutex);
    // Printed under the lock, so the terminal shows lines in the order they are stored.
    if (s.echo) std::fprintf(stderr, "%s\n", entry.text.c_str());
    s.lines.push_back(entry);
    // One line goes in per call, so dropping one is enough: the 100001st write pushes out the
    // first.
    if (s.lines.size() > Console::kMaxLines) s.lines.pop_front();
    for (auto& [token, l] : s.listeners) listeners.push_back(l);
  }
  // Called from a copy with the mutex free: it is not recursive, so a listener that logs or
  // removes itself would otherwise deadlock. A listener removed by another thread meanwhile may
  // still get this line.
  for (auto& l : listeners) l(entry);
}

std::vector<LogEntry> Console::Lines() {
  Sink& s = TheSink();
  std::lock_guard lock(s.mutex);
  return std::vector<LogEntry>(s.lines.begin(), s.lines.end());
}

void Console::Clear() {
  Sink& s = TheSink();
  std::lock_guard lock(s.mutex);
  s.lines.clear();
}

std::size_t Console::Count(LogType type, std::string_view needle) {
  Sink& s = TheSink();
  std::lock_guard lock(s.mutex);
  std::size_t n = 0;
  for (const auto& l : s.lines)
    if (l.type == type && l.text.find(needle) != std::string::npos) ++n;
  return n;
}

bool Console::Contains(std::string_view needle) {
  Sink& s = TheSink();
  std::lock_guard lock(s.mutex);
  for (const auto& l : s.lines)
    if (l.text.find(needle) != std::string::npos) return true;
  return false;
}

void Console::SetEcho(bool echo) {
  Sink& s = TheSink();
  std::lock_guard lock(s.mutex);
  s.echo = echo;
}

int Console::AddListener(Listener listener) {
  Sink& s = TheSink();
  std::lock_guard lock(s.mutex);
  // Tokens start at 1 and grow, and the map is ordered by them, so listeners run in the order they
  // were added.
  int token = ++s.nextToken;
  s.listeners.emplace(token, std::move(listener));
  return token;
}

void Console::RemoveListener(int token) {
  Sink& s = TheSink();
  std::lock_guard lock(s.mutex);
  s.listeners.erase(token);
}

// typeid looks through the reference to the thrown type: a std::runtime_error("x") gives
// "std::runtime_error: x".
std::string ExceptionText(const std::exception& e) { return Demangle(typeid(e).name()) + ": " + e.what(); }

std::string ExceptionText(const std::exception_ptr& e) {
  if (!e) return "(no exception)";
  try {
    // Rethrowing is the way to reach the exception behind the pointer; a thrown int, for example,
    // ends in the catch-all.
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return ExceptionText(ex);
  } catch (...) {
    return "unknown exception";
  }
}

void Debug::LogException(const std::exception& e) { Console::Write(LogType::Exception, ExceptionText(e)); }
void Debug::LogException(const std::exception_ptr& e) {
  Console::Write(LogType::Exception, ExceptionText(e));
}

bool Debug::Assert(bool condition, std::string_view text) {
  if (!condition) Console::Write(LogType::Assert, std::string(text));
  return condition;
}

void Debug::LogError(std::string text, const Object* context) {
  Console::Write(LogType::Error, std::move(text), context ? context->GetInstanceID() : 0);
}

}  // namespace Engine
