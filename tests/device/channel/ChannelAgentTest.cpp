/*
 * Runs the ChannelAgent bridge against a library that plays the Java SDK's part, records the calls
 * made to it and reports back from a worker thread. A game call goes straight to the library. A
 * report travels the other way: the listener takes it on the reporting thread, stores what it
 * needs, and queues a delivery that calls the game's callback in the next World::Step. Tests
 * therefore wait for the worker before they run a frame, or report with SendNow, whose effect can
 * be checked on return. The bridge's state is static, so it is reset before and after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "device/channel/AndroidChannelAgent.h"
#include "device/channel/ChannelAgent.h"
#include "device/channel/ToMainThread.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "platform/channelagent/ChannelAgentLibrary.h"

namespace Velmora {
namespace {

using namespace std::chrono_literals;
using Platform::ChannelAgent::Library;
using Platform::ChannelAgent::LogoutReason;
using Platform::ChannelAgent::Replies;
namespace sdk = Platform::ChannelAgent;

class ChannelAgentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    // The queue, the log and the bridge are static and outlive a test, so anything left there
    // would turn up in this one.
    ToMainThread::DiscardPending();
    Engine::Console::Clear();
    ChannelAgent::Reset();
    lib = std::make_unique<Library>();
    Frame();  // the host exists from here on
  }
  void TearDown() override {
    lib.reset();  // the worker stops before the bridge forgets its state
    // The callbacks still held by the bridge capture locals of the finished test by reference, and
    // must go before another frame can call them.
    ChannelAgent::Reset();
    ToMainThread::DiscardPending();
  }

  static void Frame() { Engine::World::Step(0.02f); }
  // Lets every queued report reach the listener, then runs one frame to deliver them.
  void Deliver() {
    lib->WaitIdle();
    Frame();
  }
  // Fills only some of the fields, which lets tests see how unset ones are sent. Login, Logout,
  // Mai and both behaviour reports need an action like this, and refreshes counts how often the
  // bridge asked for it.
  void SetRefreshAction() {
    ChannelAgent::SetUserInfoRefreshAction([this](std::shared_ptr<UserInfo> u) {
      ++refreshes;
      u->SetRoleId(1001);
      u->SetRoleName(std::string("Aria"));
      u->SetRoleLevel(12);
      u->SetZoneId(3);
      u->SetAccountId(std::string("acc-1"));
    });
  }
  std::vector<std::string> Names(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& n : lib->CallNames())
      if (n.rfind(prefix, 0) == 0) out.push_back(n);
    return out;
  }
  // The calls made on this thread, in order (the worker's reads interleave with them).
  std::vector<std::string> MainThreadCallNames() const {
    std::vector<std::string> out;
    for (const sdk::CallRecord& c : lib->Calls())
      if (c.thread == std::this_thread::get_id()) out.push_back(c.Name());
    return out;
  }
  static bool AnyLogLineContains(const std::string& needle) {
    for (const Engine::LogEntry& e : Engine::Console::Lines())
      if (e.text.find(needle) != std::string::npos) return true;
    return false;
  }

  // Held by pointer so that it can be destroyed before the bridge is reset, and so that a test can
  // go on with no library at all.
  std::unique_ptr<Library> lib;
  int refreshes = 0;
};

TEST_F(ChannelAgentTest, TheListenerIsRegisteredOnceBeforeTheFirstCallAndInitReportsOnTheMainThread) {
  std::vector<NullableString> results;
  std::thread::id deliveredOn;
  ChannelAgent::SetInitCallBack([&](NullableString r) {
    results.push_back(r);
    deliveredOn = std::this_thread::get_id();
  });
  ChannelAgent::Init();
  ChannelAgent::Init();
  // Two Init calls share one accessor and one listener, while each sends its own Accessor.Init and
  // gets its own report.
  EXPECT_EQ(lib->CallNames(), (std::vector<std::string>{"Accessor.Singleton", "Accessor.SetEventListener",
                                                        "Accessor.Init", "Accessor.Init"}));
  lib->WaitIdle();
  EXPECT_TRUE(results.empty());  // reported, but not delivered before the frame
  Frame();
  EXPECT_EQ(results, (std::vector<NullableString>{std::string("success"), std::string("success")}));
  EXPECT_EQ(deliveredOn, std::this_thread::get_id());
  EXPECT_EQ(ChannelAgent::GetAgentId(), "agent-0");
}

TEST_F(ChannelAgentTest, OperationsThatNeedARefreshActionRaiseBeforeAnyJavaCall) {
  MaiRequest req;
  const std::pair<const char*, std::function<void()>> ops[] = {
      {"Login", [] { ChannelAgent::Login(); }},
      {"Logout", [] { ChannelAgent::Logout(); }},
      {"Mai", [&] { ChannelAgent::Mai(req); }},
      {"BehaviourTrigger", [] { ChannelAgent::BehaviourTrigger(BehaviourType::LevelUp); }},
      {"BehaviourTriggerParam",
       [] { ChannelAgent::BehaviourTriggerParam(BehaviourType::LevelUp, std::vector<std::string>{"a"}); }},
  };
  for (const auto& [name, op] : ops) {
    try {
      op();
      ADD_FAILURE() << name << " did not raise";
    } catch (const std::logic_error& e) {
      EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
    }
  }
  // The empty call list is the strict part: even the accessor's Singleton lookup must not have
  // happened, so the check for the action comes before the bridge sets up its Java side.
  EXPECT_TRUE(lib->Calls().empty());
}

TEST_F(ChannelAgentTest, LoginRefreshesUserInfoAndDeliversTheReportWithOnlyTheKeysTheSdkSent) {
  SetRefreshAction();
  Replies replies;
  // "SomethingElse" has no LoginKey and is left out of CustomArray below; keys the SDK did not
  // send get no entry either.
  replies.login = sdk::MakeLoginReport(
      "acc-1", "tok-SECRET-9876", {{"AccountType", "guest"}, {"LoginSpId", "sp-5"}, {"SomethingElse", "x"}});
  replies.login.dynamicParams = std::vector<std::string>{"d1", "d2"};
  lib->SetReplies(replies);
  std::shared_ptr<LoginData> got;
  ChannelAgent::SetLoginCallBack([&](std::shared_ptr<LoginData> d) { got = d; });

  ChannelAgent::Login();
  // The refresh: a new UserInfo, the sixteen setters in order, OnUserInfoGet, then Login.
  std::vector<std::string> expected = {"Accessor.Singleton", "Accessor.SetEventListener", "UserInfo.<init>"};
  for (const char* s : {"SetRoleId", "SetRoleName", "SetRoleLevel", "SetProfession", "SetZoneId",
                        "SetZoneName", "SetCurrency", "SetDiamond", "SetVip", "SetPartyName", "SetSign",
                        "SetAccountId", "SetLoginUrl", "SetChargeUrl", "SetIP", "SetRoleCreateTime"})
    expected.push_back(std::string("UserInfo.") + s);
  expected.push_back("Accessor.OnUserInfoGet");
  expected.push_back("Accessor.Login");
  // The SDK's worker may already be reading the report: only the game's own calls count here.
  EXPECT_EQ(MainThreadCallNames(), expected);
  ASSERT_EQ(lib->SentUserInfos().size(), 1u);
  const sdk::SentUserInfo sent = lib->SentUserInfos()[0];
  EXPECT_EQ(sent.roleId, 1001);
  EXPECT_EQ(sent.roleName, "Aria");
  EXPECT_EQ(sent.zoneId, 3);
  EXPECT_EQ(sent.profession, std::nullopt);  // unset strings go as Java nulls

  Deliver();
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->AccountId(), "acc-1");
  EXPECT_EQ(got->Token(), "tok-SECRET-9876");
  EXPECT_EQ(got->DynamicParams(), (std::vector<std::string>{"d1", "d2"}));
  EXPECT_EQ(got->CustomArray(), (std::map<LoginKey, std::string>{{LoginKey::AccountType, "guest"},
                                                                 {LoginKey::LoginSpId, "sp-5"}}));
  // The callback gets the same object the bridge keeps as its latest login, not a copy.
  EXPECT_EQ(got, AndroidChannelAgent::LatestLoginData());

  // The report was read on the SDK's thread, in the documented order.
  std::vector<std::string> reads;
  // Everything is taken from the Java object while the report is being handled, so the delivery on
  // the main thread works from plain data and does not call into Java for it.
  for (const sdk::CallRecord& c : lib->Calls()) {
    if (c.target != "LoginResult") continue;
    reads.push_back(c.method);
    EXPECT_EQ(c.thread, lib->WorkerThread());
  }
  EXPECT_EQ(reads, (std::vector<std::string>{"GetAccountId", "GetToken", "GetUserName", "GetError",
                                             "GetDynamicParams", "GetTimeStamp", "GetCustomArray"}));
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Log, "onLogin SetCustomArray "), 1u);
  // The callback gets the whole token, yet neither the log nor ToString may show it.
  EXPECT_FALSE(AnyLogLineContains("tok-SECRET"));
  EXPECT_EQ(got->ToString().find("tok-SECRET"), std::string::npos);
}

TEST_F(ChannelAgentTest, TwoPurchasesSendTwoRequestsAndTwoRefreshesWithoutTheType) {
  SetRefreshAction();
  std::vector<std::shared_ptr<MaiData>> reports;
  ChannelAgent::SetMaiCallBack([&](std::shared_ptr<MaiData> d) { reports.push_back(d); });
  MaiRequest req;
  req.SetOrderId(std::string("order-1"));
  req.SetProductId(std::string("gems.60"));
  req.SetCount(1);
  req.SetMoneyAmount(99);
  req.SetCurrencyAmount(60);
  // Set only to show that it is not passed on: the eight setters below contain no SetType. Setters
  // of fields left empty, such as SetProductName, are called all the same.
  req.SetType(MaiType::AppStore);
  ChannelAgent::Mai(req);
  // The same request is changed and sent again. The first one sent must still read "order-1",
  // which holds because each Mai builds its own Java request.
  req.SetOrderId(std::string("order-2"));
  ChannelAgent::Mai(req);

  EXPECT_EQ(refreshes, 2);
  EXPECT_EQ(lib->SentUserInfos().size(), 2u);
  auto sent = lib->SentRequests();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].orderId, "order-1");
  EXPECT_EQ(sent[1].orderId, "order-2");
  EXPECT_EQ(sent[0].currencyAmount, 60);
  EXPECT_EQ(sent[0].setterOrder,
            (std::vector<std::string>{"SetOrderId", "SetProductId", "SetProductName", "SetProductDescription",
                                      "SetCount", "SetMoneyAmount", "SetCurrencyAmount", "SetCurrencyName"}));
  EXPECT_EQ(Names("MaiRequest.<init>").size(), 2u);

  Deliver();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0]->SessionId(), "session-1");
  EXPECT_EQ(reports[1]->UserData(), "order-2");
  // The report does not carry the request, so a callback tells purchases apart by the session and
  // by UserData, here the order ID.
  EXPECT_EQ(reports[0]->Request(), nullptr);
  EXPECT_FALSE(AnyLogLineContains("session-"));
}

TEST_F(ChannelAgentTest, LogoutReasonsArriveAsTextOrNull) {
  SetRefreshAction();
  std::vector<NullableString> reasons;
  ChannelAgent::SetLogoutCallBack([&](NullableString r) { reasons.push_back(r); });
  // This call also registers the listener, so it has to come before the reports sent by hand. All
  // four reports are delivered in one frame with their own reasons, unlike init results, which
  // share one slot.
  ChannelAgent::Logout();  // the default reply: a null reason object
  lib->Send(sdk::LogoutReportOf({LogoutReason::Form::Object, std::string("kicked")}));
  lib->Send(sdk::LogoutReportOf({LogoutReason::Form::String, std::string("expired")}));
  lib->Send(sdk::LogoutReportOf({LogoutReason::Form::String, std::nullopt}));
  Deliver();
  EXPECT_EQ(reasons, (std::vector<NullableString>{std::nullopt, std::string("kicked"), std::string("expired"),
                                                  std::nullopt}));
  EXPECT_TRUE(lib->ListenerErrors().empty());
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error), 0u);  // the kept reason is still valid
}

TEST_F(ChannelAgentTest, DeliveriesReadTheirSlotWhenTheyRun) {
  int logins = 0;
  std::vector<NullableString> inits;
  // The login slot is looked at twice: when the report arrives, to decide whether a delivery is
  // queued, and again when the delivery runs. The first half clears the slot between the two; the
  // second half fills it between them, and the report is dropped either way.
  ChannelAgent::SetLoginCallBack([&](std::shared_ptr<LoginData>) { ++logins; });
  ChannelAgent::SetInitCallBack([&](NullableString r) { inits.push_back(r); });
  ChannelAgent::Init();  // registers the listener
  lib->WaitIdle();
  Frame();
  inits.clear();

  lib->Send(sdk::LoginReportOf(sdk::MakeLoginReport("a", "t")));
  lib->Send(sdk::InitReport(std::string("first")));
  lib->Send(sdk::InitReport(std::string("second")));
  lib->WaitIdle();
  ChannelAgent::SetLoginCallBack(nullptr);  // cleared after the report, before the frame
  Frame();
  EXPECT_EQ(logins, 0);
  // Both init deliveries hand over the one slot, which holds the later report.
  EXPECT_EQ(inits, (std::vector<NullableString>{std::string("second"), std::string("second")}));

  // With the slot empty on arrival the report is dropped, not held back for later.
  lib->Send(sdk::LoginReportOf(sdk::MakeLoginReport("a", "t")));
  lib->WaitIdle();
  ChannelAgent::SetLoginCallBack([&](std::shared_ptr<LoginData>) { ++logins; });
  Frame();
  EXPECT_EQ(logins, 0);
}

TEST_F(ChannelAgentTest, PlatformMessagesSetThePauseFlagWithOrWithoutACallback) {
  ChannelAgent::Init();
  EXPECT_EQ(ChannelAgent::PlatCacheMessage(), std::string());
  struct Step {
    const char* message;
    bool paused;
  };
  // Only "onPause" and "onResume" change the flag, and other messages leave it: "hello" keeps true
  // and "bye" keeps false.
  for (const Step& s :
       {Step{"onPause", true}, Step{"hello", true}, Step{"onResume", false}, Step{"bye", false}}) {
    // No frame runs in this loop, so the flag and the cached message must be set as the report
    // arrives and not in a queued delivery.
    lib->SendNow(sdk::MessageReport(std::string(s.message)));
    EXPECT_EQ(ChannelAgent::IsPaused(), s.paused) << s.message;
    EXPECT_EQ(ChannelAgent::PlatCacheMessage(), s.message);
  }
  std::vector<NullableString> messages;
  ChannelAgent::SetOnMessageCallBack([&](NullableString m) { messages.push_back(m); });
  lib->Send(sdk::MessageReport(std::string("onPause")));
  Deliver();
  EXPECT_TRUE(ChannelAgent::IsPaused());
  EXPECT_EQ(messages, (std::vector<NullableString>{std::string("onPause")}));
}

TEST_F(ChannelAgentTest, PlatDataIsReadyBeforeTheFirstGetPlatInfoAndTheSdksValuesAfter) {
  // Before any query the bridge already has a data object, ready and with zero and null values, so
  // the game can read it without a null check.
  auto before = ChannelAgent::PlatData();
  EXPECT_TRUE(before->IsReady());
  EXPECT_EQ(before->FacebookShow(), 0);
  EXPECT_EQ(before->ZoneId(), std::nullopt);
  Replies replies;
  replies.platInfo = {1, 2, 3, 4, std::string("zone-7"), false};
  lib->SetReplies(replies);
  auto after = ChannelAgent::GetPlatInfo();
  EXPECT_EQ(after, ChannelAgent::PlatData());
  EXPECT_EQ(after->FacebookShow(), 1);
  EXPECT_EQ(after->MoreBuyShow(), 2);
  EXPECT_EQ(after->FacebookEffectShow(), 3);
  EXPECT_EQ(after->EvalShow(), 4);
  EXPECT_EQ(after->ZoneId(), "zone-7");
  EXPECT_FALSE(after->IsReady());
  EXPECT_THROW(ChannelAgent::SetPlatData(nullptr), std::invalid_argument);
}

TEST_F(ChannelAgentTest, BehaviourReportsRefreshAndSendTheMilestoneName) {
  SetRefreshAction();
  ChannelAgent::BehaviourTrigger(BehaviourType::SelectServer);
  ChannelAgent::BehaviourTriggerParam(BehaviourType::LevelUp, std::vector<std::string>{"12", "13"});
  ChannelAgent::FacebookActive(std::string("share"));
  ChannelAgent::ConnectPlatGM();
  // Makes no call on this platform, as the list of accessor calls below shows. Two refreshes for
  // five calls: only the two behaviour reports ask for user info.
  ChannelAgent::IOSMaiVerifyResult(std::string("ignored"));
  EXPECT_EQ(refreshes, 2);
  std::vector<std::string> seen;
  // Leaves out the set-up and refresh calls, so that what remains is the operations themselves
  // with their arguments.
  for (const sdk::CallRecord& c : lib->Calls()) {
    if (c.target != "Accessor" || c.method == "OnUserInfoGet" || c.method == "Singleton" ||
        c.method == "SetEventListener")
      continue;
    std::string line = c.method;
    for (const auto& a : c.args) line += " " + Platform::Java::ValueText(a);
    seen.push_back(line);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"OnBehaviourTrigger \"SelectServer\"",
                                            "BehaviourTriggerParam \"LevelUp\" [12, 13]",
                                            "FacebookActive \"share\"", "ConnectPlatGM"}));
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Log, "BehaviourTriggerParam arg = [12, 13]"), 1u);
}

TEST_F(ChannelAgentTest, RefreshAndExitRequestsFromTheSdkRunOnTheMainThread) {
  ChannelAgent::Init();
  lib->SendNow(sdk::RefreshUserInfoReport());  // no refresh action: ignored
  lib->SendNow(sdk::RequestExitReport());      // no exit action: ignored
  Frame();
  EXPECT_TRUE(lib->SentUserInfos().empty());

  SetRefreshAction();
  int exits = 0;
  ChannelAgent::SetDoExitAction([&] { ++exits; });
  lib->Send(sdk::RefreshUserInfoReport());
  lib->Send(sdk::RequestExitReport());
  lib->WaitIdle();
  // Both reports have arrived by now, yet neither action has run: the worker only queues them, and
  // the game's code runs in the frame below.
  EXPECT_EQ(refreshes, 0);
  Frame();
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(exits, 1);
  ASSERT_EQ(lib->SentUserInfos().size(), 1u);
  for (const sdk::CallRecord& c : lib->Calls())
    if (c.target == "UserInfo") {
      EXPECT_EQ(c.thread, std::this_thread::get_id());
    }
}

TEST_F(ChannelAgentTest, JavaErrorsPassToTheCaller) {
  SetRefreshAction();
  lib->ThrowOnNext("Login", "java.lang.IllegalStateException", "sdk not initialised");
  try {
    ChannelAgent::Login();
    ADD_FAILURE();
  } catch (const Platform::Java::JavaException& e) {
    EXPECT_EQ(e.JavaClass(), "java.lang.IllegalStateException");
  }
  // A failed listener registration leaves no half-made accessor behind: the next call retries.
  ChannelAgent::Reset();
  lib->ThrowOnNext("SetEventListener", "java.lang.RuntimeException", "busy");
  EXPECT_THROW(ChannelAgent::Init(), Platform::Java::JavaException);
  ChannelAgent::Init();
  // Three attempts: one before the failing Login, one that threw, and the retry. The thrown one
  // must not count as registered, or Init would go on with an accessor that never reports back.
  EXPECT_EQ(Names("Accessor.SetEventListener").size(), 3u);
  EXPECT_TRUE(lib->HasListener());

  lib.reset();  // no library on the device
  ChannelAgent::Reset();
  EXPECT_THROW(ChannelAgent::Init(), Platform::Java::JavaException);
}

TEST_F(ChannelAgentTest, CallbacksThatCallBackIntoTheBridgeDoNotDeadlock) {
  SetRefreshAction();
  Replies replies;
  replies.login = sdk::MakeLoginReport("acc", "tok");
  lib->SetReplies(replies);
  int logins = 0, purchases = 0;
  MaiRequest req;
  req.SetOrderId(std::string("o"));
  ChannelAgent::SetLoginCallBack([&](std::shared_ptr<LoginData>) {
    // Called during the drain with the queue's lock held: the SDK answers from its worker,
    // which must be able to keep reporting into the bridge meanwhile.
    if (++logins < 20) {
      // Calls 1 to 19 each log in and buy again, and the 20th does neither, which gives 20 logins
      // and 19 purchases.
      ChannelAgent::Login();
      ChannelAgent::Mai(req);
      ChannelAgent::GetPlatInfo();
    }
  });
  ChannelAgent::SetMaiCallBack([&](std::shared_ptr<MaiData>) { ++purchases; });
  ChannelAgent::Login();
  // The frame limit turns a lost report into a failed expectation instead of an endless loop.
  for (int frame = 0; frame < 200 && (logins < 20 || purchases < 19); ++frame) {
    for (int i = 0; i < 10; ++i) lib->Send(sdk::MessageReport(std::string("tick")));
    Deliver();
  }
  EXPECT_EQ(logins, 20);
  EXPECT_EQ(purchases, 19);
}

// Reports race the main thread's setters and frames; run under the thread sanitizer.
TEST_F(ChannelAgentTest, ReportsRacingTheSettersArePublishedWhole) {
  // Registers the listener before the thread starts, so its first report already has somewhere to
  // go.
  ChannelAgent::Init();
  std::atomic<bool> stop{false};
  // Rounds of reports the SDK thread has finished; the main thread waits on it.
  std::mutex roundLock;
  std::condition_variable roundDone;
  long rounds = 0;
  std::thread sdkThread([&] {
    for (int i = 0; !stop.load(); ++i) {
      lib->SendNow(
          sdk::LoginReportOf(sdk::MakeLoginReport("acc-" + std::to_string(i), "token-" + std::to_string(i))));
      lib->SendNow(sdk::InitReport("init-" + std::to_string(i)));
      lib->SendNow(sdk::MessageReport(std::string(i % 2 ? "onPause" : "onResume")));
      lib->SendNow(sdk::LogoutReportOf({LogoutReason::Form::String, std::string("r")}));
      {
        // Counted under the lock, as the waiter checks rounds under it; a change made between its
        // check and its sleep could otherwise be missed.
        std::lock_guard<std::mutex> hold(roundLock);
        ++rounds;
      }
      roundDone.notify_all();
    }
  });
  // Waiting for two more rounds is what guarantees a whole one. The round in progress may have
  // sent its login report before the callbacks were set, so its end proves nothing; the next
  // begins and ends after that.
  auto awaitRounds = [&](long n) {
    std::unique_lock<std::mutex> hold(roundLock);
    const long until = rounds + n;
    roundDone.wait(hold, [&] { return rounds >= until; });
  };
  // A plain int is enough, because the callbacks run only in Frame, on this thread.
  int delivered = 0;
  for (int frame = 0; frame < 200; ++frame) {
    if (frame % 2) {
      ChannelAgent::SetLoginCallBack([&](std::shared_ptr<LoginData> d) {
        delivered += d->AccountId()->rfind("acc-", 0) == 0;
        d->customKeyArray = std::vector<std::string>{"mine"};  // the game may write what it got
      });
      ChannelAgent::SetInitCallBack([&](NullableString r) { delivered += r.has_value(); });
      ChannelAgent::SetLogoutCallBack([&](NullableString) { ++delivered; });
      // Every tenth such frame, a whole round reports while the callbacks are set, so
      // this frame's drain has deliveries for certain; the other frames race freely.
      if (frame % 20 == 1) awaitRounds(2);
    } else {
      // Clearing between frames lets reports meet an empty slot both on arrival and in the drain.
      ChannelAgent::SetLoginCallBack(nullptr);
      ChannelAgent::SetInitCallBack(nullptr);
      ChannelAgent::SetLogoutCallBack(nullptr);
    }
    (void)ChannelAgent::IsPaused();
    (void)ChannelAgent::PlatCacheMessage();
    Frame();
  }
  stop.store(true);
  // The thread is joined before the last frame, so that frame delivers what is left with nobody
  // reporting, and before the locals it uses go away.
  sdkThread.join();
  Frame();
  EXPECT_TRUE(lib->ListenerErrors().empty());
  EXPECT_GT(delivered, 0);
}

}  // namespace
}  // namespace Velmora
