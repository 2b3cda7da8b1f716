#pragma once
// The channel SDK facade the game scripts use: initialise the channel, log in and out,
// buy in-game currency (a purchase is a "Mai" throughout), report milestones, read the
// platform display flags and receive platform messages. Every operation forwards to
// AndroidChannelAgent, which makes the Java calls; the SDK's reports come back through
// the callbacks set here, always on the main thread.
//
// Threads: operations, setters and the records are main thread only. The callback slots
// are read on the SDK's reporting threads (as guards) and on the main thread (by the
// deliveries); the last platform message and the pause flag are written on the reporting
// thread. Each is published whole (AtomicSlot, an atomic flag).

#include <functional>
#include <memory>
#include <string>

#include "device/channel/AtomicSlot.h"
#include "device/channel/ChannelData.h"
#include "engine/core/Delegate.h"

namespace Velmora {

class ChannelAgent {
 public:
  using LoginCallBack =
      Engine::Delegate<"Velmora.ChannelAgent.LoginCallBack", void(std::shared_ptr<LoginData> loginData)>;
  using LogoutCallBack = Engine::Delegate<"Velmora.ChannelAgent.LogoutCallBack", void(NullableString reason)>;
  using UserInfoRefreshAction = Engine::Delegate<"Velmora.ChannelAgent.UserInfoRefreshAction",
                                                 void(std::shared_ptr<UserInfo> userInfo)>;
  using DoExitAction = Engine::Delegate<"Velmora.ChannelAgent.DoExitAction", void()>;
  using MaiCallBack =
      Engine::Delegate<"Velmora.ChannelAgent.MaiCallBack", void(std::shared_ptr<MaiData> chargedata)>;
  using InitCallBack = Engine::Delegate<"Velmora.ChannelAgent.InitCallBack", void(NullableString result)>;
  using OnMessageCallBack =
      Engine::Delegate<"Velmora.ChannelAgent.OnMessageCallBack", void(NullableString message)>;

  // Asks the SDK to initialise; the result arrives through the init callback.
  static void Init();
  // Login, Logout, Mai and the behaviour reports first run the user-info refresh; without
  // a refresh action they throw std::logic_error before anything reaches the SDK.
  static void Login();
  static void Logout();
  static NullableString GetAgentId();
  static void Mai(const MaiRequest& request);
  static void BehaviourTrigger(BehaviourType behaviour);
  static void BehaviourTriggerParam(BehaviourType behaviour, const NullableStringArray& arg);
  static void FacebookActive(const NullableString& type);
  // Fills PlatData() from the SDK and returns it.
  static std::shared_ptr<PlatInfo> GetPlatInfo();
  static void ConnectPlatGM();
  // Nothing to do on this platform.
  static void IOSMaiVerifyResult(const NullableString& verifyResult);

  static bool IsPaused();
  static NullableString PlatCacheMessage();
  // Any thread. "onPause" sets the pause flag, "onResume" clears it, any other text
  // leaves it.
  static void CacheMessage(NullableString msg);

  // The shared records. A null record is refused (std::invalid_argument): the refresh
  // and GetPlatInfo write into them.
  static std::shared_ptr<UserInfo> UserData();
  static void SetUserData(std::shared_ptr<UserInfo> userData);
  static std::shared_ptr<PlatInfo> PlatData();
  static void SetPlatData(std::shared_ptr<PlatInfo> platData);

  // Each replaces its slot; an empty callable clears it.
  static void SetLoginCallBack(LoginCallBack loginCallback);
  static void SetLogoutCallBack(LogoutCallBack logoutCallback);
  static void SetUserInfoRefreshAction(UserInfoRefreshAction userInfoRefreshAction);
  static void SetDoExitAction(DoExitAction doExitAction);
  static void SetMaiCallBack(MaiCallBack maiCallback);
  static void SetInitCallBack(InitCallBack initCallback);
  static void SetOnMessageCallBack(OnMessageCallBack onMessageCallBack);

  // The callback slots, read by the listener on the SDK's threads and by the deliveries.
  struct Slots {
    AtomicSlot<const LoginCallBack> loginCallback;
    AtomicSlot<const LogoutCallBack> logoutCallback;
    AtomicSlot<const UserInfoRefreshAction> userInfoRefreshAction;
    AtomicSlot<const DoExitAction> doExitAction;
    AtomicSlot<const MaiCallBack> maiCallback;
    AtomicSlot<const InitCallBack> initCallback;
    AtomicSlot<const OnMessageCallBack> onMessageCallBack;
  };
  static Slots& Callbacks();

  // Back to the start-up state: slots cleared, new records, no message, not paused, and
  // the Android agent without its accessor. For a restarted Lua state and for tests; the
  // SDK must not be reporting meanwhile.
  static void Reset();
};

}  // namespace Velmora
