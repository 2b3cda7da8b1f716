#include <gtest/gtest.h>

#include <mutex>

#include "platform/channelagent/ChannelAgentLibrary.h"
#include "platform/java/JavaBridge.h"

namespace Platform::ChannelAgent {
namespace {

using namespace std::chrono_literals;
using Java::Args;
using Java::Class;
using Java::Object;
using Java::Proxy;
using Java::Type;

// A listener that writes down what it was told and on which thread.
struct Recorder {
  // Handlers run on the library's worker while the test thread reads, so both sides take this
  // lock.
  std::mutex lock;
  std::vector<std::string> events;
  std::vector<std::thread::id> threads;
  void Add(std::string e) {
    std::lock_guard<std::mutex> hold(lock);
    events.push_back(std::move(e));
    threads.push_back(std::this_thread::get_id());
  }
};

// The handlers keep a reference to rec, so rec has to outlive every delivery through the returned
// proxy. Null strings are written as the word null to keep them visible in the event list.
Proxy MakeListener(Recorder& rec) {
  Proxy p(kListenerInterface);
  p.On("onInit", {Type::String}, [&](const Args& a) { rec.Add("init " + a.String(0).value_or("null")); });
  p.On("onLogin", {Type::Object}, [&](const Args& a) {
    Object r = a.Obj(0);
    Object map = r.Call<Object>("GetCustomArray");
    // The key is checked first because a missing one would give a null string, which the
    // dereference could not take.
    rec.Add("login " + r.Call<Java::NullableString>("GetToken").value_or("null") + " " +
            (map.Call<bool>("containsKey", "LoginSpId") ? *map.Call<Java::NullableString>("get", "LoginSpId")
                                                        : "-"));
  });
  p.On("onMai", {Type::Object}, [&](const Args& a) {
    rec.Add("mai " + a.Obj(0).Call<Java::NullableString>("GetSessionId").value_or("null"));
  });
  p.On("onLogout", {Type::Object}, [&](const Args& a) {
    Object reason = a.Obj(0);
    // A null reason object is a case of its own and has to be caught before toString is called on
    // it.
    rec.Add("logout " +
            (reason.IsNull() ? std::string("null") : *reason.Call<Java::NullableString>("toString")));
  });
  p.On("onMessage", {Type::String},
       [&](const Args& a) { rec.Add("message " + a.String(0).value_or("null")); });
  return p;
}

TEST(ChannelAgentLibrary, AnswersCallsAndRecordsThemWithTheirThread) {
  Library lib;
  Replies replies;
  replies.agentId = std::string("agent-7");
  // Filled by position: the second value, 2, comes back from GetMoreMaiShow, and the text and flag
  // come back as the zone id and the ready state.
  replies.platInfo = {1, 2, 3, 4, std::string("zone-9"), false};
  lib.SetReplies(replies);

  Object accessor = Class(kAccessorClass).CallStatic<Object>("Singleton");
  EXPECT_EQ(accessor.Call<Java::NullableString>("AgentId"), "agent-7");
  Object info = accessor.Call<Object>("GetPlatInfo");
  EXPECT_EQ(info.Call<int32_t>("GetMoreMaiShow"), 2);
  EXPECT_EQ(info.Call<Java::NullableString>("GetPlatInfoZoneId"), "zone-9");
  EXPECT_FALSE(info.Call<bool>("GetPlatInfoReady"));

  Object user("com.velmora.channelagent.UserInfo");
  user.Call("SetRoleId", 5);
  user.Call("SetRoleName", std::nullopt);
  accessor.Call("OnUserInfoGet", user);
  ASSERT_EQ(lib.SentUserInfos().size(), 1u);
  EXPECT_EQ(lib.SentUserInfos()[0].roleId, 5);
  // Setters are noted in call order, and one given null counts like any other.
  EXPECT_EQ(lib.SentUserInfos()[0].setterOrder, (std::vector<std::string>{"SetRoleId", "SetRoleName"}));

  // The wrong kind of object, and a scripted Java exception, reach the caller.
  EXPECT_THROW(accessor.Call("Mai", user), Java::JavaException);
  lib.ThrowOnNext("ConnectPlatGM", "java.lang.IllegalStateException", "no GM today");
  try {
    accessor.Call("ConnectPlatGM");
    // Reached only if the scripted exception did not arrive.
    ADD_FAILURE();
  } catch (const Java::JavaException& e) {
    EXPECT_EQ(e.JavaMessage(), "no GM today");
  }
  accessor.Call("ConnectPlatGM");  // only the next call throws

  // SetReplies and SentUserInfos are the test's own controls and leave no record, so the first
  // entry is the Singleton call made through the bridge.
  auto calls = lib.Calls();
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls[0].Name(), "Accessor.Singleton");
  EXPECT_EQ(calls[1].Name(), "Accessor.AgentId");
  EXPECT_EQ(calls[0].thread, std::this_thread::get_id());
  bool sawNullName = false;
  for (const CallRecord& c : calls)
    if (c.Name() == "UserInfo.SetRoleName") sawNullName = Java::ValueText(c.args.at(0)) == "null";
  EXPECT_TRUE(sawNullName);
}

TEST(ChannelAgentLibrary, ReportsGoOutFromTheWorkerByDueTimeThenQueueOrder) {
  Library lib;
  Recorder rec;
  Proxy listener = MakeListener(rec);
  Object accessor = Class(kAccessorClass).CallStatic<Object>("Singleton");
  accessor.Call("SetEventListener", listener);

  lib.Hold();  // the delays count from Release, however long this thread takes to queue them
  // Queued first but due last: the 30 ms delay puts it behind the reports without a delay, which
  // keep their queue order among themselves.
  lib.Send(MessageReport(std::string("late")), 30ms);
  lib.Send(LoginReportOf(MakeLoginReport("acc", "tok-1", {{"LoginSpId", "sp"}})));
  lib.Send(LogoutReportOf({LogoutReason::Form::Object, std::nullopt}));
  lib.Send(LogoutReportOf({LogoutReason::Form::Object, std::string("kicked")}));
  // Its answer is queued like the reports, so init success follows both logouts.
  accessor.Call("Init");  // answered by the default replies
  // Returns although reports are queued, because held ones do not count as work in progress.
  lib.WaitIdle();
  {
    // The inner scope gives the lock back before Release. Were it still held, the worker would
    // block while recording its first event and the second WaitIdle would never return.
    std::lock_guard<std::mutex> hold(rec.lock);
    EXPECT_TRUE(rec.events.empty());  // nothing goes out while held
  }
  lib.Release();
  lib.WaitIdle();

  std::lock_guard<std::mutex> hold(rec.lock);
  EXPECT_EQ(rec.events, (std::vector<std::string>{"login tok-1 sp", "logout null", "logout kicked",
                                                  "init success", "message late"}));
  for (auto t : rec.threads) EXPECT_EQ(t, lib.WorkerThread());
  EXPECT_TRUE(lib.ListenerErrors().empty());
}

TEST(ChannelAgentLibrary, ARecordLimitKeepsOnlyTheLatestRecords) {
  Library lib;
  Object accessor = Class(kAccessorClass).CallStatic<Object>("Singleton");
  Proxy listener(kListenerInterface);
  listener.On("onMai", {Type::Object}, [](const Args&) { throw std::runtime_error("listener broke"); });
  accessor.Call("SetEventListener", listener);
  // One purchase leaves a record in each list: calls, user infos, requests and, through the
  // throwing handler, listener errors. Waiting at the end makes sure the error has been stored
  // before anything is counted.
  auto buy = [&](const std::string& order) {
    Object user("com.velmora.channelagent.UserInfo");
    user.Call("SetRoleId", 1);
    accessor.Call("OnUserInfoGet", user);
    Object req(kMaiRequestClass);
    req.Call("SetOrderId", order);
    accessor.Call("Mai", req);
    lib.WaitIdle();  // the failing onMai is a listener error
  };
  for (int i = 0; i < 5; ++i) buy("order-" + std::to_string(i));
  EXPECT_GT(lib.Calls().size(), 5u);  // no limit: every record is kept
  EXPECT_EQ(lib.SentRequests().size(), 5u);

  lib.SetRecordLimit(2);  // trims what is there, then keeps the latest two
  EXPECT_EQ(lib.Calls().size(), 2u);
  buy("order-5");
  ASSERT_EQ(lib.SentRequests().size(), 2u);
  // The trim left order-3 and order-4; adding order-5 pushes out order-3. The limit holds for each
  // list on its own, not for their total.
  EXPECT_EQ(lib.SentRequests()[0].orderId, "order-4");
  EXPECT_EQ(lib.SentRequests()[1].orderId, "order-5");
  EXPECT_EQ(lib.SentUserInfos().size(), 2u);
  EXPECT_EQ(lib.ListenerErrors().size(), 2u);
  EXPECT_EQ(lib.CallNames(), (std::vector<std::string>{"MaiRequest.SetOrderId", "Accessor.Mai"}));

  lib.SetRecordLimit(0);  // a long-lived library keeps nothing, and still answers
  EXPECT_TRUE(lib.Calls().empty());
  for (int i = 0; i < 100; ++i) buy("more");
  EXPECT_TRUE(lib.Calls().empty());
  EXPECT_TRUE(lib.SentRequests().empty());
  EXPECT_TRUE(lib.SentUserInfos().empty());
  EXPECT_TRUE(lib.ListenerErrors().empty());
  // No replies were set here, so this is the default agent id.
  EXPECT_EQ(accessor.Call<Java::NullableString>("AgentId"), "agent-0");
}

TEST(ChannelAgentLibrary, ListenerFailuresComeBackToTheLibrary) {
  Library lib;
  Proxy listener(kListenerInterface);
  listener.On("onInit", {Type::String}, [](const Args&) { throw std::runtime_error("listener broke"); });
  EXPECT_FALSE(lib.SendNow(InitReport(std::string("x"))));  // no listener yet
  Class(kAccessorClass).CallStatic<Object>("Singleton").Call("SetEventListener", listener);
  EXPECT_FALSE(lib.SendNow(InitReport(std::string("x"))));
  EXPECT_FALSE(lib.SendNow(RequestExitReport()));  // a method the listener does not handle
  // Three sends failed but only two left an error: having no listener makes SendNow return false
  // without recording anything.
  ASSERT_EQ(lib.ListenerErrors().size(), 2u);
  EXPECT_NE(lib.ListenerErrors()[0].find("listener broke"), std::string::npos);
  EXPECT_NE(lib.ListenerErrors()[1].find("onRequestExit"), std::string::npos);
}

}  // namespace
}  // namespace Platform::ChannelAgent
