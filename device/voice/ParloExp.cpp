/*
 * Drives the voice agent from a panel that is rebuilt from the disk and the stored preferences on
 * each GUI call. Buttons start SDK operations and log an immediate refusal; the outcome of an
 * upload or translation arrives later through the event handlers, which the SDK raises from
 * ParloAgent's poll. The upload handler stores the file id under a key made from the file's
 * content, and the presence of that key decides which button a row shows.
 */
#include "device/voice/ParloExp.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "device/voice/ParloAgent.h"
#include "engine/core/ComponentFields.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "framework/core/Util.h"

namespace Game {

namespace fs = std::filesystem;
using Nimbrel::Parlo::CompleteCode;
using Nimbrel::Parlo::ErrorNo;
using Nimbrel::Parlo::ToString;

// The bound fields let a template replace the defaults, including the identity that Start passes
// to the SDK.
void ParloExp::RegisterComponentType() {
  Engine::ComponentRegistry::Register<ParloExp>("Game.ParloExp")
      .Field("appID", &ParloExp::appID)
      .Field("appKey", &ParloExp::appKey)
      .Field("autoUpload", &ParloExp::autoUpload);
}

// The three calls run in this order and the first failure returns before anything is subscribed,
// which leaves Unsubscribe with nothing to do. Subscribing after the key request loses no answer,
// since events come from a later poll.
void ParloExp::Start() {
  if (const ErrorNo r = ParloAgent::SetAppInfo(appID, appKey, "link_Test"); r != ErrorNo::Succ) {
    Engine::Debug::LogError("SetAppInfo====" + ToString(r));
    return;
  }
  if (const ErrorNo r = ParloAgent::Init(); r != ErrorNo::Succ) {
    Engine::Debug::LogError("ParloInitFailed====" + ToString(r));
    return;
  }
  if (const ErrorNo r = ParloAgent::ApplyMessageKey(10000); r != ErrorNo::Succ) {
    Engine::Debug::LogError("ApplyMessageKey====" + ToString(r));
    return;
  }
  engine_ = ParloAgent::Inst();
  engine_->OnApplyMessageKeyCompleteEvent.Add(this, &ParloExp::OnApplyMessageKeyCompleteEventHandler);
  // A lambda cannot be matched again by object and method, so its token is kept for Unsubscribe.
  uploadToken_ = engine_->OnUploadReccordFileCompleteEvent.Add(
      [this](CompleteCode code, const std::string& path, const std::string& id) {
        OnUploadReccordFileCompleteEventHandler(code, path, id);
      });
  sttToken_ = engine_->OnSpeechToTextEvent.Add(
      [this](CompleteCode code, const std::string& id, const std::string& result) {
        OnSpeechToTextEventHandler(code, id, result);
      });
  subscribed_ = true;
}

// Works on the pointer saved in Start, because ParloAgent may have forgotten its own after a
// reset. The flag makes a second call harmless.
void ParloExp::Unsubscribe() {
  if (!subscribed_ || !engine_) return;
  engine_->OnApplyMessageKeyCompleteEvent.Remove(this, &ParloExp::OnApplyMessageKeyCompleteEventHandler);
  engine_->OnUploadReccordFileCompleteEvent.Remove(uploadToken_);
  engine_->OnSpeechToTextEvent.Remove(sttToken_);
  subscribed_ = false;
}

void ParloExp::OnEnable() { Engine::GuiPass::Add(this); }
void ParloExp::OnDisable() { Engine::GuiPass::Remove(this); }
// The SDK outlives the panel: a handler left subscribed would reach a freed panel.
void ParloExp::OnDestroy() {
  Engine::GuiPass::Remove(this);
  Unsubscribe();
}

// Each result is logged, success included; a later failure does not clear messageKeyApplied.
void ParloExp::OnApplyMessageKeyCompleteEventHandler(CompleteCode code) {
  Engine::Debug::LogError("申请MessageKey结果-OnApplyMessageKeyCompleteEventHandler===" + ToString(code));
  if (code == CompleteCode::MessageKeyAppliedSucc) messageKeyApplied = true;
}

void ParloExp::OnUploadReccordFileCompleteEventHandler(CompleteCode code, const std::string& filePath,
                                                       const std::string& fileId) {
  if (code == CompleteCode::UploadRecordDone) {
    // The file is hashed when the upload completes, so it must still be at filePath with the
    // content the list will hash.
    Engine::PlayerPrefs::SetString(prefsKey(filePath), fileId);
    return;
  }
  Engine::Debug::LogError("UploadReccordFileCompleteEventHandler ERROR===" + ToString(code) + "," + filePath);
}

void ParloExp::OnSpeechToTextEventHandler(CompleteCode code, const std::string& fileId,
                                          const std::string& result) {
  if (code == CompleteCode::STTSucc) {
    Engine::Debug::Log("SpeechToText===" + result + "\nFileID=" + fileId);
    return;
  }
  Engine::Debug::LogError("OnSpeechToText ERROR:" + ToString(code) + "," + fileId);
}

// Since the key follows the content, a renamed file keeps its stored id and identical files share
// one.
std::string ParloExp::prefsKey(const std::string& filePath) { return "Parlo_" + Util::FileMd5(filePath); }

std::string ParloExp::RecordDirectory() {
  std::string dir = Engine::Application::PersistentDataPath();
  std::replace(dir.begin(), dir.end(), '\\', '/');
  return dir + "/ParloTest/";
}

std::string ParloExp::NewRecordPath() {
  // The local date and time in its default text form ("12/31/2026 11:05:09 PM").
  const Engine::LocalDateTime now = Engine::WallClock::Now();
  // Hour 0 becomes 12 AM, 12 stays 12 PM and 23 becomes 11 PM.
  const int hour12 = now.hour % 12 == 0 ? 12 : now.hour % 12;
  char text[64];
  std::snprintf(text, sizeof text, "%d/%d/%04d %d:%02d:%02d %s", now.month, now.day, now.year, hour12,
                now.minute, now.second, now.hour < 12 ? "AM" : "PM");
  std::string name = text;
  // Slashes would split the name into folders and Windows forbids colons in file names. The
  // example above ends up as "12_31_2026_11_05_09_PM.dat". Names resolve to whole seconds, so two
  // calls within one second give the same path.
  for (char& c : name)
    if (c == '/' || c == ' ' || c == ':') c = '_';
  return RecordDirectory() + name + ".dat";
}

// A missing folder gives an empty list. A recording in progress ends in ".dat.temp", whose
// extension is ".temp", so it stays out. The order is textual, not chronological: "10_1_2026..."
// sorts before "9_30_2026...".
std::vector<std::string> ParloExp::RecordFiles() {
  std::vector<std::string> files;
  std::error_code ec;
  const fs::path dir(RecordDirectory());
  if (!fs::is_directory(dir, ec)) return files;
  for (const auto& entry : fs::directory_iterator(dir, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".dat") files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

void ParloExp::OnGUI() {
  const int w = Engine::Screen::Width();
  const int h = Engine::Screen::Height();
  // The button side is a quarter of the screen height: at 1920x1080 it is 270, so the record
  // button starts at x 1650 and the toggle sits below it at y 270.
  const int s = h / 4;
  const auto f = [](int v) { return static_cast<float>(v); };

  const Engine::Rect recordRect(f(w - s), 0, f(s), f(s));
  if (!ParloAgent::IsRecording()) {
    if (Engine::GUI::Button(recordRect, "录制")) {
      const std::string path = NewRecordPath();
      const ErrorNo r = ParloAgent::StartRecording(path, autoUpload, 10000);
      if (r != ErrorNo::Succ)
        Engine::Debug::LogError("StartRecordingERROR===" + ToString(r) + ",path===" + path);
    }
  } else if (Engine::GUI::Button(recordRect, "停止录制")) {
    const ErrorNo r = ParloAgent::StopRecording();
    if (r != ErrorNo::Succ) Engine::Debug::LogError("StopRecordingERROR===" + ToString(r));
  }
  // A change applies from the next recording, because ParloAgent copied the flag when the current
  // one started.
  autoUpload = Engine::GUI::Toggle(Engine::Rect(f(w - s), f(s), f(s), f(s)), autoUpload, "自动上传");

  const std::vector<std::string> files = RecordFiles();
  const Engine::Rect view(f(w / 2), f(h / 2), f(w / 2), f(h / 2));
  const Engine::Rect content(0, 0, f(w / 2 - 10), f(30 * static_cast<int>(files.size())));
  Engine::GUI::skin().label.fontSize = 21;
  recordFileListScrollPos = Engine::GUI::BeginScrollView(view, recordFileListScrollPos, content);
  // The loop walks a list taken before it, so Delete cannot disturb it; the removed row disappears
  // on the next call.
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string& path = files[i];
    const Engine::Rect row(content.x, content.y + 30.0f * static_cast<float>(i), content.width, 30);
    // Turns fractions of the row width into a rectangle: in a row 950 wide, 0.7 to 0.8 starts 665
    // in and is 95 wide.
    const auto part = [&row](float a, float b) {
      return Engine::Rect(row.x + row.width * a, row.y, row.width * (b - a), row.height);
    };
    Engine::GUI::Label(row, fs::path(path).stem().string());
    if (Engine::GUI::Button(part(0.7f, 0.8f), "Play")) {
      const ErrorNo r = ParloAgent::Inst()->PlayRecordedFile(path);
      if (r != ErrorNo::Succ)
        Engine::Debug::LogError("PlayRecordedFile ERROR=" + ToString(r) + ",path=" + path);
    }
    // Looked up anew on each call, so Upload turns into Translate without further signalling once
    // the handler has stored the id. The lookup precedes Delete because hashing needs the file.
    const std::string key = prefsKey(path);
    if (!Engine::PlayerPrefs::HasKey(key)) {
      if (Engine::GUI::Button(part(0.8f, 0.9f), "Upload")) {
        const ErrorNo r = ParloAgent::Inst()->UploadRecordedFile(path, 10000);
        if (r != ErrorNo::Succ)
          Engine::Debug::LogError("UploadRecordedFile ERROR=" + ToString(r) + ",path=" + path);
      }
    } else if (Engine::GUI::Button(part(0.8f, 0.9f), "Translate")) {
      const ErrorNo r = ParloAgent::SpeechToText(Engine::PlayerPrefs::GetString(key),
                                                 Nimbrel::Parlo::Language::China, 10000);
      if (r != ErrorNo::Succ) Engine::Debug::LogError("SpeechToText ERROR=" + ToString(r) + ",path=" + path);
    }
    if (Engine::GUI::Button(part(0.9f, 1.0f), "Delete")) {
      std::error_code ec;
      fs::remove(path, ec);
    }
  }
  Engine::GUI::EndScrollView();
}

}  // namespace Game
