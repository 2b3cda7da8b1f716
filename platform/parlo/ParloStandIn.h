#pragma once
// The stand-in behind NimbrelVoice::GetEngine. Tests script it and read back what the
// game asked of it:
//   - every call, with its arguments as text, in order (Calls, CallNames);
//   - the result of each method by name (SetResult("StartRecording", ErrorNo::...)),
//     success unless scripted; a failing call changes nothing and queues no event;
//   - what completes: ApplyMessageKey, UploadRecordedFile, PlayRecordedFile and
//     SpeechToText queue their completion event (the codes and texts scriptable), and
//     tests may queue any event of their own (Queue). Queued events are raised only
//     inside Poll, in the order queued; an event queued while Poll raises waits for the
//     next Poll.
//   - recording: StartRecording creates (truncates) the file; StopRecording writes
//     RecordedBytes into it (empty: the microphone gave nothing). GetFileParam answers
//     the file's size and size / BytesPerSecond seconds.
// Main thread only, as the SDK.

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/parlo/NimbrelVoice.h"

namespace Platform::Parlo {

using Nimbrel::Parlo::CompleteCode;
using Nimbrel::Parlo::ErrorNo;

struct Call {
  std::string method;
  std::vector<std::string> args;
};

class StandIn final : public Nimbrel::Parlo::INimbrelVoiceEngine {
 public:
  // The one instance GetEngine hands out.
  static StandIn& Get();

  // Back to a fresh SDK: no calls, no results scripted, no events queued, no handlers,
  // not initialised, mode Unknown, the default replies below.
  void Reset();

  void SetResult(const std::string& method, ErrorNo code);
  void Queue(std::function<void()> event);
  std::size_t PendingEvents() const { return pending_.size(); }

  const std::vector<Call>& Calls() const { return calls_; }
  std::vector<std::string> CallNames() const;
  // The last call of `method`; null when there was none.
  const Call* LastCall(const std::string& method) const;
  int GetEngineCount() const { return getEngineCount_; }

  // Scripted replies.
  std::string recordedBytes = std::string(1200, '\x5a');
  int bytesPerSecond = 1000;
  CompleteCode messageKeyCode = CompleteCode::MessageKeyAppliedSucc;
  CompleteCode uploadCode = CompleteCode::UploadRecordDone;
  CompleteCode sttCode = CompleteCode::STTSucc;
  std::string sttText = "stand-in transcript";

  // What the game set.
  Nimbrel::Parlo::Mode mode() const { return mode_; }
  bool initialised() const { return initialised_; }
  bool paused() const { return paused_; }
  bool recording() const { return !recordingPath_.empty(); }

  ErrorNo SetAppInfo(const std::string& appID, const std::string& appKey, const std::string& openID) override;
  ErrorNo Init() override;
  ErrorNo SetMode(Nimbrel::Parlo::Mode mode) override;
  ErrorNo Poll() override;
  ErrorNo Pause() override;
  ErrorNo Resume() override;
  ErrorNo ApplyMessageKey(int msTimeout) override;
  ErrorNo StartRecording(const std::string& filePath) override;
  ErrorNo StopRecording() override;
  ErrorNo UploadRecordedFile(const std::string& filePath, int msTimeout) override;
  ErrorNo PlayRecordedFile(const std::string& filePath) override;
  ErrorNo SpeechToText(const std::string& fileID, Nimbrel::Parlo::Language language, int msTimeout) override;
  ErrorNo GetFileParam(const std::string& filePath, int* bytes, float* seconds) override;

 private:
  friend class Nimbrel::Parlo::NimbrelVoice;
  // Logs the call and answers its scripted result.
  ErrorNo Record(const std::string& method, std::vector<std::string> args);

  std::vector<Call> calls_;
  std::map<std::string, ErrorNo> results_;
  std::deque<std::function<void()>> pending_;
  Nimbrel::Parlo::Mode mode_ = Nimbrel::Parlo::Mode::Unknown;
  bool initialised_ = false;
  bool paused_ = false;
  std::string recordingPath_;
  int uploads_ = 0;
  int getEngineCount_ = 0;
};

}  // namespace Platform::Parlo
