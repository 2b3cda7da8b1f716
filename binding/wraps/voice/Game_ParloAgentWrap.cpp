// The voice-chat agent as the scripts see it: static calls answering the SDK's error
// code; "GetFileParam" takes the path and two placeholders and answers the code, the
// byte size and the seconds. IsRecording is read-only here.
#include <string>

#include "binding/glue/Glue.h"
#include "binding/wraps/ComponentSingletonClass.h"
#include "device/voice/ParloAgent.h"

using Game::ParloAgent;
using ParloSingleton = Game::ComponentSingleton<ParloAgent>;
using Nimbrel::Parlo::ErrorNo;

// clang-format off
VELMORA_LUA_WRAPPER(Game_ParloAgentWrap,
  Lua::Class<ParloAgent, ParloSingleton, "Game.ParloAgent",
    Lua::Fn<"Init", &ParloAgent::Init>,
    Lua::Fn<"ApplyMessageKey", &ParloAgent::ApplyMessageKey>,
    Lua::Fn<"SetAppInfo", &ParloAgent::SetAppInfo>,
    Lua::Fn<"StartRecording",
            +[](std::string path) { return ParloAgent::StartRecording(path, false, 10000); },
            +[](std::string path, bool autoUpload) { return ParloAgent::StartRecording(path, autoUpload, 10000); },
            +[](std::string path, bool autoUpload, int uploadTimeOut) {
              return ParloAgent::StartRecording(path, autoUpload, uploadTimeOut);
            }>,
    Lua::Fn<"StopRecording", &ParloAgent::StopRecording>,
    Lua::Fn<"SpeechToText", &ParloAgent::SpeechToText>,
    Lua::Fn<"GetFileParam", &ParloAgent::GetFileParam>,
    Lua::Var<"IsRecording", &ParloAgent::IsRecording>,
    Lua::Var<"Inst", &ParloAgent::Inst>,
    Lua::Var<"EngineGetted", &ParloAgent::EngineGetted>>)
// clang-format on
