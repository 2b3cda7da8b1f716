#include "device/channel/ChannelAgent.h"

#include <atomic>
#include <stdexcept>

#include "device/channel/AndroidChannelAgent.h"

namespace Velmora {
namespace {

// The slots, the last message and the pause flag: any thread, published whole. The
// records: main thread only.
struct FacadeState {
  ChannelAgent::Slots slots;
  AtomicSlot<const NullableString> cacheMsg;
  std::atomic<bool> onPause{false};
  std::shared_ptr<UserInfo> userData = std::make_shared<UserInfo>();
  std::shared_ptr<PlatInfo> platData = std::make_shared<PlatInfo>();
};

FacadeState& State() {
  static FacadeState* state = new FacadeState();  // lives for the process: SDK threads may report at exit
  return *state;
}

template <class F>
void StoreCallback(AtomicSlot<const F>& slot, F callback) {
  slot.Store(callback ? std::make_shared<const F>(std::move(callback)) : nullptr);
}

}  // namespace

ChannelAgent::Slots& ChannelAgent::Callbacks() { return State().slots; }

void ChannelAgent::Init() { AndroidChannelAgent::Init(); }
void ChannelAgent::Login() { AndroidChannelAgent::Login(); }
void ChannelAgent::Logout() { AndroidChannelAgent::Logout(); }
NullableString ChannelAgent::GetAgentId() { return AndroidChannelAgent::GetAgentId(); }
void ChannelAgent::Mai(const MaiRequest& request) { AndroidChannelAgent::Mai(request); }
void ChannelAgent::BehaviourTrigger(BehaviourType behaviour) {
  AndroidChannelAgent::BehaviourTrigger(behaviour);
}
void ChannelAgent::BehaviourTriggerParam(BehaviourType behaviour, const NullableStringArray& arg) {
  AndroidChannelAgent::BehaviourTriggerParam(behaviour, arg);
}
void ChannelAgent::FacebookActive(const NullableString& type) { AndroidChannelAgent::FacebookActive(type); }

std::shared_ptr<PlatInfo> ChannelAgent::GetPlatInfo() {
  std::shared_ptr<PlatInfo> data = State().platData;
  AndroidChannelAgent::GetPlatInfo(*data);
  return data;
}

void ChannelAgent::ConnectPlatGM() { AndroidChannelAgent::ConnectPlatGM(); }
void ChannelAgent::IOSMaiVerifyResult(const NullableString&) {}

bool ChannelAgent::IsPaused() { return State().onPause.load(); }

NullableString ChannelAgent::PlatCacheMessage() {
  auto msg = State().cacheMsg.Load();
  return msg ? *msg : NullableString(std::string());
}

void ChannelAgent::CacheMessage(NullableString msg) {
  FacadeState& s = State();
  if (msg == "onPause")
    s.onPause.store(true);
  else if (msg == "onResume")
    s.onPause.store(false);
  s.cacheMsg.Store(std::make_shared<const NullableString>(std::move(msg)));
}

std::shared_ptr<UserInfo> ChannelAgent::UserData() { return State().userData; }

void ChannelAgent::SetUserData(std::shared_ptr<UserInfo> userData) {
  if (!userData) throw std::invalid_argument("ChannelAgent.UserData cannot be set to null");
  State().userData = std::move(userData);
}

std::shared_ptr<PlatInfo> ChannelAgent::PlatData() { return State().platData; }

void ChannelAgent::SetPlatData(std::shared_ptr<PlatInfo> platData) {
  if (!platData) throw std::invalid_argument("ChannelAgent.PlatData cannot be set to null");
  State().platData = std::move(platData);
}

void ChannelAgent::SetLoginCallBack(LoginCallBack cb) {
  StoreCallback(State().slots.loginCallback, std::move(cb));
}
void ChannelAgent::SetLogoutCallBack(LogoutCallBack cb) {
  StoreCallback(State().slots.logoutCallback, std::move(cb));
}
void ChannelAgent::SetUserInfoRefreshAction(UserInfoRefreshAction cb) {
  StoreCallback(State().slots.userInfoRefreshAction, std::move(cb));
}
void ChannelAgent::SetDoExitAction(DoExitAction cb) {
  StoreCallback(State().slots.doExitAction, std::move(cb));
}
void ChannelAgent::SetMaiCallBack(MaiCallBack cb) { StoreCallback(State().slots.maiCallback, std::move(cb)); }
void ChannelAgent::SetInitCallBack(InitCallBack cb) {
  StoreCallback(State().slots.initCallback, std::move(cb));
}
void ChannelAgent::SetOnMessageCallBack(OnMessageCallBack cb) {
  StoreCallback(State().slots.onMessageCallBack, std::move(cb));
}

void ChannelAgent::Reset() {
  FacadeState& s = State();
  SetLoginCallBack(nullptr);
  SetLogoutCallBack(nullptr);
  SetUserInfoRefreshAction(nullptr);
  SetDoExitAction(nullptr);
  SetMaiCallBack(nullptr);
  SetInitCallBack(nullptr);
  SetOnMessageCallBack(nullptr);
  s.cacheMsg.Store(nullptr);
  s.onPause.store(false);
  s.userData = std::make_shared<UserInfo>();
  s.platData = std::make_shared<PlatInfo>();
  AndroidChannelAgent::Reset();
}

}  // namespace Velmora
