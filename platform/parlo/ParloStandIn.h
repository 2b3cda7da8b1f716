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
//     RecordedBytes into it (empty: the microphone gave nothing), and when the mode was
//     Translation as it started, queues the streamed transcript (sttText). GetFileParam
//     answers the file's size and size / BytesPerSecond seconds. DownloadRecordedFile
//     writes RecordedBytes to its path.
//   - rooms: JoinTeamRoom gives this player the next member id in that room; QuitRoom,
//     ChangeRole and EnableTranslate of a room not joined fail with ParamInvalid. While
//     in a room, what the room does is scripted: MembersTalk, MemberChanged, DropRoom.
//   - AudioEvent and IndexFile raise the SDK's own reports.
// Main thread only, as the SDK.

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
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

  // Reports of the SDK's own, raised at the next Poll. Members talk: {member, status}
  // pairs, reported as one list [member, status, ...] with the pair count and per member
  // for the room.
  void MembersTalk(const std::string& roomName, const std::vector<std::pair<int, int>>& members);
  void MemberChanged(const std::string& roomName, int memberID, const std::string& openID, bool joined);
  // The room went offline: this player is no longer in it.
  void DropRoom(const std::string& roomName);
  void AudioEvent(Nimbrel::Parlo::EventCode code, const std::string& info);
  // The SDK stored an uploaded file in its index at `index`.
  void IndexFile(const std::string& fileID, int index);
  // This player's member id in a joined room; -1 when not in it.
  int MemberIdIn(const std::string& roomName) const;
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
  std::string translatedText = "stand-in translation";
  bool muteSwitchOn = false;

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
  ErrorNo DownloadRecordedFile(const std::string& fileID, const std::string& filePath,
                               int msTimeout) override;
  ErrorNo SpeechTranslate(const std::string& fileID, Nimbrel::Parlo::SpeechLanguage source,
                          Nimbrel::Parlo::SpeechLanguage target, int msTimeout) override;
  ErrorNo SpeechToSpeech(const std::string& fileID, Nimbrel::Parlo::SpeechLanguage source,
                         Nimbrel::Parlo::SpeechLanguage target, int msTimeout) override;
  ErrorNo JoinTeamRoom(const std::string& roomName, int msTimeout) override;
  ErrorNo QuitRoom(const std::string& roomName, int msTimeout) override;
  ErrorNo ChangeRole(int role, const std::string& roomName) override;
  ErrorNo EnableTranslate(const std::string& roomName, bool enable,
                          Nimbrel::Parlo::SpeechLanguage language) override;
  ErrorNo ReportPlayer(const std::vector<std::string>& openIDs, int msTimeout) override;
  ErrorNo CheckDeviceMuteState() override;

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
  bool streaming_ = false;            // the recording started in Translation mode
  std::map<std::string, int> rooms_;  // joined room -> this player's member id
  int nextMemberId_ = 0;
  int uploads_ = 0;
  int getEngineCount_ = 0;
};

}  // namespace Platform::Parlo
