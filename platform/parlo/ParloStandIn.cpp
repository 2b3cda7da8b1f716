#include "platform/parlo/ParloStandIn.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

namespace Nimbrel::Parlo {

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

INimbrelVoiceEngine* NimbrelVoice::GetEngine() {
  Platform::Parlo::StandIn& s = Platform::Parlo::StandIn::Get();
  ++s.getEngineCount_;
  return &s;
}

}  // namespace Nimbrel::Parlo

namespace Platform::Parlo {

using Nimbrel::Parlo::Language;
using Nimbrel::Parlo::Mode;

StandIn& StandIn::Get() {
  static StandIn instance;
  return instance;
}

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
}

void StandIn::SetResult(const std::string& method, ErrorNo code) { results_[method] = code; }

void StandIn::Queue(std::function<void()> event) { pending_.push_back(std::move(event)); }

std::vector<std::string> StandIn::CallNames() const {
  std::vector<std::string> names;
  names.reserve(calls_.size());
  for (const Call& c : calls_) names.push_back(c.method);
  return names;
}

const Call* StandIn::LastCall(const std::string& method) const {
  for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
    if (it->method == method) return &*it;
  return nullptr;
}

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

ErrorNo StandIn::SetMode(Mode mode) {
  const ErrorNo r = Record("SetMode", {std::to_string(static_cast<int>(mode))});
  if (r == ErrorNo::Succ) mode_ = mode;
  return r;
}

ErrorNo StandIn::Poll() {
  const ErrorNo r = Record("Poll", {});
  if (r != ErrorNo::Succ) return r;
  // Only what was queued before this poll: a handler that starts another call sees its
  // event in the next frame, as the SDK reports it.
  std::deque<std::function<void()>> due;
  due.swap(pending_);
  for (std::function<void()>& ev : due) ev();
  return r;
}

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
    const CompleteCode code = messageKeyCode;
    Queue([this, code] { OnApplyMessageKeyCompleteEvent.Invoke(code); });
  }
  return r;
}

ErrorNo StandIn::StartRecording(const std::string& filePath) {
  ErrorNo r = Record("StartRecording", {filePath});
  if (r != ErrorNo::Succ) return r;
  std::ofstream out(filePath, std::ios::binary | std::ios::trunc);
  if (!out) return ErrorNo::PathAccessErr;
  recordingPath_ = filePath;
  return r;
}

ErrorNo StandIn::StopRecording() {
  const ErrorNo r = Record("StopRecording", {});
  if (r != ErrorNo::Succ) return r;
  // A result a test scripted stands even when nothing records.
  if (recordingPath_.empty()) return results_.contains("StopRecording") ? r : ErrorNo::NotRecording;
  {
    std::ofstream out(recordingPath_, std::ios::binary | std::ios::app);
    out.write(recordedBytes.data(), static_cast<std::streamsize>(recordedBytes.size()));
  }
  recordingPath_.clear();
  return r;
}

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

}  // namespace Platform::Parlo
