// The voice-chat SDK's engine object, which the scripts reach through ParloAgent.Inst.
#include <string>

#include "binding/glue/Glue.h"
#include "platform/parlo/NimbrelVoice.h"

using Nimbrel::Parlo::INimbrelVoiceEngine;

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
    Lua::Fn<"PlayRecordedFile", &INimbrelVoiceEngine::PlayRecordedFile>,
    Lua::Fn<"SpeechToText", &INimbrelVoiceEngine::SpeechToText>>)
// clang-format on
