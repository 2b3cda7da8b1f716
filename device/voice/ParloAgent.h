#pragma once
// The game's facade over the voice-chat SDK: a static API the scripts call (identity,
// initialisation, the message key, recordings into files, speech to text, file queries)
// and a component that keeps the SDK alive (polls it each frame, pauses and resumes it
// with the application, finishes a recording when the application quits or the
// component goes). Every call answers the SDK's error code unchanged (0 is success),
// except where a comment says otherwise. Main thread only: the SDK raises its events
// from Poll.
//
// A recording goes to "<path>.temp" and takes its final name only when it stopped with
// content, so an interrupted recording never leaves a file at the final path.

#include <array>
#include <string>

#include "framework/core/ComponentSingleton.h"
#include "platform/parlo/NimbrelVoice.h"

namespace Game {

class ParloAgent : public ComponentSingleton<ParloAgent> {
 public:
  using ErrorNo = Nimbrel::Parlo::ErrorNo;
  static constexpr int kMessageKeyTimeOut = 10000;

  static Nimbrel::Parlo::INimbrelVoiceEngine* Inst();
  static bool EngineGetted() { return nimbrelVoice != nullptr; }

  static ErrorNo SetAppInfo(const std::string& appID, const std::string& appKey, const std::string& userId);
  static ErrorNo Init();
  // The SDK gets 10000 ms whatever `timeOut` is.
  static ErrorNo ApplyMessageKey(int timeOut);
  static ErrorNo StartRecording(const std::string& path, bool autoUpload = false, int uploadTimeOut = 10000);
  // PermissionMicErr when the microphone gave nothing (the empty temp file is removed),
  // and when there is no recording to finish (no file is touched then).
  static ErrorNo StopRecording();
  static ErrorNo SpeechToText(const std::string& fileId, Nimbrel::Parlo::Language language, int timeOut);
  static ErrorNo GetFileParam(const std::string& filePath, int& byteSize, float& secend);

  static bool IsRecording() { return isRecording_; }
  static void SetIsRecording(bool v) { isRecording_ = v; }
  static bool AutoUpload() { return autoUpload; }
  static int AutoUploadTimeOut() { return autoUploadTimeOut; }
  static const std::string& RecordPath() { return recordPath; }

  // Forgets the engine and the recording state (World::Reset does this too).
  static void ResetState();

  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  static inline Nimbrel::Parlo::INimbrelVoiceEngine* nimbrelVoice = nullptr;
  static inline bool autoUpload = false;
  static inline int autoUploadTimeOut = 10000;
  static inline std::string recordPath;
  static inline bool isRecording_ = false;
  static inline std::array<int, 1> fileParamByteCache{0};
  static inline std::array<float, 1> fileParamSecondCache{0};
};

}  // namespace Game
