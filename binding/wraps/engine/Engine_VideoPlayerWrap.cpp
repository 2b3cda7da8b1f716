// The video player as the scripts see it: preparing and playback, its time, frame and
// clock, its seven events (each takes a plain function or a value of its callback type)
// and the constructors of its four callback types. Cast turns the component
// GameObject.GetComponent returns into the player.
#include "binding/callbacks/DelegateFactory.h"
#include "binding/callbacks/EngineMediaCallbacks.h"
#include "binding/glue/Glue.h"

using Engine::VideoPlayer;

// clang-format off
VELMORA_LUA_WRAPPER(Engine_VideoPlayerWrap,
  Lua::Class<VideoPlayer, Engine::Component, "Engine.VideoPlayer",
    Lua::Fn<"Cast", +[](Engine::Object* o) { return dynamic_cast<VideoPlayer*>(o); }>,
    Lua::Fn<"Prepare", &VideoPlayer::Prepare>,
    Lua::Fn<"Play", &VideoPlayer::Play>,
    Lua::Fn<"Pause", &VideoPlayer::Pause>,
    Lua::Fn<"Stop", &VideoPlayer::Stop>,
    Lua::Var<"isPrepared", &VideoPlayer::IsPrepared>,
    Lua::Var<"isPlaying", &VideoPlayer::IsPlaying>,
    Lua::Var<"isLooping", &VideoPlayer::IsLooping, &VideoPlayer::SetIsLooping>,
    Lua::Var<"playOnAwake", &VideoPlayer::PlayOnAwake, &VideoPlayer::SetPlayOnAwake>,
    Lua::Var<"length", &VideoPlayer::Length>,
    Lua::Var<"frameRate", &VideoPlayer::FrameRate>,
    Lua::Var<"time", &VideoPlayer::Time, &VideoPlayer::SetTime>,
    Lua::Var<"frame", &VideoPlayer::Frame, &VideoPlayer::SetFrame>,
    Lua::Var<"sendFrameReadyEvents", &VideoPlayer::SendFrameReadyEvents, &VideoPlayer::SetSendFrameReadyEvents>,
    Lua::Var<"externalReferenceTime", &VideoPlayer::ExternalReferenceTime, &VideoPlayer::SetExternalReferenceTime>,
    Lua::Event<"prepareCompleted", &VideoPlayer::prepareCompleted>,
    Lua::Event<"started", &VideoPlayer::started>,
    Lua::Event<"loopPointReached", &VideoPlayer::loopPointReached>,
    Lua::Event<"seekCompleted", &VideoPlayer::seekCompleted>,
    Lua::Event<"errorReceived", &VideoPlayer::errorReceived>,
    Lua::Event<"clockResyncOccurred", &VideoPlayer::clockResyncOccurred>,
    Lua::Event<"frameReady", &VideoPlayer::frameReady>,
    Lua::CallbackConstructor<"StateHandler", VideoPlayer::StateHandler>,
    Lua::CallbackConstructor<"ErrorHandler", VideoPlayer::ErrorHandler>,
    Lua::CallbackConstructor<"ClockHandler", VideoPlayer::ClockHandler>,
    Lua::CallbackConstructor<"FrameHandler", VideoPlayer::FrameHandler>>)
// clang-format on
