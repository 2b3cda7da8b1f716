/*
 * Sends game text to the engine's debug log and runs script errors through a replaceable traceback
 * function on the way. Both LuaLogError overloads share one Traceback step, which reads a single
 * process-wide provider slot.
 */
#include "framework/logging/Debuger.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/Object.h"

namespace Game {
namespace {
Debuger::TracebackProvider& Provider() {
  // Created on first use and never deleted, so the slot stays usable while other static objects
  // are destroyed at exit.
  static auto* p = new Debuger::TracebackProvider();  // main thread
  return *p;
}
}  // namespace

void Debuger::Log(std::string text) { Engine::Debug::Log(std::move(text)); }
void Debuger::LogError(std::string text) { Engine::Debug::LogError(std::move(text)); }

void Debuger::SetTracebackProvider(TracebackProvider provider) { Provider() = std::move(provider); }

std::string Debuger::Traceback(const std::string& message) {
  auto& p = Provider();
  if (!p) return message;
  try {
    std::string text = p(message);
    // An empty result counts as no trace, so the original message is kept.
    return text.empty() ? message : text;
  } catch (const std::exception& e) {
    // A failing traceback must not lose the error it was meant to decorate.
    return message + "\n(traceback failed: " + e.what() + ")";
  }
}

void Debuger::LuaLogError(const std::string& message) { Engine::Debug::LogError(Traceback(message)); }

void Debuger::LuaLogError(const std::string& message, const Engine::Object* context) {
  std::string text = Traceback(message);
  // Added after the trace, so the context is the last line of the entry; a null context leaves the
  // text as it is.
  if (!Engine::IsNull(context)) text += "\n(context: " + context->Name() + ")";
  Engine::Debug::LogError(std::move(text));
}

}  // namespace Game
