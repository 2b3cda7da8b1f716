/*
 * Implements the engine that GetEngine hands out, together with the names its codes print as.
 * Nearly every engine method follows one path: Record logs the call and looks up its scripted
 * result, a result other than Succ returns at once, then the method updates its state and queues a
 * closure that holds the event's arguments. Poll later runs those closures, so a caller has its
 * return code before any handler hears of the outcome. The log, the scripted results, the queue
 * and the joined rooms belong to one process-wide instance and last until Reset.
 */
#include "platform/parlo/ParloStandIn.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

namespace Nimbrel::Parlo {

// The switch has no default, so a value outside the enumeration drops to the last line and prints
// as digits: 99 gives "99". The two overloads must stay separate because the enumerations share
// numbers: 12290 is StartRecordErr here but MessageKeyAppliedTimeout as a CompleteCode.
std::string ToString(ErrorNo code) {
  switch (code) {
    case ErrorNo::Succ:
      return "Succ";
    case ErrorNo::InitErr:
      return "InitErr";
    case ErrorNo::ModeStateErr:
      return "ModeStateErr";
    case ErrorNo::ParamNULL:
      return "ParamNULL";
    case ErrorNo::ParamInvalid:
      return "ParamInvalid";
    case ErrorNo::OpenFileErr:
      return "OpenFileErr";
    case ErrorNo::NeedSetAppInfo:
      return "NeedSetAppInfo";
    case ErrorNo::NeedMessageKey:
      return "NeedMessageKey";
    case ErrorNo::StartRecordErr:
      return "StartRecordErr";
    case ErrorNo::PermissionMicErr:
      return "PermissionMicErr";
    case ErrorNo::RecordingErr:
      return "RecordingErr";
    case ErrorNo::PathAccessErr:
      return "PathAccessErr";
    case ErrorNo::NotRecording:
      return "NotRecording";
    case ErrorNo::UploadErr:
      return "UploadErr";
    case ErrorNo::PlayErr:
      return "PlayErr";
    case ErrorNo::STTErr:
      return "STTErr";
    case ErrorNo::InternalErr:
      return "InternalErr";
  }
  return std::to_string(static_cast<int>(code));
}

std::string ToString(CompleteCode code) {
  switch (code) {
    case CompleteCode::Unknown:
      return "Unknown";
    case CompleteCode::JoinRoomSucc:
      return "JoinRoomSucc";
    case CompleteCode::JoinRoomTimeout:
      return "JoinRoomTimeout";
    case CompleteCode::JoinRoomSvrErr:
      return "JoinRoomSvrErr";
    case CompleteCode::QuitRoomSucc:
      return "QuitRoomSucc";
    case CompleteCode::RoomOffline:
      return "RoomOffline";
    case CompleteCode::RoleChangeSucc:
      return "RoleChangeSucc";
    case CompleteCode::RoleChangeErr:
      return "RoleChangeErr";
    case CompleteCode::MemberJoined:
      return "MemberJoined";
    case CompleteCode::MemberLeft:
      return "MemberLeft";
    case CompleteCode::ReportSucc:
      return "ReportSucc";
    case CompleteCode::TranslateSucc:
      return "TranslateSucc";
    case CompleteCode::TranslateErr:
      return "TranslateErr";
    case CompleteCode::SaveRecFileIndexSucc:
      return "SaveRecFileIndexSucc";
    case CompleteCode::MessageKeyAppliedSucc:
      return "MessageKeyAppliedSucc";
    case CompleteCode::MessageKeyAppliedTimeout:
      return "MessageKeyAppliedTimeout";
    case CompleteCode::MessageKeyAppliedSvrErr:
      return "MessageKeyAppliedSvrErr";
    case CompleteCode::MessageKeyAppliedUnknown:
      return "MessageKeyAppliedUnknown";
    case CompleteCode::UploadRecordDone:
      return "UploadRecordDone";
    case CompleteCode::UploadRecordError:
      return "UploadRecordError";
    case CompleteCode::DownloadRecordDone:
      return "DownloadRecordDone";
    case CompleteCode::DownloadRecordError:
      return "DownloadRecordError";
    case CompleteCode::PlayRecordDone:
      return "PlayRecordDone";
    case CompleteCode::STTSucc:
      return "STTSucc";
    case CompleteCode::STTTimeout:
      return "STTTimeout";
    case CompleteCode::STTApiErr:
      return "STTApiErr";
  }
  return std::to_string(static_cast<int>(code));
}

// Counts each request for the engine. StandIn::Get leaves the count alone, so a test that reaches
// the instance through Get does not disturb what GetEngineCount reports. The increment needs the
// friend declaration, since the counter is private.
INimbrelVoiceEngine* NimbrelVoice::GetEngine() {
  Platform::Parlo::StandIn& s = Platform::Parlo::StandIn::Get();
  ++s.getEngineCount_;
  return &s;
}

}  // namespace Nimbrel::Parlo

namespace Platform::Parlo {

using Nimbrel::Parlo::Language;
using Nimbrel::Parlo::Mode;

// Built on the first call and kept until the process exits, so pointers from GetEngine stay valid
// across Reset, and the queued closures can hold a plain `this`.
StandIn& StandIn::Get() {
  static StandIn instance;
  return instance;
}

// Restores the state in place, because the instance itself is never replaced. The reply values
// repeat the member initialisers in the header: a default changed in one place must be changed in
// the other, or the first test would see other replies than those after a Reset. Each event is
// cleared by name, so an event added to the engine needs its own line here, or its handlers
// outlive the Reset.
void StandIn::Reset() {
  calls_.clear();
  results_.clear();
  pending_.clear();
  mode_ = Mode::Unknown;
  initialised_ = false;
  paused_ = false;
  recordingPath_.clear();
  uploads_ = 0;
  getEngineCount_ = 0;
  recordedBytes = std::string(1200, '\x5a');
  bytesPerSecond = 1000;
  messageKeyCode = CompleteCode::MessageKeyAppliedSucc;
  uploadCode = CompleteCode::UploadRecordDone;
  sttCode = CompleteCode::STTSucc;
  sttText = "stand-in transcript";
  translatedText = "stand-in translation";
  muteSwitchOn = false;
  streaming_ = false;
  rooms_.clear();
  nextMemberId_ = 0;
  OnJoinRoomCompleteEvent.Clear();
  OnQuitRoomCompleteEvent.Clear();
  OnMemberVoiceEvent.Clear();
  OnApplyMessageKeyCompleteEvent.Clear();
  OnUploadReccordFileCompleteEvent.Clear();
  OnDownloadRecordFileCompleteEvent.Clear();
  OnPlayRecordFilCompleteEvent.Clear();
  OnSpeechToTextEvent.Clear();
  OnStreamSpeechToTextEvent.Clear();
  OnEventUpdateEvent.Clear();
  OnStatusUpdateEvent.Clear();
  OnChangeRoleCompleteEvent.Clear();
  OnRoomMemberVoiceEvent.Clear();
  OnMuteSwitchResult.Clear();
  OnReportPlayerEvent.Clear();
  OnSaveRecFileIndexEvent.Clear();
  OnRoomMemberChangedEvent.Clear();
  OnSpeechTranslateEvent.Clear();
  OnRSTSEvent.Clear();
  OnEnableTranslateEvent.Clear();
}

// The name must match the string the method passes to Record exactly; any other name is stored but
// has no effect. The result is not used up by a call: it holds until it is set again or Reset
// clears it.
void StandIn::SetResult(const std::string& method, ErrorNo code) { results_[method] = code; }

void StandIn::Queue(std::function<void()> event) { pending_.push_back(std::move(event)); }

std::vector<std::string> StandIn::CallNames() const {
  std::vector<std::string> names;
  names.reserve(calls_.size());
  for (const Call& c : calls_) names.push_back(c.method);
  return names;
}

// Searches from the newest call back. The pointer leads into the call log, so the next recorded
// call, even a Poll, may move the entries and leave it dangling; copy what is needed before
// calling the engine again.
const Call* StandIn::LastCall(const std::string& method) const {
  for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
    if (it->method == method) return &*it;
  return nullptr;
}

// Logs before looking up the result, so refused calls show in the log as well. A method with no
// scripted result answers Succ.
ErrorNo StandIn::Record(const std::string& method, std::vector<std::string> args) {
  calls_.push_back(Call{method, std::move(args)});
  auto it = results_.find(method);
  return it == results_.end() ? ErrorNo::Succ : it->second;
}

ErrorNo StandIn::SetAppInfo(const std::string& appID, const std::string& appKey, const std::string& openID) {
  return Record("SetAppInfo", {appID, appKey, openID});
}

ErrorNo StandIn::Init() {
  const ErrorNo r = Record("Init", {});
  if (r == ErrorNo::Succ) initialised_ = true;
  return r;
}

// The mode is stored for StartRecording to read; the other calls here do not check it, so they
// work in any mode.
ErrorNo StandIn::SetMode(Mode mode) {
  const ErrorNo r = Record("SetMode", {std::to_string(static_cast<int>(mode))});
  if (r == ErrorNo::Succ) mode_ = mode;
  return r;
}

// Polls are logged like other calls, so CallNames includes them. A scripted failure returns before
// the queue is touched, and the waiting events stay for the next successful poll.
ErrorNo StandIn::Poll() {
  const ErrorNo r = Record("Poll", {});
  if (r != ErrorNo::Succ) return r;
  // Only what was queued before this poll: a handler that starts another call sees its
  // event in the next frame, as the SDK reports it.
  std::deque<std::function<void()>> due;
  // The swap leaves pending_ empty before any handler runs. Handlers may therefore queue freely
  // without disturbing the loop over `due`, and a handler that starts a new call each time cannot
  // keep this poll running forever.
  due.swap(pending_);
  for (std::function<void()>& ev : due) ev();
  return r;
}

// Sets a flag for tests to read. Poll does not look at it, so events are still raised while
// paused.
ErrorNo StandIn::Pause() {
  const ErrorNo r = Record("Pause", {});
  if (r == ErrorNo::Succ) paused_ = true;
  return r;
}

ErrorNo StandIn::Resume() {
  const ErrorNo r = Record("Resume", {});
  if (r == ErrorNo::Succ) paused_ = false;
  return r;
}

ErrorNo StandIn::ApplyMessageKey(int msTimeout) {
  const ErrorNo r = Record("ApplyMessageKey", {std::to_string(msTimeout)});
  if (r == ErrorNo::Succ) {
    // Copied at the time of the call: a test that changes messageKeyCode before the next Poll
    // affects later calls, not this one. The other scripted replies are captured in the same way.
    const CompleteCode code = messageKeyCode;
    Queue([this, code] { OnApplyMessageKeyCompleteEvent.Invoke(code); });
  }
  return r;
}

ErrorNo StandIn::StartRecording(const std::string& filePath) {
  ErrorNo r = Record("StartRecording", {filePath});
  if (r != ErrorNo::Succ) return r;
  // Opening the file creates it empty, and the stream closes on return. If it cannot be opened,
  // the path is not stored, so a refused start does not count as recording.
  std::ofstream out(filePath, std::ios::binary | std::ios::trunc);
  if (!out) return ErrorNo::PathAccessErr;
  recordingPath_ = filePath;
  // Fixed at the start: a SetMode during the recording does not change whether StopRecording
  // queues a transcript.
  streaming_ = mode_ == Mode::Translation;
  return r;
}

// Writes the scripted bytes into the file made by StartRecording, queues the transcript if the
// recording was streaming, then clears the path, which is what recording() tests.
ErrorNo StandIn::StopRecording() {
  const ErrorNo r = Record("StopRecording", {});
  if (r != ErrorNo::Succ) return r;
  // A result a test scripted stands even when nothing records.
  if (recordingPath_.empty()) return results_.contains("StopRecording") ? r : ErrorNo::NotRecording;
  {
    // Appends to the file that StartRecording emptied. The inner scope closes the stream, so the
    // bytes are on disk before the method returns and a GetFileParam straight after sees the full
    // size.
    std::ofstream out(recordingPath_, std::ios::binary | std::ios::app);
    out.write(recordedBytes.data(), static_cast<std::streamsize>(recordedBytes.size()));
  }
  if (streaming_) {
    // An empty recording yields STTApiErr whatever sttCode says. Any code but STTSucc goes out
    // with an empty text and STTErr as the error number; success carries sttText and 0.
    const CompleteCode code = recordedBytes.empty() ? CompleteCode::STTApiErr : sttCode;
    const std::string text = code == CompleteCode::STTSucc ? sttText : "";
    const int error = code == CompleteCode::STTSucc ? 0 : static_cast<int>(ErrorNo::STTErr);
    // The path is copied into the closure because recordingPath_ is cleared below, before the
    // event is raised.
    Queue([this, code, error, text, path = recordingPath_] {
      OnStreamSpeechToTextEvent.Invoke(code, error, text, path);
    });
  }
  recordingPath_.clear();
  streaming_ = false;
  return r;
}

// Does not open the file, so a missing path still uploads. Successful uploads are numbered from 1
// ("file-1", "file-2"); a scripted failure code gives an empty id and uses up no number.
ErrorNo StandIn::UploadRecordedFile(const std::string& filePath, int msTimeout) {
  const ErrorNo r = Record("UploadRecordedFile", {filePath, std::to_string(msTimeout)});
  if (r != ErrorNo::Succ) return r;
  const CompleteCode code = uploadCode;
  const std::string fileId =
      code == CompleteCode::UploadRecordDone ? "file-" + std::to_string(++uploads_) : "";
  Queue([this, code, filePath, fileId] { OnUploadReccordFileCompleteEvent.Invoke(code, filePath, fileId); });
  return r;
}

ErrorNo StandIn::PlayRecordedFile(const std::string& filePath) {
  const ErrorNo r = Record("PlayRecordedFile", {filePath});
  if (r != ErrorNo::Succ) return r;
  Queue([this, filePath] { OnPlayRecordFilCompleteEvent.Invoke(CompleteCode::PlayRecordDone, filePath); });
  return r;
}

ErrorNo StandIn::SpeechToText(const std::string& fileID, Language language, int msTimeout) {
  const ErrorNo r =
      Record("SpeechToText", {fileID, std::to_string(static_cast<int>(language)), std::to_string(msTimeout)});
  if (r != ErrorNo::Succ) return r;
  const CompleteCode code = sttCode;
  const std::string text = code == CompleteCode::STTSucc ? sttText : "";
  Queue([this, code, fileID, text] { OnSpeechToTextEvent.Invoke(code, fileID, text); });
  return r;
}

// Reads the real file on disk. With the default 1000 bytes per second, a 1200-byte file gives 1200
// and 1.2 seconds. Either output pointer may be null and is then skipped; on an error neither is
// written.
ErrorNo StandIn::GetFileParam(const std::string& filePath, int* bytes, float* seconds) {
  const ErrorNo r = Record("GetFileParam", {filePath});
  if (r != ErrorNo::Succ) return r;
  std::error_code ec;
  const auto size = std::filesystem::file_size(filePath, ec);
  if (ec) return ErrorNo::OpenFileErr;
  if (bytes) *bytes = static_cast<int>(size);
  if (seconds)
    *seconds = static_cast<float>(size) / static_cast<float>(bytesPerSecond > 0 ? bytesPerSecond : 1);
  return r;
}

// A path that cannot be written still returns Succ; the failure arrives later in the event as
// DownloadRecordError, since a stream that failed to open stays failed through the write. The
// event takes the path before the id, the reverse of this method's parameters.
ErrorNo StandIn::DownloadRecordedFile(const std::string& fileID, const std::string& filePath, int msTimeout) {
  const ErrorNo r = Record("DownloadRecordedFile", {fileID, filePath, std::to_string(msTimeout)});
  if (r != ErrorNo::Succ) return r;
  std::ofstream out(filePath, std::ios::binary | std::ios::trunc);
  out.write(recordedBytes.data(), static_cast<std::streamsize>(recordedBytes.size()));
  const CompleteCode code = out ? CompleteCode::DownloadRecordDone : CompleteCode::DownloadRecordError;
  Queue([this, code, fileID, filePath] { OnDownloadRecordFileCompleteEvent.Invoke(code, filePath, fileID); });
  return r;
}

namespace {
// Logs a language as its number, so ja appears as "2" in the call's arguments.
std::string LanguageArg(Nimbrel::Parlo::SpeechLanguage l) { return std::to_string(static_cast<int>(l)); }
}  // namespace

// Reports TranslateSucc with the scripted texts; sttCode plays no part. The id of the translated
// file is derived from the source: "file-1" becomes "translated-file-1".
ErrorNo StandIn::SpeechTranslate(const std::string& fileID, Nimbrel::Parlo::SpeechLanguage source,
                                 Nimbrel::Parlo::SpeechLanguage target, int msTimeout) {
  const ErrorNo r = Record("SpeechTranslate",
                           {fileID, LanguageArg(source), LanguageArg(target), std::to_string(msTimeout)});
  if (r != ErrorNo::Succ) return r;
  // Integer division drops the fraction: 1200 bytes at 1000 per second count as 1 second, where
  // GetFileParam answers 1.2. The length comes from recordedBytes, not from the file the id names.
  // A rate of zero or less is taken as 1 to avoid dividing by zero.
  const int seconds = static_cast<int>(recordedBytes.size()) / (bytesPerSecond > 0 ? bytesPerSecond : 1);
  Queue([this, fileID, seconds, src = sttText, dst = translatedText] {
    OnSpeechTranslateEvent.Invoke(CompleteCode::TranslateSucc, src, dst, "translated-" + fileID, seconds);
  });
  return r;
}

// Works as SpeechTranslate does, but its event also carries the two languages.
ErrorNo StandIn::SpeechToSpeech(const std::string& fileID, Nimbrel::Parlo::SpeechLanguage source,
                                Nimbrel::Parlo::SpeechLanguage target, int msTimeout) {
  const ErrorNo r =
      Record("SpeechToSpeech", {fileID, LanguageArg(source), LanguageArg(target), std::to_string(msTimeout)});
  if (r != ErrorNo::Succ) return r;
  const int seconds = static_cast<int>(recordedBytes.size()) / (bytesPerSecond > 0 ? bytesPerSecond : 1);
  Queue([this, fileID, source, target, seconds, src = sttText, dst = translatedText] {
    OnRSTSEvent.Invoke(CompleteCode::TranslateSucc, source, target, src, dst, "translated-" + fileID,
                       seconds);
  });
  return r;
}

ErrorNo StandIn::JoinTeamRoom(const std::string& roomName, int msTimeout) {
  const ErrorNo r = Record("JoinTeamRoom", {roomName, std::to_string(msTimeout)});
  if (r != ErrorNo::Succ) return r;
  if (roomName.empty()) return ErrorNo::ParamNULL;
  // One counter serves all rooms: the first room joined gets id 0, the second 1. Joining a room
  // again keeps its id and queues another success event, while quitting and rejoining draws a new
  // one.
  auto [it, added] = rooms_.try_emplace(roomName, nextMemberId_);
  if (added) ++nextMemberId_;
  const int member = it->second;
  Queue([this, roomName, member] {
    OnJoinRoomCompleteEvent.Invoke(CompleteCode::JoinRoomSucc, roomName, member);
  });
  return r;
}

ErrorNo StandIn::QuitRoom(const std::string& roomName, int msTimeout) {
  const ErrorNo r = Record("QuitRoom", {roomName, std::to_string(msTimeout)});
  if (r != ErrorNo::Succ) return r;
  const auto it = rooms_.find(roomName);
  if (it == rooms_.end()) return ErrorNo::ParamInvalid;
  // The id is read before the erase, which invalidates the iterator. The room is left at once, so
  // a second QuitRoom before the next Poll fails with ParamInvalid.
  const int member = it->second;
  rooms_.erase(it);
  Queue([this, roomName, member] {
    OnQuitRoomCompleteEvent.Invoke(CompleteCode::QuitRoomSucc, roomName, member);
  });
  return r;
}

ErrorNo StandIn::ChangeRole(int role, const std::string& roomName) {
  const ErrorNo r = Record("ChangeRole", {std::to_string(role), roomName});
  if (r != ErrorNo::Succ) return r;
  const int member = MemberIdIn(roomName);
  if (member < 0) return ErrorNo::ParamInvalid;
  Queue([this, roomName, member, role] {
    OnChangeRoleCompleteEvent.Invoke(CompleteCode::RoleChangeSucc, roomName, member, role);
  });
  return r;
}

// The language goes into the log but not into the event, so a test checks it through LastCall.
ErrorNo StandIn::EnableTranslate(const std::string& roomName, bool enable,
                                 Nimbrel::Parlo::SpeechLanguage language) {
  const ErrorNo r = Record("EnableTranslate", {roomName, enable ? "true" : "false", LanguageArg(language)});
  if (r != ErrorNo::Succ) return r;
  if (MemberIdIn(roomName) < 0) return ErrorNo::ParamInvalid;
  Queue([this, roomName, enable] {
    OnEnableTranslateEvent.Invoke(CompleteCode::TranslateSucc, roomName, enable);
  });
  return r;
}

ErrorNo StandIn::ReportPlayer(const std::vector<std::string>& openIDs, int msTimeout) {
  // A copy takes the timeout as its last logged argument, so openIDs keeps just the ids for the
  // empty check and the joined text: "a" and "b" report as "a,b".
  std::vector<std::string> args = openIDs;
  args.push_back(std::to_string(msTimeout));
  const ErrorNo r = Record("ReportPlayer", std::move(args));
  if (r != ErrorNo::Succ) return r;
  if (openIDs.empty()) return ErrorNo::ParamNULL;
  std::string info;
  for (const std::string& id : openIDs) info += (info.empty() ? "" : ",") + id;
  Queue([this, info] { OnReportPlayerEvent.Invoke(CompleteCode::ReportSucc, info); });
  return r;
}

ErrorNo StandIn::CheckDeviceMuteState() {
  const ErrorNo r = Record("CheckDeviceMuteState", {});
  if (r != ErrorNo::Succ) return r;
  const int on = muteSwitchOn ? 1 : 0;
  Queue([this, on] { OnMuteSwitchResult.Invoke(on); });
  return r;
}

// The pairs {3,1} and {5,0} become the list [3,1,5,0] with count 2, followed by one room event per
// member. All of them sit in a single queued closure, so PendingEvents counts them as one. The
// room need not be joined.
void StandIn::MembersTalk(const std::string& roomName, const std::vector<std::pair<int, int>>& members) {
  std::vector<int> flat;
  flat.reserve(members.size() * 2);
  for (const auto& [member, status] : members) {
    flat.push_back(member);
    flat.push_back(status);
  }
  Queue([this, roomName, members, flat] {
    OnMemberVoiceEvent.Invoke(flat, static_cast<int>(members.size()));
    for (const auto& [member, status] : members) OnRoomMemberVoiceEvent.Invoke(roomName, member, status);
  });
}

void StandIn::MemberChanged(const std::string& roomName, int memberID, const std::string& openID,
                            bool joined) {
  const CompleteCode code = joined ? CompleteCode::MemberJoined : CompleteCode::MemberLeft;
  Queue([this, code, roomName, memberID, openID] {
    OnRoomMemberChangedEvent.Invoke(code, roomName, memberID, openID);
  });
}

void StandIn::DropRoom(const std::string& roomName) {
  // Looked up before the erase, so the event still carries the id this player had; for a room not
  // joined it carries -1.
  const int member = MemberIdIn(roomName);
  rooms_.erase(roomName);
  Queue(
      [this, roomName, member] { OnStatusUpdateEvent.Invoke(CompleteCode::RoomOffline, roomName, member); });
}

void StandIn::AudioEvent(Nimbrel::Parlo::EventCode code, const std::string& info) {
  Queue([this, code, info] { OnEventUpdateEvent.Invoke(code, info); });
}

void StandIn::IndexFile(const std::string& fileID, int index) {
  Queue([this, fileID, index] {
    OnSaveRecFileIndexEvent.Invoke(CompleteCode::SaveRecFileIndexSucc, fileID, index);
  });
}

int StandIn::MemberIdIn(const std::string& roomName) const {
  const auto it = rooms_.find(roomName);
  return it == rooms_.end() ? -1 : it->second;
}

}  // namespace Platform::Parlo
