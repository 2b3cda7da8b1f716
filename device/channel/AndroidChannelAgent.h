#pragma once
// The Android side of the channel SDK bridge: owns the handle of the SDK's accessor
// object, makes every Java call, and implements the SDK's listener interface.
//
// Threads: the accessor, the listener proxy and the Java calls of the operations belong
// to the main thread. The listener's handlers run on the SDK's threads: they read the
// report objects there (local references, gone once the handler returns) and hand only
// the delivery to the main thread through ToMainThread. The `initResult` and `loginData`
// slots are written there and read by the deliveries, published whole (AtomicSlot).

#include <memory>

#include "device/channel/AtomicSlot.h"
#include "device/channel/ChannelData.h"
#include "platform/java/JavaBridge.h"

namespace Velmora {

class AndroidChannelAgent {
 public:
  static constexpr const char* kAccessorClass = "com.velmora.channelagent.Accessor";
  static constexpr const char* kUserInfoClass = "com.velmora.channelagent.UserInfo";
  static constexpr const char* kMaiRequestClass = "com.velmora.channelagent.MaiRequest";
  static constexpr const char* kListenerInterface = "com.velmora.channelagent.IEventListener";

  // The accessor; the first use creates it and registers the listener on it, so the
  // listener is in place before any other call reaches the SDK.
  static Platform::Java::Object GetActivity();

  static void Init();
  static void Login();
  static void Logout();
  static NullableString GetAgentId();
  static void Mai(const MaiRequest& request);
  static void BehaviourTrigger(BehaviourType behaviour);
  static void BehaviourTriggerParam(BehaviourType behaviour, const NullableStringArray& arg);
  static void FacebookActive(const NullableString& type);
  static void GetPlatInfo(PlatInfo& into);
  static void ConnectPlatGM();

  // The user-info refresh: the refresh action fills the shared user info, which is then
  // copied into a new Java UserInfo and sent with OnUserInfoGet. Throws std::logic_error
  // naming `operation` when no refresh action is set, before any Java call.
  static void OnUserInfoGet(const char* operation);

  // The latest reports as the deliveries read them (null before the first).
  static std::shared_ptr<LoginData> LatestLoginData();
  static std::shared_ptr<const NullableString> LatestInitResult();

  static void Reset();

  // Implements com.velmora.channelagent.IEventListener.
  class ChannelAgentEventListener {
   public:
    ChannelAgentEventListener();
    Platform::Java::Object AsObject() const { return proxy_.AsObject(); }

   private:
    Platform::Java::Proxy proxy_;
  };

 private:
  static void RefreshUserInfo();
};

}  // namespace Velmora
