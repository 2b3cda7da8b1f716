// The channel SDK facade as the scripts see it: a static library of its operations and
// callback setters, with the constructors of its seven callback types.
#include "binding/callbacks/ChannelLua.h"
#include "binding/callbacks/DelegateFactory.h"
#include "binding/glue/Glue.h"

using Velmora::ChannelAgent;

namespace {
// A member registered as a plain Lua function.
template <Lua::FixedName Name, lua_CFunction F>
struct RawFn {
  template <class T, Lua::FixedName Cls>
  static void Register(Lua::LuaState& s) {
    s.RegFunction(Name.c_str(), F, true);
  }
};
}  // namespace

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
    RawFn<"LoginCallBack", &DelegateFactory::Construct<ChannelAgent::LoginCallBack>>,
    RawFn<"LogoutCallBack", &DelegateFactory::Construct<ChannelAgent::LogoutCallBack>>,
    RawFn<"UserInfoRefreshAction", &DelegateFactory::Construct<ChannelAgent::UserInfoRefreshAction>>,
    RawFn<"DoExitAction", &DelegateFactory::Construct<ChannelAgent::DoExitAction>>,
    RawFn<"MaiCallBack", &DelegateFactory::Construct<ChannelAgent::MaiCallBack>>,
    RawFn<"InitCallBack", &DelegateFactory::Construct<ChannelAgent::InitCallBack>>,
    RawFn<"OnMessageCallBack", &DelegateFactory::Construct<ChannelAgent::OnMessageCallBack>>>)
// clang-format on
