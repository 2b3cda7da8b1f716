// The voice-chat SDK's completion codes, as its events report them.
#include "binding/glue/Glue.h"
#include "platform/parlo/NimbrelVoice.h"

using Nimbrel::Parlo::CompleteCode;

// clang-format off
VELMORA_LUA_WRAPPER(Nimbrel_Parlo_CompleteCodeWrap,
  Lua::Enum<CompleteCode, "Nimbrel.Parlo.CompleteCode",
    Lua::EnumValue<"Unknown", CompleteCode::Unknown>,
    Lua::EnumValue<"JoinRoomSucc", CompleteCode::JoinRoomSucc>,
    Lua::EnumValue<"JoinRoomTimeout", CompleteCode::JoinRoomTimeout>,
    Lua::EnumValue<"JoinRoomSvrErr", CompleteCode::JoinRoomSvrErr>,
    Lua::EnumValue<"QuitRoomSucc", CompleteCode::QuitRoomSucc>,
    Lua::EnumValue<"RoomOffline", CompleteCode::RoomOffline>,
    Lua::EnumValue<"RoleChangeSucc", CompleteCode::RoleChangeSucc>,
    Lua::EnumValue<"RoleChangeErr", CompleteCode::RoleChangeErr>,
    Lua::EnumValue<"MemberJoined", CompleteCode::MemberJoined>,
    Lua::EnumValue<"MemberLeft", CompleteCode::MemberLeft>,
    Lua::EnumValue<"ReportSucc", CompleteCode::ReportSucc>,
    Lua::EnumValue<"TranslateSucc", CompleteCode::TranslateSucc>,
    Lua::EnumValue<"TranslateErr", CompleteCode::TranslateErr>,
    Lua::EnumValue<"SaveRecFileIndexSucc", CompleteCode::SaveRecFileIndexSucc>,
    Lua::EnumValue<"MessageKeyAppliedSucc", CompleteCode::MessageKeyAppliedSucc>,
    Lua::EnumValue<"MessageKeyAppliedTimeout", CompleteCode::MessageKeyAppliedTimeout>,
    Lua::EnumValue<"MessageKeyAppliedSvrErr", CompleteCode::MessageKeyAppliedSvrErr>,
    Lua::EnumValue<"MessageKeyAppliedUnknown", CompleteCode::MessageKeyAppliedUnknown>,
    Lua::EnumValue<"UploadRecordDone", CompleteCode::UploadRecordDone>,
    Lua::EnumValue<"UploadRecordError", CompleteCode::UploadRecordError>,
    Lua::EnumValue<"DownloadRecordDone", CompleteCode::DownloadRecordDone>,
    Lua::EnumValue<"DownloadRecordError", CompleteCode::DownloadRecordError>,
    Lua::EnumValue<"PlayRecordDone", CompleteCode::PlayRecordDone>,
    Lua::EnumValue<"STTSucc", CompleteCode::STTSucc>,
    Lua::EnumValue<"STTTimeout", CompleteCode::STTTimeout>,
    Lua::EnumValue<"STTApiErr", CompleteCode::STTApiErr>>)
// clang-format on
