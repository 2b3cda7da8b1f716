#pragma once
// The crash-report agent: the game starts it with its application id (from the game's
// settings, never a key written in code), then reports exceptions and log lines to it.
// Each report carries the extra data the game's extras handler gives at that moment
// (player, scene, build; the handler is called once per report). Log lines reported to
// the agent also go to the log callbacks the game registered, so a game that hands its
// log handling to the agent still sees every line.
//
// This agent sends nothing anywhere: it keeps its reports in memory, where tests and
// the developer console read them. Reports made before InitWithAppId, or after it
// failed, are dropped. Main thread only.

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Delegate.h"
#include "engine/core/DelegateEvent.h"

class FaultraAgent {
 public:
  using LogCallbackDelegate =
      Engine::Delegate<"FaultraAgent.LogCallbackDelegate",
                       void(std::string condition, std::string stackTrace, Engine::LogType type)>;
  // Gives the extra data of a report: key -> value.
  using ExtrasHandler = std::function<std::map<std::string, std::string>()>;
  using LogCallbacks = Engine::Event<LogCallbackDelegate>;

  struct Report {
    enum class Kind { Exception, Log };
    Kind kind = Kind::Log;
    std::string appId;
    Engine::LogType type = Engine::LogType::Log;  // Exception for exception reports
    std::string name;                             // the exception's name; empty for a log line
    std::string message;                          // the reason, or the log line
    std::string stackTrace;
    std::map<std::string, std::string> extras;
    std::string extrasError;  // what the extras handler threw, if it did
  };

  // Starts the agent. False (and not started) for an empty id.
  static bool InitWithAppId(const std::string& appId);
  static bool IsInitialized();
  static const std::string& AppId();

  static void ReportException(const std::string& name, const std::string& reason,
                              const std::string& stackTrace);
  // Reports a log line and passes it to the log callbacks (these see it even before
  // the agent starts; only the report is dropped then).
  static void ReportLog(Engine::LogType type, const std::string& condition, const std::string& stackTrace);

  // Log callbacks are called in registration order; the token removes one. An exception
  // from a callback escapes to the reporter, after the report was kept.
  static Engine::Action<>::Token RegisterLogCallback(LogCallbackDelegate callback);
  static void RemoveLogCallback(Engine::Action<>::Token token);
  // The list itself, for the script bridge (which adds and removes by identity).
  static LogCallbacks& LogCallbackList();

  // The handler asked for extra data when a report is made; null: none.
  static void SetLogCallbackExtrasHandler(ExtrasHandler handler);

  static const std::vector<Report>& Reports();
  static void ClearReports();
  // Back to a fresh agent: not started, no reports, no callbacks, no extras handler.
  static void Reset();

  // The newest reports kept; older ones are dropped first.
  static constexpr std::size_t kMaxReports = 256;
};
