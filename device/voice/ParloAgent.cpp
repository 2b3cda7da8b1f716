/*
 * Keeps one SDK engine pointer and the state of the current recording in statics, shared by
 * scripts and the component. Inst fetches the engine on demand, while polling and pausing skip
 * their work until it has been fetched. StartRecording stores the path and upload settings that
 * StopRecording later uses to put the file in place.
 */
#include "device/voice/ParloAgent.h"

#include <filesystem>
#include <system_error>

#include "engine/core/World.h"

namespace Game {

using Nimbrel::Parlo::Mode;

namespace {

// The function-local static adds the hook a single time however often Inst runs; without it these
// statics would outlive a world reset.
void EnsureResetHook() {
  static const bool added = [] {
    Engine::World::AddResetHook([] { ParloAgent::ResetState(); });
    return true;
  }();
  (void)added;
}

}  // namespace

void ParloAgent::ResetState() {
  nimbrelVoice = nullptr;
  autoUpload = false;
  autoUploadTimeOut = 10000;
  recordPath.clear();
  isRecording_ = false;
  fileParamByteCache = {0};
  fileParamSecondCache = {0};
}

Nimbrel::Parlo::INimbrelVoiceEngine* ParloAgent::Inst() {
  EnsureResetHook();
  if (!nimbrelVoice) nimbrelVoice = Nimbrel::Parlo::NimbrelVoice::GetEngine();
  return nimbrelVoice;
}

ParloAgent::ErrorNo ParloAgent::SetAppInfo(const std::string& appID, const std::string& appKey,
                                           const std::string& userId) {
  return Inst()->SetAppInfo(appID, appKey, userId);
}

ParloAgent::ErrorNo ParloAgent::Init() { return Inst()->Init(); }

ParloAgent::ErrorNo ParloAgent::ApplyMessageKey(int /*timeOut*/) {
  return Inst()->ApplyMessageKey(kMessageKeyTimeOut);
}

// The path, upload settings and recording flag change only after the SDK accepts the start, so a
// refused start leaves the earlier values alone.
ParloAgent::ErrorNo ParloAgent::StartRecording(const std::string& path, bool autoUploadOn,
                                               int uploadTimeOut) {
  ErrorNo r = Inst()->SetMode(Mode::Messages);
  if (r != ErrorNo::Succ) return r;
  const std::filesystem::path file(path);
  std::error_code ec;
  if (file.has_parent_path() && !std::filesystem::exists(file.parent_path(), ec))
    std::filesystem::create_directories(file.parent_path(), ec);
  r = Inst()->StartRecording(path + ".temp");
  if (r != ErrorNo::Succ) return r;
  autoUpload = autoUploadOn;
  autoUploadTimeOut = uploadTimeOut;
  recordPath = path;
  isRecording_ = true;
  return ErrorNo::Succ;
}

// An SDK refusal returns with the recording flag still set, so a later call can try again.
ParloAgent::ErrorNo ParloAgent::StopRecording() {
  const ErrorNo r = Inst()->StopRecording();
  if (r != ErrorNo::Succ) return r;
  isRecording_ = false;
  // Nothing was started: there is no temp file of ours to rename or remove (a bare
  // ".temp" in the working folder belongs to someone else).
  if (recordPath.empty()) return ErrorNo::PermissionMicErr;
  const std::string temp = recordPath + ".temp";
  std::error_code ec;
  if (std::filesystem::exists(temp, ec) && std::filesystem::file_size(temp, ec) > 0 && !ec) {
    // Any older file at the final path makes way first; the upload waits for the rename because it
    // is given the final path.
    std::filesystem::remove(recordPath, ec);
    std::filesystem::rename(temp, recordPath, ec);
    if (autoUpload) Inst()->UploadRecordedFile(recordPath, autoUploadTimeOut);
    return ErrorNo::Succ;
  }
  std::filesystem::remove(temp, ec);
  return ErrorNo::PermissionMicErr;
}

ParloAgent::ErrorNo ParloAgent::SpeechToText(const std::string& fileId, Nimbrel::Parlo::Language language,
                                             int timeOut) {
  const ErrorNo r = Inst()->SetMode(Mode::Translation);
  if (r != ErrorNo::Succ) return r;
  return Inst()->SpeechToText(fileId, language, timeOut);
}

// The outputs are filled from the caches even when the SDK answers an error, so check the result
// before using them.
ParloAgent::ErrorNo ParloAgent::GetFileParam(const std::string& filePath, int& byteSize, float& secend) {
  Inst()->SetMode(Mode::Messages);
  const ErrorNo r = Inst()->GetFileParam(filePath, fileParamByteCache.data(), fileParamSecondCache.data());
  byteSize = fileParamByteCache[0];
  secend = fileParamSecondCache[0];
  return r;
}

void ParloAgent::Update() {
  if (EngineGetted()) nimbrelVoice->Poll();
}

void ParloAgent::OnApplicationPause(bool paused) {
  if (!EngineGetted()) return;
  if (paused)
    nimbrelVoice->Pause();
  else
    nimbrelVoice->Resume();
}

void ParloAgent::OnApplicationQuit() {
  if (isRecording_) StopRecording();
}

// A successful stop clears the flag, so a quit followed by destruction does not stop the same
// recording twice.
void ParloAgent::OnDestroy() {
  ComponentSingleton<ParloAgent>::OnDestroy();
  if (isRecording_) StopRecording();
}

}  // namespace Game
