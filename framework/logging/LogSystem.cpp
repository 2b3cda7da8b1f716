/*
 * Turns log calls into time-stamped records and delivers them to the console, a file or other
 * appenders. One process-wide registry holds the loggers and the current appender list.
 * Logger::Log takes a snapshot of that list, builds one LogItem and passes it to each appender,
 * which does its own formatting and output. The lock on the list covers only reading or replacing
 * its pointer, not the appender calls.
 */
#include "framework/logging/LogSystem.h"

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <stdexcept>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace Velmora {
namespace {

// The two mutexes are independent: no function here holds both, so there is no lock order to keep,
// and looking up a logger does not hold up threads that are logging.
struct Registry {
  std::mutex mutex;  // guards loggers; any thread
  // std::less<> lets GetLogger search with a string_view without building a string first.
  std::map<std::string, std::unique_ptr<Logger>, std::less<>> loggers;
  std::mutex appendersLock;  // guards the pointer; the lists themselves never change
  // Starts as an empty list, not a null pointer, so readers can dereference it unchecked.
  std::shared_ptr<const LogAppenderList> appenders = std::make_shared<LogAppenderList>();
};

Registry& TheRegistry() {
  static auto* r = new Registry();  // never destroyed: threads may log during exit
  return *r;
}

}  // namespace

std::string SeverityName(LogSeverity severity) {
  switch (severity) {
    case LogSeverity::Debug:
      return "Debug";
    case LogSeverity::Info:
      return "Info";
    case LogSeverity::Warning:
      return "Warning";
    case LogSeverity::Error:
      return "Error";
  }
  return std::to_string(static_cast<int>(severity));
}

std::string FormatRecordTime(std::chrono::system_clock::time_point t) {
  const std::time_t tt = std::chrono::system_clock::to_time_t(t);
  std::tm tm{};
  // localtime_r fills the caller's own struct, where localtime uses a shared buffer, so several
  // threads can format times at once.
  localtime_r(&tt, &tm);
  // Maps the 24-hour clock to 12 hours: 0 and 12 both give 12, and 15 gives 3.
  const int hour12 = tm.tm_hour % 12 == 0 ? 12 : tm.tm_hour % 12;
  char buf[64];
  std::snprintf(buf, sizeof(buf), "%d/%d/%04d %d:%02d:%02d %s", tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900,
                hour12, tm.tm_min, tm.tm_sec, tm.tm_hour < 12 ? "AM" : "PM");
  return buf;
}

namespace {
// Appends "[part]" for each part; plain appends, which GCC's -O3 string checks accept.
std::string Bracketed(std::initializer_list<std::string_view> parts, std::string_view tail) {
  size_t n = tail.size();
  // Two extra characters per part are its brackets: parts "A" and "bc" with the tail ": " need 3 +
  // 4 + 2 = 9, so the string is allocated once.
  for (auto p : parts) n += p.size() + 2;
  std::string out;
  out.reserve(n);
  for (auto p : parts) {
    out.push_back('[');
    out.append(p);
    out.push_back(']');
  }
  out.append(tail);
  return out;
}
}  // namespace

// Scans the format once from left to right. Inserted arguments are not scanned again, so braces
// inside an argument come out unchanged. For example, "{0}/{1:F2}" with "a" and "b" gives "a/b".
std::string FormatComposite(std::string_view format, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(format.size() + 16);
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    // Doubled braces are tested before placeholders, so "{{0}}" gives the literal text "{0}" and
    // not the first argument.
    if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
      out += '}';
      ++i;
      continue;
    }
    if (c == '{') {
      const size_t close = format.find('}', i);
      if (close != std::string_view::npos) {
        const std::string_view inner = format.substr(i + 1, close - i - 1);
        // Without a ',' or ':' the search returns npos and substr keeps the whole inner text;
        // "0,5" is cut to "0".
        const std::string_view index = inner.substr(0, inner.find_first_of(",:"));
        size_t n = 0;
        bool ok = !index.empty();
        for (char d : index) {
          if (d < '0' || d > '9') {
            ok = false;
            break;
          }
          n = n * 10 + static_cast<size_t>(d - '0');
        }
        if (ok && n < args.size()) {
          out += args[n];
          // Moves to the closing brace; the loop's own increment then steps past it.
          i = close;
          continue;
        }
      }
    }
    // Also reached by a '{' that did not form a usable placeholder. Only that brace is copied here
    // and the rest follows as ordinary text, so "{5}" with two arguments stays "{5}".
    out += c;
  }
  return out;
}

void Logger::Log(LogSeverity severity, std::string message) const {
  // Holding the shared_ptr keeps this list alive even if another thread replaces it during the
  // loop. No lock is held while appenders run, so an appender can call LogSystem without
  // deadlocking.
  const std::shared_ptr<const LogAppenderList> appenders = LogSystem::Appenders();
  if (appenders->empty()) return;
  // Built once, so all appenders see the same time for this record.
  LogItem item{moduleName_, severity, std::chrono::system_clock::now(), std::move(message)};
  for (const auto& a : *appenders) a->AppendLog(item);
}

void Logger::LogError(const std::exception& e) const { Log(LogSeverity::Error, Engine::ExceptionText(e)); }
void Logger::LogError(const std::exception_ptr& e) const {
  Log(LogSeverity::Error, Engine::ExceptionText(e));
}

Logger& LogSystem::GetLogger(std::string_view moduleName) {
  Registry& r = TheRegistry();
  // Held across both search and insert, so two threads asking for the same new name get the same
  // Logger.
  std::lock_guard lock(r.mutex);
  auto it = r.loggers.find(moduleName);
  if (it == r.loggers.end())
    it = r.loggers.emplace(std::string(moduleName), std::make_unique<Logger>(std::string(moduleName))).first;
  return *it->second;
}

void LogSystem::AddAppender(std::shared_ptr<ILogAppender> appender) {
  // Nulls are kept out because Log calls every entry without checking it.
  if (!appender) return;
  Registry& r = TheRegistry();
  std::lock_guard lock(r.appendersLock);
  // Published lists are not edited, since other threads may be iterating over them. Copying under
  // the lock also keeps two simultaneous changes from losing one of them.
  auto next = std::make_shared<LogAppenderList>(*r.appenders);
  next->push_back(std::move(appender));
  r.appenders = std::move(next);
}

bool LogSystem::RemoveAppender(const std::shared_ptr<ILogAppender>& appender) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.appendersLock);
  auto next = std::make_shared<LogAppenderList>(*r.appenders);
  for (auto it = next->begin(); it != next->end(); ++it)
    if (*it == appender) {
      next->erase(it);
      r.appenders = std::move(next);
      return true;
    }
  // No match: the copy is dropped and the current list stays in place.
  return false;
}

void LogSystem::ClearAppenders() {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.appendersLock);
  r.appenders = std::make_shared<LogAppenderList>();
}

std::shared_ptr<const LogAppenderList> LogSystem::Appenders() {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.appendersLock);
  return r.appenders;
}

void LogConsole::AppendLog(const LogItem& item) {
  std::string line = Bracketed({item.ModuleName, FormatRecordTime(item.RecordTime)}, ": ");
  line.append(item.Message);
  switch (item.Severity) {
    case LogSeverity::Debug:
    case LogSeverity::Info:
      Engine::Debug::Log(std::move(line));
      break;
    case LogSeverity::Warning:
      Engine::Debug::LogWarning(std::move(line));
      break;
    // Takes Error and also any value outside the enum, so an unknown severity is shown as an
    // error.
    default:
      Engine::Debug::LogError(std::move(line));
      break;
  }
}

struct LogFile::Writer {
  std::mutex mutex;  // keeps each line whole; any thread
  std::ofstream out;
};

std::string LogFile::DefaultDirectory() {
  std::string base;
  if (Engine::Application::IsEditor()) {
    // An empty data path stays empty, so the relative fallback below applies instead of the path
    // "/..".
    base = Engine::Application::DataPath().empty() ? std::string() : Engine::Application::DataPath() + "/..";
  } else if (Engine::Application::IsAndroid()) {
    base = Engine::Application::PersistentDataPath();
  } else {
    base = Engine::Application::DataPath();
  }
  // An unknown base stays relative to the working directory instead of becoming "/Log".
  const std::filesystem::path dir =
      base.empty() ? std::filesystem::path("Log") : std::filesystem::path(base) / "Log";
  // Normalizing removes the editor's "..": "/proj/Assets/../Log" becomes "/proj/Log".
  return std::filesystem::absolute(dir).lexically_normal().string();
}

LogFile::LogFile() {
  const std::string dir = DefaultDirectory();
  std::error_code ec;
  // A directory that already exists is not an error here.
  std::filesystem::create_directories(dir, ec);
  if (ec) throw std::runtime_error("LogFile: cannot create directory '" + dir + "': " + ec.message());
  path_ = dir + "/DiagnosisLog.txt";
  writer_ = std::make_unique<Writer>();
  Open();
}

// Does not create missing parent directories, unlike the default constructor; such a path makes
// Open throw.
LogFile::LogFile(const std::string& path) : path_(path), writer_(std::make_unique<Writer>()) { Open(); }

void LogFile::Open() {
  // Cleared first so that an error left by an earlier call is not reported as the reason.
  errno = 0;
  writer_->out.open(path_, std::ios::out | std::ios::trunc | std::ios::binary);
  if (writer_->out) return;
  // The stream keeps no reason; the system's is still in errno right after the open.
  const int why = errno;
  throw std::runtime_error("LogFile: cannot open '" + path_ +
                           "': " + (why ? std::generic_category().message(why) : "unknown reason"));
}

// Defined here because destroying the unique_ptr needs the complete Writer type, which the header
// only declares.
LogFile::~LogFile() = default;

void LogFile::AppendLog(const LogItem& item) {
  std::string line =
      Bracketed({SeverityName(item.Severity), item.ModuleName, FormatRecordTime(item.RecordTime)}, ": ");
  line.append(item.Message);
  line.push_back('\n');
  // Taken after the line is built, so threads wait only for the write and the flush.
  std::lock_guard lock(writer_->mutex);
  writer_->out << line;
  writer_->out.flush();
}

}  // namespace Velmora
