// The voice-chat SDK's error codes (0 is success).
#include "binding/glue/Glue.h"
#include "platform/parlo/NimbrelVoice.h"

using Nimbrel::Parlo::ErrorNo;

// clang-format off
VELMORA_LUA_WRAPPER(Nimbrel_Parlo_ErrorNoWrap,
  Lua::Enum<ErrorNo, "Nimbrel.Parlo.ErrorNo",
    Lua::EnumValue<"Succ", ErrorNo::Succ>,
    Lua::EnumValue<"InitErr", ErrorNo::InitErr>,
    Lua::EnumValue<"ModeStateErr", ErrorNo::ModeStateErr>,
    Lua::EnumValue<"ParamNULL", ErrorNo::ParamNULL>,
    Lua::EnumValue<"ParamInvalid", ErrorNo::ParamInvalid>,
    Lua::EnumValue<"OpenFileErr", ErrorNo::OpenFileErr>,
    Lua::EnumValue<"NeedSetAppInfo", ErrorNo::NeedSetAppInfo>,
    Lua::EnumValue<"NeedMessageKey", ErrorNo::NeedMessageKey>,
    Lua::EnumValue<"StartRecordErr", ErrorNo::StartRecordErr>,
    Lua::EnumValue<"PermissionMicErr", ErrorNo::PermissionMicErr>,
    Lua::EnumValue<"RecordingErr", ErrorNo::RecordingErr>,
    Lua::EnumValue<"PathAccessErr", ErrorNo::PathAccessErr>,
    Lua::EnumValue<"NotRecording", ErrorNo::NotRecording>,
    Lua::EnumValue<"UploadErr", ErrorNo::UploadErr>,
    Lua::EnumValue<"PlayErr", ErrorNo::PlayErr>,
    Lua::EnumValue<"STTErr", ErrorNo::STTErr>,
    Lua::EnumValue<"InternalErr", ErrorNo::InternalErr>>)
// clang-format on
