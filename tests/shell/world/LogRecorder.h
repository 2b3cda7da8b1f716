#pragma once
// Keeps the framework log records a test makes: installed for the test's lifetime.

#include <memory>
#include <string>
#include <vector>

#include "framework/logging/LogSystem.h"

namespace WorldTest {

class LogRecorder : public Velmora::ILogAppender {
 public:
  void AppendLog(const Velmora::LogItem& item) override { items.push_back(item); }
  // Records of that severity whose message is exactly `text`.
  int Count(Velmora::LogSeverity severity, const std::string& text) const {
    int n = 0;
    for (const auto& i : items)
      if (i.Severity == severity && i.Message == text) ++n;
    return n;
  }
  int CountStarting(Velmora::LogSeverity severity, const std::string& prefix) const {
    int n = 0;
    for (const auto& i : items)
      if (i.Severity == severity && i.Message.rfind(prefix, 0) == 0) ++n;
    return n;
  }
  std::vector<Velmora::LogItem> items;
};

// Adds a recorder to the log system and takes it out again.
class ScopedLogRecorder {
 public:
  ScopedLogRecorder() : recorder_(std::make_shared<LogRecorder>()) {
    Velmora::LogSystem::AddAppender(recorder_);
  }
  ~ScopedLogRecorder() { Velmora::LogSystem::RemoveAppender(recorder_); }
  ScopedLogRecorder(const ScopedLogRecorder&) = delete;
  ScopedLogRecorder& operator=(const ScopedLogRecorder&) = delete;
  LogRecorder& operator*() const { return *recorder_; }
  LogRecorder* operator->() const { return recorder_.get(); }

 private:
  std::shared_ptr<LogRecorder> recorder_;
};

}  // namespace WorldTest
