#pragma once
// The voice-chat SDK as the game sees it through the maker's wrapper: one engine object,
// obtained from NimbrelVoice::GetEngine, whose calls answer with an error code (0 is
// success) and whose completion events are raised only from inside Poll, on the thread
// that polls (the main thread). The handler types are the wrapper's delegate types, so
// the scripts can make callbacks of them; each event is a list of such handlers.
// Main thread only.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Action.h"

namespace Nimbrel::Parlo {

enum class ErrorNo : int {
  Succ = 0,
  InitErr = 1,
  ModeStateErr = 2,
  ParamNULL = 3,
  ParamInvalid = 4,
  OpenFileErr = 5,
  NeedSetAppInfo = 6,
  NeedMessageKey = 7,
  StartRecordErr = 12290,
  PermissionMicErr = 12291,
  RecordingErr = 12292,
  PathAccessErr = 12293,
  NotRecording = 12294,
  UploadErr = 12295,
  PlayErr = 12296,
  STTErr = 16384,
  InternalErr = 65536,
};

enum class Mode : int { Unknown = 0, Messages = 1, Translation = 2, RealTime = 3 };

enum class Language : int { China = 0, Korean = 1, English = 2, Japanese = 3 };

// Languages of the speech translation calls.
enum class SpeechLanguage : int { zh = 0, en = 1, ja = 2, ko = 3 };

enum class CompleteCode : int {
  Unknown = 0,
  MessageKeyAppliedSucc = 12289,
  MessageKeyAppliedTimeout = 12290,
  MessageKeyAppliedSvrErr = 12291,
  MessageKeyAppliedUnknown = 12292,
  UploadRecordDone = 12293,
  UploadRecordError = 12294,
  DownloadRecordDone = 12295,
  DownloadRecordError = 12296,
  PlayRecordDone = 12297,
  STTSucc = 16385,
  STTTimeout = 16386,
  STTApiErr = 16387,
};

enum class EventCode : int { Unknown = 0, AudioInterrupt = 1, AudioRecoverd = 2 };

// The codes' names as the wrapper's enumerations print them ("Succ", "PermissionMicErr");
// a value with no name prints as its number.
std::string ToString(ErrorNo code);
std::string ToString(CompleteCode code);

class INimbrelVoiceEngine {
 public:
  using JoinRoomCompleteEventHandler = std::function<void(CompleteCode, std::string, int)>;
  using QuitRoomCompleteEventHandler = std::function<void(CompleteCode, std::string, int)>;
  using MemberVoiceEventHandler = std::function<void(std::vector<int>, int)>;
  using ApplyMessageKeyCompleteEventHandler = std::function<void(CompleteCode)>;
  using UploadReccordFileCompleteEventHandler = std::function<void(CompleteCode, std::string, std::string)>;
  using DownloadRecordFileCompleteEventHandler = std::function<void(CompleteCode, std::string, std::string)>;
  using PlayRecordFilCompleteEventHandler = std::function<void(CompleteCode, std::string)>;
  using SpeechToTextEventHandler = std::function<void(CompleteCode, std::string, std::string)>;
  using StreamSpeechToTextEventHandler = std::function<void(CompleteCode, int, std::string, std::string)>;
  using StatusUpdateEventHandler = std::function<void(CompleteCode, std::string, int)>;
  using ChangeRoleCompleteEventHandler = std::function<void(CompleteCode, std::string, int, int)>;
  using RoomMemberVoiceEventHandler = std::function<void(std::string, int, int)>;
  using EventUpdateEventHandler = std::function<void(EventCode, std::string)>;
  using MuteSwitchResultHandler = std::function<void(int)>;
  using ReportPlayerHandler = std::function<void(CompleteCode, std::string)>;
  using SaveRecFileIndexEventHandler = std::function<void(CompleteCode, std::string, int)>;
  using RoomMemberChangedCompleteHandler = std::function<void(CompleteCode, std::string, int, std::string)>;
  using SpeechTranslateHandler =
      std::function<void(CompleteCode, std::string, std::string, std::string, int)>;
  using RSTSHandler = std::function<void(CompleteCode, SpeechLanguage, SpeechLanguage, std::string,
                                         std::string, std::string, int)>;
  using EnableTranslateHandler = std::function<void(CompleteCode, std::string, bool)>;

  virtual ~INimbrelVoiceEngine() = default;

  virtual ErrorNo SetAppInfo(const std::string& appID, const std::string& appKey,
                             const std::string& openID) = 0;
  virtual ErrorNo Init() = 0;
  virtual ErrorNo SetMode(Mode mode) = 0;
  // Raises the events of the calls that completed since the last poll.
  virtual ErrorNo Poll() = 0;
  virtual ErrorNo Pause() = 0;
  virtual ErrorNo Resume() = 0;
  virtual ErrorNo ApplyMessageKey(int msTimeout) = 0;
  virtual ErrorNo StartRecording(const std::string& filePath) = 0;
  virtual ErrorNo StopRecording() = 0;
  virtual ErrorNo UploadRecordedFile(const std::string& filePath, int msTimeout) = 0;
  virtual ErrorNo PlayRecordedFile(const std::string& filePath) = 0;
  virtual ErrorNo SpeechToText(const std::string& fileID, Language language, int msTimeout) = 0;
  // Writes the file's size in bytes into bytes[0] and its length in seconds into seconds[0].
  virtual ErrorNo GetFileParam(const std::string& filePath, int* bytes, float* seconds) = 0;

  Engine::Action<CompleteCode, std::string, int> OnJoinRoomCompleteEvent;
  Engine::Action<CompleteCode, std::string, int> OnQuitRoomCompleteEvent;
  Engine::Action<std::vector<int>, int> OnMemberVoiceEvent;
  Engine::Action<CompleteCode> OnApplyMessageKeyCompleteEvent;
  Engine::Action<CompleteCode, std::string, std::string> OnUploadReccordFileCompleteEvent;
  Engine::Action<CompleteCode, std::string, std::string> OnDownloadRecordFileCompleteEvent;
  Engine::Action<CompleteCode, std::string> OnPlayRecordFilCompleteEvent;
  Engine::Action<CompleteCode, std::string, std::string> OnSpeechToTextEvent;
  Engine::Action<CompleteCode, int, std::string, std::string> OnStreamSpeechToTextEvent;
  Engine::Action<EventCode, std::string> OnEventUpdateEvent;
};

class NimbrelVoice {
 public:
  // The process's one engine (never null).
  static INimbrelVoiceEngine* GetEngine();
};

}  // namespace Nimbrel::Parlo
