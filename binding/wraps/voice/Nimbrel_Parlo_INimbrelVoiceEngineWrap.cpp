// The voice-chat SDK's engine object, which the scripts reach through ParloAgent.Inst:
// its calls, its events (obj.OnXxx = obj.OnXxx + handler) and, in its class table, the
// constructors of its twenty handler types.
#include <string>

#include "binding/callbacks/DelegateFactory.h"
#include "binding/callbacks/VoiceCallbacks.h"
#include "binding/glue/Glue.h"

using Nimbrel::Parlo::INimbrelVoiceEngine;

namespace {
// A member registered as a plain Lua function.
template <Lua::FixedName Name, lua_CFunction F>
struct RawFn {
  // Registration hook for one entry of the class's member list, which lets a raw function sit
  // beside the Lua::Fn and Lua::Event entries. T and Cls, the bound class and its script name, are
  // not used in the body: what gets registered depends only on Name and F, so the same pair gives
  // the same entry in whatever class lists it. Keep both parameters even so, because they are part
  // of the form in which a member is registered. Nothing is stored in RawFn itself; it is used
  // purely as a type, and both of its values are fixed at compile time.
  template <class T, Lua::FixedName Cls>
  static void Register(Lua::LuaState& s) {
    // F goes in as it stands, with no argument conversion, overload choice or self check added
    // here. As a lua_CFunction it has to read its own arguments from the Lua stack and return the
    // number of results it pushed. For example, the entry named "RSTSHandler" registers
    // DelegateFactory::Construct for INimbrelVoiceEngine::RSTSHandler under that exact text, so
    // changing the literal changes the name scripts must use, while the C++ type can be renamed
    // without affecting them. Name is a template argument with static storage, so the pointer from
    // c_str() does not dangle after this call returns.
    s.RegFunction(Name.c_str(), F);
  }
};
}  // namespace

// clang-format off
VELMORA_LUA_WRAPPER(Nimbrel_Parlo_INimbrelVoiceEngineWrap,
  Lua::Class<INimbrelVoiceEngine, void, "Nimbrel.Parlo.INimbrelVoiceEngine",
    Lua::Fn<"SetAppInfo", &INimbrelVoiceEngine::SetAppInfo>,
    Lua::Fn<"Init", &INimbrelVoiceEngine::Init>,
    Lua::Fn<"SetMode", +[](INimbrelVoiceEngine& e, int mode) { return e.SetMode(static_cast<Nimbrel::Parlo::Mode>(mode)); }>,
    Lua::Fn<"Poll", &INimbrelVoiceEngine::Poll>,
    Lua::Fn<"Pause", &INimbrelVoiceEngine::Pause>,
    Lua::Fn<"Resume", &INimbrelVoiceEngine::Resume>,
    Lua::Fn<"ApplyMessageKey", &INimbrelVoiceEngine::ApplyMessageKey>,
    Lua::Fn<"StartRecording", &INimbrelVoiceEngine::StartRecording>,
    Lua::Fn<"StopRecording", &INimbrelVoiceEngine::StopRecording>,
    Lua::Fn<"UploadRecordedFile", &INimbrelVoiceEngine::UploadRecordedFile>,
    Lua::Fn<"DownloadRecordedFile", &INimbrelVoiceEngine::DownloadRecordedFile>,
    Lua::Fn<"PlayRecordedFile", &INimbrelVoiceEngine::PlayRecordedFile>,
    Lua::Fn<"SpeechToText", &INimbrelVoiceEngine::SpeechToText>,
    Lua::Fn<"SpeechTranslate", &INimbrelVoiceEngine::SpeechTranslate>,
    Lua::Fn<"SpeechToSpeech", &INimbrelVoiceEngine::SpeechToSpeech>,
    Lua::Fn<"JoinTeamRoom", &INimbrelVoiceEngine::JoinTeamRoom>,
    Lua::Fn<"QuitRoom", &INimbrelVoiceEngine::QuitRoom>,
    Lua::Fn<"ChangeRole", &INimbrelVoiceEngine::ChangeRole>,
    Lua::Fn<"EnableTranslate", &INimbrelVoiceEngine::EnableTranslate>,
    Lua::Fn<"ReportPlayer", &INimbrelVoiceEngine::ReportPlayer>,
    Lua::Fn<"CheckDeviceMuteState", &INimbrelVoiceEngine::CheckDeviceMuteState>,
    Lua::Event<"OnJoinRoomCompleteEvent", &INimbrelVoiceEngine::OnJoinRoomCompleteEvent>,
    Lua::Event<"OnQuitRoomCompleteEvent", &INimbrelVoiceEngine::OnQuitRoomCompleteEvent>,
    Lua::Event<"OnMemberVoiceEvent", &INimbrelVoiceEngine::OnMemberVoiceEvent>,
    Lua::Event<"OnApplyMessageKeyCompleteEvent", &INimbrelVoiceEngine::OnApplyMessageKeyCompleteEvent>,
    Lua::Event<"OnUploadReccordFileCompleteEvent", &INimbrelVoiceEngine::OnUploadReccordFileCompleteEvent>,
    Lua::Event<"OnDownloadRecordFileCompleteEvent", &INimbrelVoiceEngine::OnDownloadRecordFileCompleteEvent>,
    Lua::Event<"OnPlayRecordFilCompleteEvent", &INimbrelVoiceEngine::OnPlayRecordFilCompleteEvent>,
    Lua::Event<"OnSpeechToTextEvent", &INimbrelVoiceEngine::OnSpeechToTextEvent>,
    Lua::Event<"OnStreamSpeechToTextEvent", &INimbrelVoiceEngine::OnStreamSpeechToTextEvent>,
    Lua::Event<"OnStatusUpdateEvent", &INimbrelVoiceEngine::OnStatusUpdateEvent>,
    Lua::Event<"OnChangeRoleCompleteEvent", &INimbrelVoiceEngine::OnChangeRoleCompleteEvent>,
    Lua::Event<"OnRoomMemberVoiceEvent", &INimbrelVoiceEngine::OnRoomMemberVoiceEvent>,
    Lua::Event<"OnEventUpdateEvent", &INimbrelVoiceEngine::OnEventUpdateEvent>,
    Lua::Event<"OnMuteSwitchResult", &INimbrelVoiceEngine::OnMuteSwitchResult>,
    Lua::Event<"OnReportPlayerEvent", &INimbrelVoiceEngine::OnReportPlayerEvent>,
    Lua::Event<"OnSaveRecFileIndexEvent", &INimbrelVoiceEngine::OnSaveRecFileIndexEvent>,
    Lua::Event<"OnRoomMemberChangedEvent", &INimbrelVoiceEngine::OnRoomMemberChangedEvent>,
    Lua::Event<"OnSpeechTranslateEvent", &INimbrelVoiceEngine::OnSpeechTranslateEvent>,
    Lua::Event<"OnRSTSEvent", &INimbrelVoiceEngine::OnRSTSEvent>,
    Lua::Event<"OnEnableTranslateEvent", &INimbrelVoiceEngine::OnEnableTranslateEvent>,
    RawFn<"JoinRoomCompleteEventHandler", &DelegateFactory::Construct<INimbrelVoiceEngine::JoinRoomCompleteEventHandler>>,
    RawFn<"QuitRoomCompleteEventHandler", &DelegateFactory::Construct<INimbrelVoiceEngine::QuitRoomCompleteEventHandler>>,
    RawFn<"MemberVoiceEventHandler", &DelegateFactory::Construct<INimbrelVoiceEngine::MemberVoiceEventHandler>>,
    RawFn<"ApplyMessageKeyCompleteEventHandler", &DelegateFactory::Construct<INimbrelVoiceEngine::ApplyMessageKeyCompleteEventHandler>>,
    RawFn<"UploadReccordFileCompleteEventHandler", &DelegateFactory::Construct<INimbrelVoiceEngine::UploadReccordFileCompleteEventHandler>>,
    RawFn<"DownloadRecordFileCompleteEventHandler", &DelegateFactory::Construct<INimbrelVoiceEngine::DownloadRecordFileCompleteEventHandler>>,
    RawFn<"PlayRecordFilCompleteEventHandler", &DelegateFactory::Construct<INimbrelVoiceEngine::PlayRecordFilCompleteEventHandler>>,
    RawFn<"SpeechToTextEventHandler", &DelegateFactory::Construct<INimbrelVoiceEngine::SpeechToTextEventHandler>>,
    RawFn<"StreamSpeechToTextEventHandler", &DelegateFactory::Construct<INimbrelVoiceEngine::StreamSpeechToTextEventHandler>>,
    RawFn<"StatusUpdateEventHandler", &DelegateFactory::Construct<INimbrelVoiceEngine::StatusUpdateEventHandler>>,
    RawFn<"ChangeRoleCompleteEventHandler", &DelegateFactory::Construct<INimbrelVoiceEngine::ChangeRoleCompleteEventHandler>>,
    RawFn<"RoomMemberVoiceEventHandler", &DelegateFactory::Construct<INimbrelVoiceEngine::RoomMemberVoiceEventHandler>>,
    RawFn<"EventUpdateEventHandler", &DelegateFactory::Construct<INimbrelVoiceEngine::EventUpdateEventHandler>>,
    RawFn<"MuteSwitchResultHandler", &DelegateFactory::Construct<INimbrelVoiceEngine::MuteSwitchResultHandler>>,
    RawFn<"ReportPlayerHandler", &DelegateFactory::Construct<INimbrelVoiceEngine::ReportPlayerHandler>>,
    RawFn<"SaveRecFileIndexEventHandler", &DelegateFactory::Construct<INimbrelVoiceEngine::SaveRecFileIndexEventHandler>>,
    RawFn<"RoomMemberChangedCompleteHandler", &DelegateFactory::Construct<INimbrelVoiceEngine::RoomMemberChangedCompleteHandler>>,
    RawFn<"SpeechTranslateHandler", &DelegateFactory::Construct<INimbrelVoiceEngine::SpeechTranslateHandler>>,
    RawFn<"RSTSHandler", &DelegateFactory::Construct<INimbrelVoiceEngine::RSTSHandler>>,
    RawFn<"EnableTranslateHandler", &DelegateFactory::Construct<INimbrelVoiceEngine::EnableTranslateHandler>>>)
// clang-format on
