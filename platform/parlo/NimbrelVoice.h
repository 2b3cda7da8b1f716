#pragma once
// The voice-chat SDK as the game sees it through the maker's wrapper: one engine object,
// obtained from NimbrelVoice::GetEngine, whose calls answer with an error code (0 is
// success) and whose completion events are raised only from inside Poll, on the thread
// that polls (the main thread). The handler types are the wrapper's delegate types, each
// a callback type of its own, so the scripts can make callbacks of them; each event is a
// list of handlers of one such type.
//
// Recorded messages: SetMode(Messages), then StartRecording / StopRecording,
// UploadRecordedFile, DownloadRecordedFile, PlayRecordedFile. Speech: SetMode(Translation),
// then SpeechToText, SpeechTranslate (text and a translated voice file) and
// SpeechToSpeech; a recording made in Translation mode is transcribed as it streams and
// reported when it stops. Rooms: JoinTeamRoom, QuitRoom, ChangeRole, EnableTranslate;
// while in a room the SDK reports who talks, members who come and go, and the room's
// status. ReportPlayer and CheckDeviceMuteState answer through their events too.
// Main thread only.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/DelegateEvent.h"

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
  JoinRoomSucc = 1,
  JoinRoomTimeout = 2,
  JoinRoomSvrErr = 3,
  QuitRoomSucc = 6,
  RoomOffline = 7,
  RoleChangeSucc = 8,
  RoleChangeErr = 9,
  MemberJoined = 10,
  MemberLeft = 11,
  ReportSucc = 12,
  TranslateSucc = 13,
  TranslateErr = 14,
  SaveRecFileIndexSucc = 15,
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
  using JoinRoomCompleteEventHandler =
      Engine::Delegate<"Nimbrel.Parlo.INimbrelVoiceEngine.JoinRoomCompleteEventHandler",
                       void(CompleteCode code, std::string roomName, int memberID)>;
  using QuitRoomCompleteEventHandler =
      Engine::Delegate<"Nimbrel.Parlo.INimbrelVoiceEngine.QuitRoomCompleteEventHandler",
                       void(CompleteCode code, std::string roomName, int memberID)>;
  using MemberVoiceEventHandler =
      Engine::Delegate<"Nimbrel.Parlo.INimbrelVoiceEngine.MemberVoiceEventHandler",
                       void(std::vector<int> members, int count)>;
  using ApplyMessageKeyCompleteEventHandler =
      Engine::Delegate<"Nimbrel.Parlo.INimbrelVoiceEngine.ApplyMessageKeyCompleteEventHandler",
                       void(CompleteCode code)>;
  using UploadReccordFileCompleteEventHandler =
      Engine::Delegate<"Nimbrel.Parlo.INimbrelVoiceEngine.UploadReccordFileCompleteEventHandler",
                       void(CompleteCode code, std::string filepath, std::string fileid)>;
  using DownloadRecordFileCompleteEventHandler =
      Engine::Delegate<"Nimbrel.Parlo.INimbrelVoiceEngine.DownloadRecordFileCompleteEventHandler",
                       void(CompleteCode code, std::string filepath, std::string fileid)>;
  using PlayRecordFilCompleteEventHandler =
      Engine::Delegate<"Nimbrel.Parlo.INimbrelVoiceEngine.PlayRecordFilCompleteEventHandler",
                       void(CompleteCode code, std::string filepath)>;
  using SpeechToTextEventHandler =
      Engine::Delegate<"Nimbrel.Parlo.INimbrelVoiceEngine.SpeechToTextEventHandler",
                       void(CompleteCode code, std::string fileID, std::string result)>;
  using StreamSpeechToTextEventHandler =
      Engine::Delegate<"Nimbrel.Parlo.INimbrelVoiceEngine.StreamSpeechToTextEventHandler",
                       void(CompleteCode code, int error, std::string result, std::string voicePath)>;
  using StatusUpdateEventHandler =
      Engine::Delegate<"Nimbrel.Parlo.INimbrelVoiceEngine.StatusUpdateEventHandler",
                       void(CompleteCode code, std::string roomName, int memberID)>;
  using ChangeRoleCompleteEventHandler =
      Engine::Delegate<"Nimbrel.Parlo.INimbrelVoiceEngine.ChangeRoleCompleteEventHandler",
                       void(CompleteCode code, std::string roomName, int memberID, int role)>;
  using RoomMemberVoiceEventHandler =
      Engine::Delegate<"Nimbrel.Parlo.INimbrelVoiceEngine.RoomMemberVoiceEventHandler",
                       void(std::string roomName, int member, int status)>;
  using EventUpdateEventHandler =
      Engine::Delegate<"Nimbrel.Parlo.INimbrelVoiceEngine.EventUpdateEventHandler",
                       void(EventCode code, std::string info)>;
  using MuteSwitchResultHandler =
      Engine::Delegate<"Nimbrel.Parlo.INimbrelVoiceEngine.MuteSwitchResultHandler", void(int result)>;
  using ReportPlayerHandler = Engine::Delegate<"Nimbrel.Parlo.INimbrelVoiceEngine.ReportPlayerHandler",
                                               void(CompleteCode nCode, std::string strInfo)>;
  using SaveRecFileIndexEventHandler =
      Engine::Delegate<"Nimbrel.Parlo.INimbrelVoiceEngine.SaveRecFileIndexEventHandler",
                       void(CompleteCode code, std::string fileid, int fileindex)>;
  using RoomMemberChangedCompleteHandler =
      Engine::Delegate<"Nimbrel.Parlo.INimbrelVoiceEngine.RoomMemberChangedCompleteHandler",
                       void(CompleteCode code, std::string roomName, int memid, std::string openID)>;
  using SpeechTranslateHandler =
      Engine::Delegate<"Nimbrel.Parlo.INimbrelVoiceEngine.SpeechTranslateHandler",
                       void(CompleteCode nCode, std::string srcText, std::string targetText,
                            std::string targetFileID, int srcFileDuration)>;
  using RSTSHandler =
      Engine::Delegate<"Nimbrel.Parlo.INimbrelVoiceEngine.RSTSHandler",
                       void(CompleteCode nCode, SpeechLanguage srcLang, SpeechLanguage targetLang,
                            std::string srcText, std::string targetText, std::string targetFileID,
                            int srcFileDuration)>;
  using EnableTranslateHandler = Engine::Delegate<"Nimbrel.Parlo.INimbrelVoiceEngine.EnableTranslateHandler",
                                                  void(CompleteCode code, std::string roomName, bool enable)>;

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
  virtual ErrorNo DownloadRecordedFile(const std::string& fileID, const std::string& filePath,
                                       int msTimeout) = 0;
  // Translates a recorded message: its text, the text in `target` and a voice file of it.
  virtual ErrorNo SpeechTranslate(const std::string& fileID, SpeechLanguage source, SpeechLanguage target,
                                  int msTimeout) = 0;
  virtual ErrorNo SpeechToSpeech(const std::string& fileID, SpeechLanguage source, SpeechLanguage target,
                                 int msTimeout) = 0;
  virtual ErrorNo JoinTeamRoom(const std::string& roomName, int msTimeout) = 0;
  virtual ErrorNo QuitRoom(const std::string& roomName, int msTimeout) = 0;
  virtual ErrorNo ChangeRole(int role, const std::string& roomName) = 0;
  // Turns live translation of a room's talk on or off.
  virtual ErrorNo EnableTranslate(const std::string& roomName, bool enable, SpeechLanguage language) = 0;
  virtual ErrorNo ReportPlayer(const std::vector<std::string>& openIDs, int msTimeout) = 0;
  // Asks whether the device's mute switch is on (answered by OnMuteSwitchResult: 1 on, 0 off).
  virtual ErrorNo CheckDeviceMuteState() = 0;

  Engine::Event<JoinRoomCompleteEventHandler> OnJoinRoomCompleteEvent;
  Engine::Event<QuitRoomCompleteEventHandler> OnQuitRoomCompleteEvent;
  Engine::Event<MemberVoiceEventHandler> OnMemberVoiceEvent;
  Engine::Event<ApplyMessageKeyCompleteEventHandler> OnApplyMessageKeyCompleteEvent;
  Engine::Event<UploadReccordFileCompleteEventHandler> OnUploadReccordFileCompleteEvent;
  Engine::Event<DownloadRecordFileCompleteEventHandler> OnDownloadRecordFileCompleteEvent;
  Engine::Event<PlayRecordFilCompleteEventHandler> OnPlayRecordFilCompleteEvent;
  Engine::Event<SpeechToTextEventHandler> OnSpeechToTextEvent;
  Engine::Event<StreamSpeechToTextEventHandler> OnStreamSpeechToTextEvent;
  Engine::Event<StatusUpdateEventHandler> OnStatusUpdateEvent;
  Engine::Event<ChangeRoleCompleteEventHandler> OnChangeRoleCompleteEvent;
  Engine::Event<RoomMemberVoiceEventHandler> OnRoomMemberVoiceEvent;
  Engine::Event<EventUpdateEventHandler> OnEventUpdateEvent;
  Engine::Event<MuteSwitchResultHandler> OnMuteSwitchResult;
  Engine::Event<ReportPlayerHandler> OnReportPlayerEvent;
  Engine::Event<SaveRecFileIndexEventHandler> OnSaveRecFileIndexEvent;
  Engine::Event<RoomMemberChangedCompleteHandler> OnRoomMemberChangedEvent;
  Engine::Event<SpeechTranslateHandler> OnSpeechTranslateEvent;
  Engine::Event<RSTSHandler> OnRSTSEvent;
  Engine::Event<EnableTranslateHandler> OnEnableTranslateEvent;
};

class NimbrelVoice {
 public:
  // The process's one engine (never null).
  static INimbrelVoiceEngine* GetEngine();
};

}  // namespace Nimbrel::Parlo
