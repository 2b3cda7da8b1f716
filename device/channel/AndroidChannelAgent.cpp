#include "device/channel/AndroidChannelAgent.h"

#include <stdexcept>

#include "device/channel/ChannelAgent.h"
#include "device/channel/ToMainThread.h"
#include "engine/core/Debug.h"

namespace Velmora {
namespace {

using Platform::Java::Args;
using Platform::Java::Object;
using Platform::Java::StringArray;
using Platform::Java::Type;
using Listener = AndroidChannelAgent::ChannelAgentEventListener;

// `activity` and `javaListener`: main thread only. `loginData` and `initResult`: written
// on the SDK's threads, read by the deliveries on the main thread, through AtomicSlot.
struct AgentState {
  Object activity;
  std::unique_ptr<Listener> javaListener;
  AtomicSlot<LoginData> loginData;
  AtomicSlot<const NullableString> initResult;
};

AgentState& State() {
  static AgentState* state = new AgentState();  // lives for the process: SDK threads may report at exit
  return *state;
}

ChannelAgent::Slots& Slots() { return ChannelAgent::Callbacks(); }

std::string ArrayText(const NullableStringArray& a) {
  if (!a) return "null";
  std::string out = "[";
  for (std::size_t i = 0; i < a->size(); ++i) out += (i ? ", " : "") + (*a)[i];
  return out + "]";
}

// The custom login map: every key the SDK's map holds, by the key's name. A report
// without a map has no custom keys.
std::map<LoginKey, std::string> SetCustomArray(const Object& map) {
  std::map<LoginKey, std::string> custom;
  if (map.IsNull()) return custom;
  for (int k = 0; k < static_cast<int>(LoginKey::count); ++k) {
    const auto key = static_cast<LoginKey>(k);
    const char* name = LoginKeyName(key);
    if (map.Call<bool>("containsKey", name)) custom[key] = map.Call<NullableString>("get", name).value_or("");
  }
  return custom;
}

// Hands the record's fields to the SDK object through its setters "Set<field name>", in
// the list's order or in the order a Pick names.
template <class R>
auto JavaSetter(const Object& java, const R& record) {
  return [&java, &record](auto f) { java.Call("Set" + std::string(f.name), decltype(f)::Read(record)); };
}

// A delivery reads its slot when it runs: a callback cleared since the report arrived
// gets nothing.
template <class F, class... A>
void Deliver(AtomicSlot<const F>& slot, A&&... args) {
  if (auto cb = slot.Load()) (*cb)(std::forward<A>(args)...);
}

void OnInit(const Args& a) {
  if (!Slots().initCallback.IsSet()) return;
  State().initResult.Store(std::make_shared<const NullableString>(a.String(0)));
  ToMainThread::PostTask([] {
    auto result = State().initResult.Load();
    Deliver(Slots().initCallback, result ? *result : NullableString());
  });
}

void OnLogin(const Args& a) {
  if (!Slots().loginCallback.IsSet()) return;
  Object report = a.Obj(0);
  auto data = std::make_shared<LoginData>();
  data->SetAccountId(report.Call<NullableString>("GetAccountId"));
  data->SetToken(report.Call<NullableString>("GetToken"));
  data->SetUserName(report.Call<NullableString>("GetUserName"));
  data->SetError(report.Call<NullableString>("GetError"));
  data->SetDynamicParams(report.Call<StringArray>("GetDynamicParams"));
  data->SetTimeStamp(report.Call<NullableString>("GetTimeStamp"));
  Engine::Debug::Log("onLogin SetCustomArray ");
  data->SetCustomArray(SetCustomArray(report.Call<Object>("GetCustomArray")));
  State().loginData.Store(std::move(data));
  ToMainThread::PostTask([] { Deliver(Slots().loginCallback, State().loginData.Load()); });
}

void OnMai(const Args& a) {
  if (!Slots().maiCallback.IsSet()) return;
  Object report = a.Obj(0);
  auto data = std::make_shared<MaiData>();
  data->SetSessionId(report.Call<NullableString>("GetSessionId"));
  data->SetTimeStamp(report.Call<NullableString>("GetTimeStamp"));
  data->SetError(report.Call<NullableString>("GetError"));
  data->SetUserData(report.Call<NullableString>("GetUserData"));
  ToMainThread::PostTask([data] { Deliver(Slots().maiCallback, data); });
}

void OnLogoutObject(const Args& a) {
  if (!Slots().logoutCallback.IsSet()) return;
  // The delivery reads the reason later on the main thread: keep a global reference.
  Object reason = a.Obj(0).Keep();
  ToMainThread::PostTask([reason] {
    if (!Slots().logoutCallback.IsSet()) return;
    Deliver(Slots().logoutCallback,
            reason.IsNull() ? NullableString() : reason.Call<NullableString>("toString"));
  });
}

void OnLogoutString(const Args& a) {
  if (!Slots().logoutCallback.IsSet()) return;
  ToMainThread::PostTask([reason = a.String(0)] { Deliver(Slots().logoutCallback, reason); });
}

void OnRefreshUserInfo(const Args&) {
  if (!Slots().userInfoRefreshAction.IsSet()) return;
  ToMainThread::PostTask([] {
    if (Slots().userInfoRefreshAction.IsSet()) AndroidChannelAgent::OnUserInfoGet("onRefreshUserInfo");
  });
}

void OnRequestExit(const Args&) {
  if (!Slots().doExitAction.IsSet()) return;
  ToMainThread::PostTask([] { Deliver(Slots().doExitAction); });
}

void OnMessage(const Args& a) {
  NullableString param = a.String(0);
  ChannelAgent::CacheMessage(param);
  if (!Slots().onMessageCallBack.IsSet()) return;
  ToMainThread::PostTask([param] { Deliver(Slots().onMessageCallBack, param); });
}

}  // namespace

AndroidChannelAgent::ChannelAgentEventListener::ChannelAgentEventListener() : proxy_(kListenerInterface) {
  proxy_.On("onInit", {Type::String}, OnInit);
  proxy_.On("onLogin", {Type::Object}, OnLogin);
  proxy_.On("onMai", {Type::Object}, OnMai);
  proxy_.On("onLogout", {Type::Object}, OnLogoutObject);
  proxy_.On("onLogout", {Type::String}, OnLogoutString);
  proxy_.On("onRefreshUserInfo", {Type::Object}, OnRefreshUserInfo);
  proxy_.On("onRequestExit", {}, OnRequestExit);
  proxy_.On("onMessage", {Type::String}, OnMessage);
}

Object AndroidChannelAgent::GetActivity() {
  AgentState& s = State();
  if (!s.activity.IsNull()) return s.activity;
  if (!s.javaListener) s.javaListener = std::make_unique<Listener>();
  Object activity = Platform::Java::Class(kAccessorClass).CallStatic<Object>("Singleton").Keep();
  activity.Call("SetEventListener", s.javaListener->AsObject());
  // Stored only once the listener is in place, so a failed registration is retried by
  // the next call instead of leaving an accessor that never reports.
  s.activity = activity;
  return activity;
}

void AndroidChannelAgent::Init() { GetActivity().Call("Init"); }

void AndroidChannelAgent::Login() {
  OnUserInfoGet("Login");
  GetActivity().Call("Login");
}

void AndroidChannelAgent::Logout() {
  OnUserInfoGet("Logout");
  GetActivity().Call("Logout");
}

NullableString AndroidChannelAgent::GetAgentId() { return GetActivity().Call<NullableString>("AgentId"); }

void AndroidChannelAgent::Mai(const MaiRequest& request) {
  OnUserInfoGet("Mai");
  Object activity = GetActivity();
  Object java(kMaiRequestClass);
  // The SDK's order; the purchase kind does not go to the Android SDK.
  RecordFields<MaiRequest>::Pick<"OrderId", "ProductId", "ProductName", "ProductDescription", "Count",
                                 "MoneyAmount", "CurrencyAmount", "CurrencyName">(JavaSetter(java, request));
  activity.Call("Mai", java);
}

void AndroidChannelAgent::BehaviourTrigger(BehaviourType behaviour) {
  OnUserInfoGet("BehaviourTrigger");
  GetActivity().Call("OnBehaviourTrigger", BehaviourTypeName(behaviour));
}

void AndroidChannelAgent::BehaviourTriggerParam(BehaviourType behaviour, const NullableStringArray& arg) {
  OnUserInfoGet("BehaviourTriggerParam");
  Engine::Debug::Log("BehaviourTriggerParam arg = " + ArrayText(arg));
  GetActivity().Call("BehaviourTriggerParam", BehaviourTypeName(behaviour), arg);
}

void AndroidChannelAgent::FacebookActive(const NullableString& type) {
  GetActivity().Call("FacebookActive", type);
}

void AndroidChannelAgent::GetPlatInfo(PlatInfo& into) {
  Object info = GetActivity().Call<Object>("GetPlatInfo");
  into.facebookShow_ = info.Call<int32_t>("GetFacebookShow");
  into.moreBuyShow_ = info.Call<int32_t>("GetMoreMaiShow");
  into.facebookEffectShow_ = info.Call<int32_t>("GetFacebookEffectShow");
  into.evalShow_ = info.Call<int32_t>("GetEvalShow");
  into.platInfoZoneId_ = info.Call<NullableString>("GetPlatInfoZoneId");
  into.isPlatInfoReady_ = info.Call<bool>("GetPlatInfoReady");
}

void AndroidChannelAgent::ConnectPlatGM() { GetActivity().Call("ConnectPlatGM"); }

void AndroidChannelAgent::OnUserInfoGet(const char* operation) {
  auto action = Slots().userInfoRefreshAction.Load();
  if (!action)
    throw std::logic_error(std::string("ChannelAgent.") + operation + ": no UserInfoRefreshAction is set");
  // The accessor first: the listener must be registered before anything reaches the SDK.
  Object activity = GetActivity();
  Object info(kUserInfoClass);
  (*action)(ChannelAgent::UserData());
  const std::shared_ptr<UserInfo> u = ChannelAgent::UserData();  // the action may have replaced it
  RecordFields<UserInfo>::ForEach(JavaSetter(info, *u));
  activity.Call("OnUserInfoGet", info);
}

std::shared_ptr<LoginData> AndroidChannelAgent::LatestLoginData() { return State().loginData.Load(); }
std::shared_ptr<const NullableString> AndroidChannelAgent::LatestInitResult() {
  return State().initResult.Load();
}

void AndroidChannelAgent::Reset() {
  AgentState& s = State();
  s.activity = Object();
  s.javaListener.reset();
  s.loginData.Store(nullptr);
  s.initResult.Store(nullptr);
}

}  // namespace Velmora
