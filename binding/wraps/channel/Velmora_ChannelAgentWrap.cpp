// The channel SDK facade as the scripts see it: a static library of its operations and
// callback setters, with the constructors of its seven callback types.
#include "binding/callbacks/ChannelLua.h"
#include "binding/callbacks/DelegateFactory.h"
#include "binding/glue/Glue.h"

using Velmora::ChannelAgent;

// clang-format off
VELMORA_LUA_WRAPPER(Velmora_ChannelAgentWrap,
  Lua::StaticLib<"Velmora.ChannelAgent",
    Lua::Fn<"IsPaused", &ChannelAgent::IsPaused>,
    Lua::Fn<"PlatCacheMessage", &ChannelAgent::PlatCacheMessage>,
    Lua::Fn<"Init", &ChannelAgent::Init>,
    Lua::Fn<"Login", &ChannelAgent::Login>,
    Lua::Fn<"GetAgentId", &ChannelAgent::GetAgentId>,
    Lua::Fn<"Logout", &ChannelAgent::Logout>,
    Lua::Fn<"Mai", &ChannelAgent::Mai>,
    Lua::Fn<"BehaviourTrigger", &ChannelAgent::BehaviourTrigger>,
    Lua::Fn<"BehaviourTriggerParam", &ChannelAgent::BehaviourTriggerParam>,
    Lua::Fn<"FacebookActive", &ChannelAgent::FacebookActive>,
    Lua::Fn<"GetPlatInfo", &ChannelAgent::GetPlatInfo>,
    Lua::Fn<"ConnectPlatGM", &ChannelAgent::ConnectPlatGM>,
    Lua::Fn<"IOSMaiVerifyResult", &ChannelAgent::IOSMaiVerifyResult>,
    Lua::Fn<"SetLoginCallBack", &ChannelAgent::SetLoginCallBack>,
    Lua::Fn<"SetLogoutCallBack", &ChannelAgent::SetLogoutCallBack>,
    Lua::Fn<"SetUserInfoRefreshAction", &ChannelAgent::SetUserInfoRefreshAction>,
    Lua::Fn<"SetDoExitAction", &ChannelAgent::SetDoExitAction>,
    Lua::Fn<"SetMaiCallBack", &ChannelAgent::SetMaiCallBack>,
    Lua::Fn<"SetInitCallBack", &ChannelAgent::SetInitCallBack>,
    Lua::Fn<"SetOnMessageCallBack", &ChannelAgent::SetOnMessageCallBack>,
    Lua::CallbackConstructor<"LoginCallBack", ChannelAgent::LoginCallBack>,
    Lua::CallbackConstructor<"LogoutCallBack", ChannelAgent::LogoutCallBack>,
    Lua::CallbackConstructor<"UserInfoRefreshAction", ChannelAgent::UserInfoRefreshAction>,
    Lua::CallbackConstructor<"DoExitAction", ChannelAgent::DoExitAction>,
    Lua::CallbackConstructor<"MaiCallBack", ChannelAgent::MaiCallBack>,
    Lua::CallbackConstructor<"InitCallBack", ChannelAgent::InitCallBack>,
    Lua::CallbackConstructor<"OnMessageCallBack", ChannelAgent::OnMessageCallBack>>)
// clang-format on
