#pragma once
// A stand-in for the maker's Android channel-agent library, written as Java classes of
// the Java-bridge stand-in and registered under their Java names:
//
//   com.velmora.channelagent.Accessor        static Singleton(); the SDK's entry object
//   com.velmora.channelagent.UserInfo        the player as the game describes it
//   com.velmora.channelagent.MaiRequest      one purchase request
//   com.velmora.channelagent.IEventListener  the listener interface the game implements
//   com.velmora.channelagent.PlatInfo        GetPlatInfo's answer
//   com.velmora.channelagent.LoginResult     an onLogin report
//   com.velmora.channelagent.MaiResult       an onMai report
//   com.velmora.channelagent.LogoutReason    an onLogout(Object) reason
//
// Game code reaches it only through the bridge, as on a phone. Tests and the examples
// use this class to script the library: what it answers, which reports it sends back
// through the listener, after which delay and in which order, and to read back every call
// the game made, with its arguments and the thread it came from. The records are for
// tests: a long-lived instance (the client's) bounds them with SetRecordLimit.
//
// Reports go out from the library's own worker thread. The library never holds its
// lock while it calls the listener, so a listener that blocks (the main-thread queue
// during a drain) cannot stall calls the game makes into the library meanwhile.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/java/JavaValue.h"

namespace Platform::ChannelAgent {

using Java::NullableString;
using Java::StringArray;

inline constexpr const char* kAccessorClass = "com.velmora.channelagent.Accessor";
inline constexpr const char* kUserInfoClass = "com.velmora.channelagent.UserInfo";
inline constexpr const char* kMaiRequestClass = "com.velmora.channelagent.MaiRequest";
inline constexpr const char* kListenerInterface = "com.velmora.channelagent.IEventListener";
inline constexpr const char* kPlatInfoClass = "com.velmora.channelagent.PlatInfo";
inline constexpr const char* kLoginResultClass = "com.velmora.channelagent.LoginResult";
inline constexpr const char* kMaiResultClass = "com.velmora.channelagent.MaiResult";
inline constexpr const char* kLogoutReasonClass = "com.velmora.channelagent.LogoutReason";

// One call the game made into the library.
struct CallRecord {
  std::string target;  // short class name: "Accessor", "UserInfo", "MaiRequest", "LoginResult", ...
  std::string method;
  Java::JArgs args;
  std::thread::id thread;
  // "Accessor.Init"
  std::string Name() const { return target + "." + method; }
};

// What the game sent through OnUserInfoGet, field by field as the setters received them.
struct SentUserInfo {
  int32_t roleId = 0;
  NullableString roleName;
  int32_t roleLevel = 0;
  NullableString profession;
  int32_t zoneId = 0;
  NullableString zoneName;
  int32_t currency = 0;
  int32_t diamond = 0;
  int32_t vip = 0;
  NullableString partyName, sign, accountId, loginUrl, chargeUrl, ip, roleCreateTime;
  // Setter names in the order they were called.
  std::vector<std::string> setterOrder;
};

// What the game sent through Mai.
struct SentMaiRequest {
  NullableString orderId, productId, productName, productDescription;
  int32_t count = 0, moneyAmount = 0, currencyAmount = 0;
  NullableString currencyName;
  std::vector<std::string> setterOrder;
};

struct PlatInfoValues {
  int32_t facebookShow = 0, moreMaiShow = 0, facebookEffectShow = 0, evalShow = 0;
  NullableString zoneId;
  bool ready = false;
};

struct LoginReport {
  NullableString accountId, token, userName, error, timeStamp;
  StringArray dynamicParams;
  // The custom key-value map; null hands the game a null map object.
  std::optional<std::map<std::string, std::string>> custom = std::map<std::string, std::string>{};
};

struct MaiReport {
  NullableString sessionId, timeStamp, error, userData;
};

// How a logout reason reaches the listener: onLogout(Object) or onLogout(String). A null
// text with the object form passes a null object.
struct LogoutReason {
  enum class Form { Object, String };
  Form form = Form::Object;
  NullableString text;
};

// A report the library sends to its listener.
struct Report {
  enum class Kind { Init, Login, Mai, Logout, RefreshUserInfo, RequestExit, Message };
  Kind kind = Kind::Init;
  NullableString text;  // init result, message param
  LoginReport login;
  MaiReport mai;
  LogoutReason logout;
};

// What the library answers by itself when the game calls it.
struct Replies {
  std::chrono::milliseconds delay{0};
  bool onInit = true;
  NullableString initResult = std::string("success");
  bool onLogin = true;
  LoginReport login;
  bool onLogout = true;
  LogoutReason logout;
  // Purchases are answered with a session id "session-<n>" (n counts from 1), the order id
  // as user data, an empty error and the time stamp "0".
  bool onMai = true;
  NullableString agentId = std::string("agent-0");
  PlatInfoValues platInfo;
};

class Library {
 public:
  // Registers the library's Java classes (and java.util.HashMap) and starts its worker.
  Library();
  // Stops the worker (dropping reports not yet sent) and unregisters the classes.
  ~Library();
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  void SetReplies(Replies replies);

  // Queues a report for the worker: it goes out `delay` after now; reports with equal due
  // times go out in the order they were queued.
  void Send(Report report, std::chrono::milliseconds delay = std::chrono::milliseconds(0));
  // Sends a report on the calling thread at once (for tests that report from threads of
  // their own). Returns false when there is no listener or the listener threw.
  bool SendNow(const Report& report);
  // Blocks the caller until every queued report has gone out. Never call it from a task
  // of the main-thread queue: the worker may be waiting for that drain to end.
  void WaitIdle();
  // While held, the worker sends nothing and the delays of the reports queued meanwhile
  // count from Release, so their order does not depend on how long the queueing took.
  // WaitIdle does not wait for held reports.
  void Hold();
  void Release();

  // The next call of `method` on the accessor throws this Java exception.
  void ThrowOnNext(std::string method, std::string exceptionClass, std::string message);

  // Keeps only the latest `limit` entries of each record below (calls, user infos,
  // purchase requests, listener errors); 0 keeps none. Without a limit every one is kept.
  void SetRecordLimit(std::size_t limit);

  std::vector<CallRecord> Calls() const;
  std::vector<std::string> CallNames() const;
  void ClearCalls();
  std::vector<SentUserInfo> SentUserInfos() const;
  std::vector<SentMaiRequest> SentRequests() const;
  // Texts of the exceptions the listener threw back into the library.
  std::vector<std::string> ListenerErrors() const;
  bool HasListener() const;
  std::thread::id WorkerThread() const;

  struct State;

 private:
  void Run();
  std::shared_ptr<State> state_;
  std::thread worker_;
};

// Builds a login report's common case.
LoginReport MakeLoginReport(std::string accountId, std::string token,
                            std::map<std::string, std::string> custom = {});
Report InitReport(NullableString result);
Report LoginReportOf(LoginReport login);
Report MaiReportOf(MaiReport mai);
Report LogoutReportOf(LogoutReason reason);
Report MessageReport(NullableString param);
Report RefreshUserInfoReport();
Report RequestExitReport();

}  // namespace Platform::ChannelAgent
