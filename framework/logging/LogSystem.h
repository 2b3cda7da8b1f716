#pragma once
// Named loggers of the framework. LogSystem keeps one Logger per module name and one
// shared list of appenders; every logger hands each record to every appender of that
// list, in list order, on the calling thread. No severity is filtered here.
//
// Threads: any. GetLogger is guarded by the registry's mutex. The appender list is
// copied on write under its own mutex, so adding or removing an appender while other
// threads log is safe; each record goes to the list as it stood when it was made.

#include <chrono>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora {

enum class LogSeverity : int { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// "Debug", "Info", "Warning", "Error"; the number for any other value.
std::string SeverityName(LogSeverity severity);

struct LogItem {
  std::string ModuleName;
  LogSeverity Severity = LogSeverity::Debug;
  std::chrono::system_clock::time_point RecordTime;  // when the logger received it
  std::string Message;
};

// Local date and time as the log lines print it, e.g. "12/31/2026 3:04:05 PM".
std::string FormatRecordTime(std::chrono::system_clock::time_point t);

class ILogAppender {
 public:
  virtual ~ILogAppender() = default;
  virtual void AppendLog(const LogItem& item) = 0;
};

// Ordered as added; duplicates allowed.
using LogAppenderList = std::vector<std::shared_ptr<ILogAppender>>;

namespace detail {
inline std::string ToText(const std::string& s) { return s; }
inline std::string ToText(std::string_view s) { return std::string(s); }
inline std::string ToText(const char* s) { return s ? std::string(s) : std::string(); }
inline std::string ToText(bool b) { return b ? "True" : "False"; }
template <class T>
std::string ToText(const T& v) {
  std::ostringstream os;
  os << v;
  return os.str();
}
}  // namespace detail

// Composite formatting: "{0}" placeholders (an alignment or format after ',' or ':' is
// ignored), "{{" and "}}" for literal braces. A placeholder without an argument is kept
// as written, so a bad format never loses the message.
std::string FormatComposite(std::string_view format, const std::vector<std::string>& args);

template <class... A>
std::string Format(std::string_view format, const A&... args) {
  return FormatComposite(format, std::vector<std::string>{detail::ToText(args)...});
}

class Logger {
 public:
  explicit Logger(std::string moduleName) : moduleName_(std::move(moduleName)) {}

  const std::string& ModuleName() const { return moduleName_; }

  // An appender's exception propagates to the caller; later appenders miss that record.
  void Log(LogSeverity severity, std::string message) const;
  template <class A0, class... A>
  void Log(LogSeverity severity, std::string_view format, const A0& a0, const A&... args) const {
    Log(severity, Format(format, a0, args...));
  }

  void LogDebug(std::string message) const { Log(LogSeverity::Debug, std::move(message)); }
  void LogInfo(std::string message) const { Log(LogSeverity::Info, std::move(message)); }
  void LogWarning(std::string message) const { Log(LogSeverity::Warning, std::move(message)); }
  void LogError(std::string message) const { Log(LogSeverity::Error, std::move(message)); }
  template <class A0, class... A>
  void LogDebug(std::string_view format, const A0& a0, const A&... args) const {
    Log(LogSeverity::Debug, Format(format, a0, args...));
  }
  template <class A0, class... A>
  void LogInfo(std::string_view format, const A0& a0, const A&... args) const {
    Log(LogSeverity::Info, Format(format, a0, args...));
  }
  template <class A0, class... A>
  void LogWarning(std::string_view format, const A0& a0, const A&... args) const {
    Log(LogSeverity::Warning, Format(format, a0, args...));
  }
  template <class A0, class... A>
  void LogError(std::string_view format, const A0& a0, const A&... args) const {
    Log(LogSeverity::Error, Format(format, a0, args...));
  }
  // The exception's full text (its type and message).
  void LogError(const std::exception& e) const;
  void LogError(const std::exception_ptr& e) const;

 private:
  std::string moduleName_;
};

class LogSystem {
 public:
  // The logger of `moduleName` (case-sensitive), made and registered on first request.
  // The reference stays valid for the life of the process.
  static Logger& GetLogger(std::string_view moduleName);

  static void AddAppender(std::shared_ptr<ILogAppender> appender);
  // Removes the first occurrence; true when one was removed.
  static bool RemoveAppender(const std::shared_ptr<ILogAppender>& appender);
  static void ClearAppenders();
  // The list as it stands now (later changes make a new list).
  static std::shared_ptr<const LogAppenderList> Appenders();
};

// Writes "[{0}][{1}]: {2}" (module, time, message) to the engine console: an
// information line for Debug and Info, a warning for Warning, an error otherwise.
class LogConsole final : public ILogAppender {
 public:
  void AppendLog(const LogItem& item) override;
};

// Writes "[{0}][{1}][{2}]: {3}" (severity, module, time, message) lines to a text file,
// flushed after every line. Each start replaces the file; no rotation.
// Threads: any; the writer's mutex keeps lines whole.
class LogFile final : public ILogAppender {
 public:
  // "<base>/Log/DiagnosisLog.txt" with the base chosen by platform (see DefaultDirectory).
  LogFile();
  // Opens `path` the same way. Both throw std::runtime_error naming the path and the
  // system's reason ("Permission denied") when the file cannot be opened.
  explicit LogFile(const std::string& path);
  ~LogFile() override;

  void AppendLog(const LogItem& item) override;
  const std::string& Path() const { return path_; }

  // The log directory for this platform: the persistent data directory on phones, the
  // application data directory in a desktop player ("/.." above it in the editor).
  static std::string DefaultDirectory();

 private:
  struct Writer;
  void Open();
  std::string path_;
  std::unique_ptr<Writer> writer_;
};

}  // namespace Velmora
