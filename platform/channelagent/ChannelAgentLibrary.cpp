/*
 * Plays a Java channel-agent library for the game. The constructor registers Java classes whose
 * methods record each call in a shared State and, for some accessor calls, queue a scripted
 * report. A single worker thread takes reports from a queue sorted by due time, turns each into a
 * listener method name with its arguments, and invokes the listener with no lock held. Tests steer
 * this through the Library methods, which read or change the same State under its one lock. That
 * lock is not recursive, so code holding it must use QueueLocked and Keep, not Queue or Record.
 */
#include "platform/channelagent/ChannelAgentLibrary.h"

#include <deque>
#include <map>

#include "platform/java/JavaVm.h"

namespace Platform::ChannelAgent {

using Java::JArgs;
using Java::JavaException;
using Java::JClass;
using Java::JObject;
using Java::JRef;
using Java::JValue;
using Java::Type;

// Shared by the library, its worker and every Java object it hands out (which may
// outlive the library). `lock` guards every field below it; any thread.
struct Library::State {
  std::mutex lock;
  std::condition_variable wake;  // the worker: a report queued or stop
  std::condition_variable idle;  // WaitIdle: the queue ran empty
  Replies replies;
  // Key of the queue: due time first, then the order of queueing. Two reports due at the same
  // instant with seq 4 and 5 go out as 4, then 5.
  struct Due {
    std::chrono::steady_clock::time_point at;
    unsigned long long seq;
    bool operator<(const Due& o) const { return at != o.at ? at < o.at : seq < o.seq; }
  };
  std::map<Due, Report> queue;
  // Queued while held: their delays count from Release.
  struct Held {
    std::chrono::milliseconds delay;
    Report report;
  };
  std::vector<Held> held;
  bool holding = false;
  unsigned long long nextSeq = 0;
  // Reports taken off the queue whose listener call has not returned yet. WaitIdle needs it
  // because the queue is already empty while the last report is still being delivered.
  int inFlight = 0;
  bool stop = false;
  JRef listener;
  // The accessor's methods hold the state and the state holds the accessor, a reference cycle that
  // lasts until the destructor resets this field.
  JRef accessor;
  std::optional<std::size_t> recordLimit;  // none: keep every record
  std::deque<CallRecord> calls;
  std::deque<SentUserInfo> userInfos;
  std::deque<SentMaiRequest> requests;
  std::deque<std::string> listenerErrors;
  // Accessor method name to exception class and message. There is one slot per method, so
  // scripting the same method again before it is called replaces the earlier entry.
  std::map<std::string, std::pair<std::string, std::string>> throwNext;
  // Number of Mai calls that got past the argument check. It goes up even if no reply is sent or
  // the request record is trimmed, and nothing sets it back, so session ids stay unique within one
  // library.
  int purchases = 0;
  std::thread::id worker;

  // Appends to one of the record lists, keeping it within the limit. Hold `lock`.
  template <class T>
  void Keep(std::deque<T>& list, T entry) {
    if (recordLimit && *recordLimit == 0) return;
    list.push_back(std::move(entry));
    Trim(list);
  }
  // Drops from the front, so the newest entries stay: with a limit of 3, a list of 5 loses its 2
  // oldest. Hold `lock`.
  template <class T>
  void Trim(std::deque<T>& list) {
    while (recordLimit && list.size() > *recordLimit) list.pop_front();
  }

  // Takes the lock itself and notes the calling thread, so it must run on the thread that made the
  // call.
  void Record(const char* target, const std::string& method, const JArgs& args) {
    std::lock_guard<std::mutex> hold(lock);
    if (recordLimit && *recordLimit == 0) return;  // not even a copy of the arguments
    Keep(calls, CallRecord{target, method, args, std::this_thread::get_id()});
  }

  // Hold `lock`.
  void QueueLocked(Report report, std::chrono::milliseconds delay,
                   std::chrono::steady_clock::time_point from) {
    // The sequence number makes each key unique. Without it, a second report with the same due
    // time would not be inserted, because a map keeps only one entry per key.
    queue.emplace(Due{from + delay, nextSeq++}, std::move(report));
  }

  void Queue(Report report, std::chrono::milliseconds delay) {
    {
      std::lock_guard<std::mutex> hold(lock);
      if (holding) {
        held.push_back({delay, std::move(report)});
        return;
      }
      QueueLocked(std::move(report), delay, std::chrono::steady_clock::now());
    }
    // Needed even when the worker already waits for a later report: the new one may be due sooner,
    // and the worker then has to pick a shorter wait.
    wake.notify_all();
  }

  // Throws the exception scripted for `method`, once.
  void MaybeThrow(const std::string& method) {
    // The entry is copied out and erased under the lock before the throw, so of two threads
    // calling the same method only one gets the exception.
    std::pair<std::string, std::string> ex;
    {
      std::lock_guard<std::mutex> hold(lock);
      auto it = throwNext.find(method);
      if (it == throwNext.end()) return;
      ex = it->second;
      throwNext.erase(it);
    }
    throw JavaException(ex.first, ex.second);
  }

  // Gives a handler one consistent set of answers and leaves the lock free, which the handler
  // needs since Queue locks again.
  Replies RepliesCopy() {
    std::lock_guard<std::mutex> hold(lock);
    return replies;
  }
};

namespace {

using StatePtr = std::shared_ptr<Library::State>;

// Returns a pointer into the given string, past its last dot: in
// "com.velmora.channelagent.Accessor" that dot is at index 24, so the result starts at 25 with
// "Accessor". The callers pass the dotted class constants, which live as long as the program.
const char* ShortName(const char* javaName) {
  std::string_view n(javaName);
  return javaName + n.rfind('.') + 1;
}

JValue Str(const NullableString& s) { return JValue(s); }

// --- Report objects handed to the listener ---

class PlatInfoObject final : public JObject {
 public:
  PlatInfoObject(StatePtr state, PlatInfoValues v) : JObject(kPlatInfoClass) {
    // Each getter keeps its own copy of the value, so a later SetReplies does not change an object
    // the game already holds. The name is captured as a bare pointer and must therefore be a
    // string literal.
    auto getter = [this, state](const char* name, Type type, JValue value) {
      Define(name, {}, type, [state, name, value](const JArgs& a) {
        state->Record(ShortName(kPlatInfoClass), name, a);
        return value;
      });
    };
    getter("GetFacebookShow", Type::Int, JValue(v.facebookShow));
    getter("GetMoreMaiShow", Type::Int, JValue(v.moreMaiShow));
    getter("GetFacebookEffectShow", Type::Int, JValue(v.facebookEffectShow));
    getter("GetEvalShow", Type::Int, JValue(v.evalShow));
    getter("GetPlatInfoZoneId", Type::String, Str(v.zoneId));
    getter("GetPlatInfoReady", Type::Bool, JValue(v.ready));
  }
};

class LoginResultObject final : public JObject {
 public:
  LoginResultObject(StatePtr state, const LoginReport& r) : JObject(kLoginResultClass) {
    auto getter = [this, state](const char* name, Type type, JValue value) {
      Define(name, {}, type, [state, name, value](const JArgs& a) {
        state->Record(ShortName(kLoginResultClass), name, a);
        return value;
      });
    };
    getter("GetAccountId", Type::String, Str(r.accountId));
    getter("GetToken", Type::String, Str(r.token));
    getter("GetUserName", Type::String, Str(r.userName));
    getter("GetError", Type::String, Str(r.error));
    getter("GetTimeStamp", Type::String, Str(r.timeStamp));
    getter("GetDynamicParams", Type::StringArray, JValue(r.dynamicParams));
    // Stays a null reference when the report has no custom map. A map that is present but has no
    // entries still gives the game a map object, so the two cases differ for the caller.
    JRef map;
    if (r.custom) {
      auto m = std::make_shared<Java::JavaStringMap>();
      for (const auto& [k, v] : *r.custom) m->Put(k, v);
      map = m;
    }
    getter("GetCustomArray", Type::Object, JValue(map));
  }
};

class MaiResultObject final : public JObject {
 public:
  MaiResultObject(StatePtr state, const MaiReport& r) : JObject(kMaiResultClass) {
    auto getter = [this, state](const char* name, JValue value) {
      Define(name, {}, Type::String, [state, name, value](const JArgs& a) {
        state->Record(ShortName(kMaiResultClass), name, a);
        return value;
      });
    };
    getter("GetSessionId", Str(r.sessionId));
    getter("GetTimeStamp", Str(r.timeStamp));
    getter("GetError", Str(r.error));
    getter("GetUserData", Str(r.userData));
  }
};

class LogoutReasonObject final : public JObject {
 public:
  LogoutReasonObject(StatePtr state, std::string text) : JObject(kLogoutReasonClass) {
    // The text can be reached only through toString, and reading it shows up in the records as
    // "LogoutReason.toString".
    Define("toString", {}, Type::String, [state, text](const JArgs& a) {
      state->Record(ShortName(kLogoutReasonClass), "toString", a);
      return JValue(NullableString(text));
    });
  }
};

// --- Objects the game builds and fills ---

class UserInfoObject final : public JObject {
 public:
  // Ties each Java setter name to the field it fills. The setters capture `this`, so they may run
  // only while the object is alive.
  explicit UserInfoObject(StatePtr state) : JObject(kUserInfoClass) {
    IntSetter(state, "SetRoleId", &SentUserInfo::roleId);
    StrSetter(state, "SetRoleName", &SentUserInfo::roleName);
    IntSetter(state, "SetRoleLevel", &SentUserInfo::roleLevel);
    StrSetter(state, "SetProfession", &SentUserInfo::profession);
    IntSetter(state, "SetZoneId", &SentUserInfo::zoneId);
    StrSetter(state, "SetZoneName", &SentUserInfo::zoneName);
    IntSetter(state, "SetCurrency", &SentUserInfo::currency);
    IntSetter(state, "SetDiamond", &SentUserInfo::diamond);
    IntSetter(state, "SetVip", &SentUserInfo::vip);
    StrSetter(state, "SetPartyName", &SentUserInfo::partyName);
    StrSetter(state, "SetSign", &SentUserInfo::sign);
    StrSetter(state, "SetAccountId", &SentUserInfo::accountId);
    StrSetter(state, "SetLoginUrl", &SentUserInfo::loginUrl);
    StrSetter(state, "SetChargeUrl", &SentUserInfo::chargeUrl);
    StrSetter(state, "SetIP", &SentUserInfo::ip);
    StrSetter(state, "SetRoleCreateTime", &SentUserInfo::roleCreateTime);
  }
  // Returns a copy, so setters called after the object was sent do not alter what was recorded as
  // sent.
  SentUserInfo Snapshot() {
    std::lock_guard<std::mutex> hold(lock_);
    return values_;
  }

 private:
  // Records the call first and takes lock_ afterwards, so the state's lock and lock_ are not held
  // at the same time. Calling a setter twice keeps the last value but lists its name twice in
  // setterOrder.
  void IntSetter(const StatePtr& state, const char* name, int32_t SentUserInfo::*field) {
    Define(name, {Type::Int}, Type::Void, [this, state, name, field](const JArgs& a) {
      state->Record(ShortName(kUserInfoClass), name, a);
      std::lock_guard<std::mutex> hold(lock_);
      values_.*field = std::get<int32_t>(a[0]);
      values_.setterOrder.push_back(name);
      return JValue();
    });
  }
  void StrSetter(const StatePtr& state, const char* name, NullableString SentUserInfo::*field) {
    Define(name, {Type::String}, Type::Void, [this, state, name, field](const JArgs& a) {
      state->Record(ShortName(kUserInfoClass), name, a);
      std::lock_guard<std::mutex> hold(lock_);
      values_.*field = std::get<NullableString>(a[0]);
      values_.setterOrder.push_back(name);
      return JValue();
    });
  }
  std::mutex lock_;  // guards values_; any thread
  SentUserInfo values_;
};

// Works as the user info object does, with one shared mutex for the values and the setter order,
// so a snapshot sees both in step.
class MaiRequestObject final : public JObject {
 public:
  explicit MaiRequestObject(StatePtr state) : JObject(kMaiRequestClass) {
    StrSetter(state, "SetOrderId", &SentMaiRequest::orderId);
    StrSetter(state, "SetProductId", &SentMaiRequest::productId);
    StrSetter(state, "SetProductName", &SentMaiRequest::productName);
    StrSetter(state, "SetProductDescription", &SentMaiRequest::productDescription);
    IntSetter(state, "SetCount", &SentMaiRequest::count);
    IntSetter(state, "SetMoneyAmount", &SentMaiRequest::moneyAmount);
    IntSetter(state, "SetCurrencyAmount", &SentMaiRequest::currencyAmount);
    StrSetter(state, "SetCurrencyName", &SentMaiRequest::currencyName);
  }
  SentMaiRequest Snapshot() {
    std::lock_guard<std::mutex> hold(lock_);
    return values_;
  }

 private:
  void IntSetter(const StatePtr& state, const char* name, int32_t SentMaiRequest::*field) {
    Define(name, {Type::Int}, Type::Void, [this, state, name, field](const JArgs& a) {
      state->Record(ShortName(kMaiRequestClass), name, a);
      std::lock_guard<std::mutex> hold(lock_);
      values_.*field = std::get<int32_t>(a[0]);
      values_.setterOrder.push_back(name);
      return JValue();
    });
  }
  void StrSetter(const StatePtr& state, const char* name, NullableString SentMaiRequest::*field) {
    Define(name, {Type::String}, Type::Void, [this, state, name, field](const JArgs& a) {
      state->Record(ShortName(kMaiRequestClass), name, a);
      std::lock_guard<std::mutex> hold(lock_);
      values_.*field = std::get<NullableString>(a[0]);
      values_.setterOrder.push_back(name);
      return JValue();
    });
  }
  std::mutex lock_;  // guards values_; any thread
  SentMaiRequest values_;
};

// --- The accessor ---

class AccessorObject final : public JObject {
 public:
  explicit AccessorObject(StatePtr state) : JObject(kAccessorClass) {
    // Both checks come before the assignment, so a refused argument leaves the previous listener
    // in place.
    Method(state, "SetEventListener", {Type::Object}, Type::Void, [state](const JArgs& a) {
      const JRef& l = std::get<JRef>(a[0]);
      if (!l) throw JavaException(Java::Exceptions::kNullPointer, "SetEventListener(null)");
      if (!l->Implements(kListenerInterface))
        throw JavaException(Java::Exceptions::kClassCast, l->ClassName() + " is not a " + kListenerInterface);
      std::lock_guard<std::mutex> hold(state->lock);
      state->listener = l;
      return JValue();
    });
    // The answer goes through the queue instead of being a direct call, so the listener hears it
    // on the worker thread. With a delay of 0 that can happen even before Init has returned to the
    // game. Login and Logout work the same way.
    Method(state, "Init", {}, Type::Void, [state](const JArgs&) {
      Replies r = state->RepliesCopy();
      if (r.onInit) state->Queue(InitReport(r.initResult), r.delay);
      return JValue();
    });
    Method(state, "Login", {}, Type::Void, [state](const JArgs&) {
      Replies r = state->RepliesCopy();
      if (r.onLogin) state->Queue(LoginReportOf(r.login), r.delay);
      return JValue();
    });
    Method(state, "Logout", {}, Type::Void, [state](const JArgs&) {
      Replies r = state->RepliesCopy();
      if (r.onLogout) state->Queue(LogoutReportOf(r.logout), r.delay);
      return JValue();
    });
    Method(state, "AgentId", {}, Type::String,
           [state](const JArgs&) { return JValue(state->RepliesCopy().agentId); });
    // This method and the next three have no effect beyond the record and a scripted exception,
    // both of which Method adds.
    Method(state, "OnBehaviourTrigger", {Type::String}, Type::Void, [](const JArgs&) { return JValue(); });
    Method(state, "BehaviourTriggerParam", {Type::String, Type::StringArray}, Type::Void,
           [](const JArgs&) { return JValue(); });
    Method(state, "FacebookActive", {Type::String}, Type::Void, [](const JArgs&) { return JValue(); });
    Method(state, "ConnectPlatGM", {}, Type::Void, [](const JArgs&) { return JValue(); });
    // Builds a new object for each call from the replies set at that moment.
    Method(state, "GetPlatInfo", {}, Type::Object, [state](const JArgs&) {
      return JValue(JRef(std::make_shared<PlatInfoObject>(state, state->RepliesCopy().platInfo)));
    });
    Method(state, "OnUserInfoGet", {Type::Object}, Type::Void, [state](const JArgs& a) {
      // A null reference also ends up here as a null pointer, so passing null raises the class
      // cast exception as well.
      auto* info = dynamic_cast<UserInfoObject*>(std::get<JRef>(a[0]).get());
      if (!info)
        throw JavaException(Java::Exceptions::kClassCast,
                            std::string("OnUserInfoGet needs a ") + kUserInfoClass);
      // Taken before the state's lock, which keeps the two locks from nesting.
      SentUserInfo snapshot = info->Snapshot();
      std::lock_guard<std::mutex> hold(state->lock);
      state->Keep(state->userInfos, std::move(snapshot));
      return JValue();
    });
    Method(state, "Mai", {Type::Object}, Type::Void, [state](const JArgs& a) {
      auto* req = dynamic_cast<MaiRequestObject*>(std::get<JRef>(a[0]).get());
      if (!req)
        throw JavaException(Java::Exceptions::kClassCast, std::string("Mai needs a ") + kMaiRequestClass);
      SentMaiRequest snapshot = req->Snapshot();
      Replies r;
      int n;
      {
        // The record, the replies and the purchase number are taken in one locked step, so
        // concurrent purchases get numbers in the order of their records.
        std::lock_guard<std::mutex> hold(state->lock);
        // Copied, not moved, because the order id is still needed for the reply below.
        state->Keep(state->requests, snapshot);
        r = state->replies;
        n = ++state->purchases;
      }
      // Outside the locked block, since Queue takes the same lock. The second purchase with order
      // id "A7" is answered with session id "session-2", time stamp "0" and user data "A7".
      if (r.onMai)
        state->Queue(
            MaiReportOf({"session-" + std::to_string(n), std::string("0"), std::string(), snapshot.orderId}),
            r.delay);
      return JValue();
    });
  }

 private:
  // Wraps every accessor method in a fixed order: record, scripted exception, body. A call that
  // throws by script is therefore still found in Calls, but has none of its usual effects, such as
  // a queued report or a new purchase number.
  void Method(const StatePtr& state, const char* name, std::vector<Type> params, Type result,
              std::function<JValue(const JArgs&)> body) {
    Define(name, std::move(params), result, [state, name, body = std::move(body)](const JArgs& a) {
      state->Record(ShortName(kAccessorClass), name, a);
      state->MaybeThrow(name);
      return body(a);
    });
  }
};

const char* ListenerMethod(Report::Kind kind) {
  switch (kind) {
    case Report::Kind::Init:
      return "onInit";
    case Report::Kind::Login:
      return "onLogin";
    case Report::Kind::Mai:
      return "onMai";
    case Report::Kind::Logout:
      return "onLogout";
    case Report::Kind::RefreshUserInfo:
      return "onRefreshUserInfo";
    case Report::Kind::RequestExit:
      return "onRequestExit";
    case Report::Kind::Message:
      return "onMessage";
  }
  // Reached only by a value outside the enumeration, since each kind returns above.
  return "?";
}

// Builds the single argument, or none, that the method chosen by ListenerMethod takes. The two
// switches must agree: a new kind needs a case in both.
JArgs ListenerArgs(const StatePtr& state, const Report& r) {
  switch (r.kind) {
    case Report::Kind::Init:
    case Report::Kind::Message:
      return {JValue(r.text)};
    case Report::Kind::Login:
      return {JValue(JRef(std::make_shared<LoginResultObject>(state, r.login)))};
    case Report::Kind::Mai:
      return {JValue(JRef(std::make_shared<MaiResultObject>(state, r.mai)))};
    case Report::Kind::Logout:
      // The form decides which onLogout overload is meant. The string form passes the text as it
      // is, even null; the object form passes a null reference for a null text and otherwise an
      // object that yields the text through toString.
      if (r.logout.form == LogoutReason::Form::String) return {JValue(r.logout.text)};
      if (!r.logout.text) return {JValue(JRef())};
      return {JValue(JRef(std::make_shared<LogoutReasonObject>(state, *r.logout.text)))};
    case Report::Kind::RefreshUserInfo:
      return {JValue(JRef(std::make_shared<JObject>("java.lang.Object")))};
    case Report::Kind::RequestExit:
      return {};
  }
  return {};
}

// Calls the listener on this thread, outside the library's lock.
bool Deliver(const StatePtr& state, const Report& r) {
  // The local reference keeps the listener alive through the call even if SetEventListener
  // replaces it meanwhile.
  JRef listener;
  {
    std::lock_guard<std::mutex> hold(state->lock);
    listener = state->listener;
  }
  if (!listener) return false;
  try {
    listener->Invoke(ListenerMethod(r.kind), ListenerArgs(state, r), Type::Void);
    return true;
  } catch (const JavaException& e) {
    // Locked again only after the listener has returned by throwing. Other exception types than
    // JavaException are not turned into a record and pass on to the caller.
    std::lock_guard<std::mutex> hold(state->lock);
    state->Keep(state->listenerErrors, std::string(e.what()));
    return false;
  }
}

// Without `make` the class is registered by name but given no constructor here. That is the case
// for the report classes, whose objects this library creates itself.
std::shared_ptr<JClass> ObjectClass(const char* name, const StatePtr& state,
                                    std::function<JRef(const StatePtr&)> make = nullptr) {
  auto cls = std::make_shared<JClass>(name);
  if (make) cls->SetConstructor([state, make] { return make(state); });
  return cls;
}

}  // namespace

Library::Library() : state_(std::make_shared<State>()) {
  Java::RegisterStandardClasses();
  state_->accessor = std::make_shared<AccessorObject>(state_);
  auto accessor = std::make_shared<JClass>(kAccessorClass);
  StatePtr state = state_;
  // Hands out the one accessor built above, so all callers share it. Singleton does not go through
  // Method, so ThrowOnNext has no effect on it.
  accessor->DefineStatic("Singleton", {}, Type::Object, [state](const JArgs& a) {
    state->Record(ShortName(kAccessorClass), "Singleton", a);
    return JValue(state->accessor);
  });
  Java::JavaVm::RegisterClass(accessor);
  Java::JavaVm::RegisterClass(ObjectClass(kUserInfoClass, state_, [](const StatePtr& s) -> JRef {
    s->Record(ShortName(kUserInfoClass), "<init>", {});
    return std::make_shared<UserInfoObject>(s);
  }));
  Java::JavaVm::RegisterClass(ObjectClass(kMaiRequestClass, state_, [](const StatePtr& s) -> JRef {
    s->Record(ShortName(kMaiRequestClass), "<init>", {});
    return std::make_shared<MaiRequestObject>(s);
  }));
  Java::JavaVm::RegisterClass(std::make_shared<JClass>(kListenerInterface, true));
  for (const char* report : {kPlatInfoClass, kLoginResultClass, kMaiResultClass, kLogoutReasonClass})
    Java::JavaVm::RegisterClass(ObjectClass(report, state_));
  // Started after the classes and the accessor are in place, because Run uses the state from its
  // first step.
  worker_ = std::thread([this] { Run(); });
  std::lock_guard<std::mutex> hold(state_->lock);
  state_->worker = worker_.get_id();
}

// Must not run on the worker thread, for instance from within a listener call, because a thread
// cannot join itself. A report already being delivered is finished first; those still queued or
// held are dropped.
Library::~Library() {
  {
    std::lock_guard<std::mutex> hold(state_->lock);
    state_->stop = true;
    state_->queue.clear();
    state_->held.clear();
  }
  state_->wake.notify_all();
  // Joined without the lock, which Run has to take again before it can see `stop` and return.
  worker_.join();
  for (const char* name : {kAccessorClass, kUserInfoClass, kMaiRequestClass, kListenerInterface,
                           kPlatInfoClass, kLoginResultClass, kMaiResultClass, kLogoutReasonClass})
    Java::JavaVm::UnregisterClass(name);
  // The listener may hold on to the game's objects, and the recorded arguments hold
  // objects that point back at the state: let them all go with the library.
  std::lock_guard<std::mutex> hold(state_->lock);
  state_->listener.reset();
  state_->accessor.reset();
  state_->calls.clear();
}

// Holds the lock except while waiting and while calling the listener. After every wait it starts
// over from the top, so spurious wakeups, a stop and newly queued reports are all handled by the
// same checks.
void Library::Run() {
  std::unique_lock<std::mutex> hold(state_->lock);
  for (;;) {
    if (state_->stop) return;
    if (state_->queue.empty()) {
      // Only the worker raises inFlight, and it is here, so an empty queue means that nothing is
      // being delivered either.
      state_->idle.notify_all();
      state_->wake.wait(hold);
      continue;
    }
    auto first = state_->queue.begin();
    if (first->first.at > std::chrono::steady_clock::now()) {
      // Sleeps until the earliest report is due or a notification comes. If it waits for one 500
      // ms away and another is queued for 100 ms, it wakes, finds the new one at the front and
      // waits for that instead.
      state_->wake.wait_until(hold, first->first.at);
      continue;
    }
    Report report = std::move(first->second);
    state_->queue.erase(first);
    // Raised before the lock is released, so WaitIdle cannot see an empty queue and a zero count
    // while the listener is still running.
    ++state_->inFlight;
    hold.unlock();
    Deliver(state_, report);
    hold.lock();
    --state_->inFlight;
  }
}

// Affects later calls only: a reply already queued or held keeps the content and delay it was
// given.
void Library::SetReplies(Replies replies) {
  std::lock_guard<std::mutex> hold(state_->lock);
  state_->replies = std::move(replies);
}

void Library::Send(Report report, std::chrono::milliseconds delay) {
  state_->Queue(std::move(report), delay);
}

// Goes past the queue, so it ignores Hold, and WaitIdle does not wait for it.
bool Library::SendNow(const Report& report) { return Deliver(state_, report); }

void Library::WaitIdle() {
  std::unique_lock<std::mutex> hold(state_->lock);
  // Returns at once if nothing is pending. Called from the listener on the worker thread it would
  // wait forever, since inFlight stays at 1 until that very call returns.
  state_->idle.wait(hold, [&] { return state_->stop || (state_->queue.empty() && state_->inFlight == 0); });
}

void Library::Hold() {
  std::lock_guard<std::mutex> hold(state_->lock);
  state_->holding = true;
}

// Reports held as A with 20 ms, B with 10 ms and C with 20 ms go out as B, A, C: the delay decides
// first, then the order of queueing. Clearing the flag and moving the reports happen under one
// lock, so a report sent meanwhile is either moved here or queued after them.
void Library::Release() {
  {
    std::lock_guard<std::mutex> hold(state_->lock);
    state_->holding = false;
    const auto now = std::chrono::steady_clock::now();  // one time for all: their order is their delays
    for (State::Held& h : state_->held) state_->QueueLocked(std::move(h.report), h.delay, now);
    state_->held.clear();
  }
  state_->wake.notify_all();
}

// Applies at once to what is already recorded, not only to new entries.
void Library::SetRecordLimit(std::size_t limit) {
  std::lock_guard<std::mutex> hold(state_->lock);
  state_->recordLimit = limit;
  state_->Trim(state_->calls);
  state_->Trim(state_->userInfos);
  state_->Trim(state_->requests);
  state_->Trim(state_->listenerErrors);
}

// The name is matched exactly against the accessor's method names; an entry for any other name
// just stays unused.
void Library::ThrowOnNext(std::string method, std::string exceptionClass, std::string message) {
  std::lock_guard<std::mutex> hold(state_->lock);
  state_->throwNext[std::move(method)] = {std::move(exceptionClass), std::move(message)};
}

std::vector<CallRecord> Library::Calls() const {
  std::lock_guard<std::mutex> hold(state_->lock);
  return {state_->calls.begin(), state_->calls.end()};
}

std::vector<std::string> Library::CallNames() const {
  std::vector<std::string> names;
  // Works on the copy that Calls returns, so the lock is not held while the names are built.
  for (const CallRecord& c : Calls()) names.push_back(c.Name());
  return names;
}

// Leaves the user infos, requests, listener errors and the purchase counter as they are, so the
// next session id goes on from the last one.
void Library::ClearCalls() {
  std::lock_guard<std::mutex> hold(state_->lock);
  state_->calls.clear();
}

std::vector<SentUserInfo> Library::SentUserInfos() const {
  std::lock_guard<std::mutex> hold(state_->lock);
  return {state_->userInfos.begin(), state_->userInfos.end()};
}

std::vector<SentMaiRequest> Library::SentRequests() const {
  std::lock_guard<std::mutex> hold(state_->lock);
  return {state_->requests.begin(), state_->requests.end()};
}

std::vector<std::string> Library::ListenerErrors() const {
  std::lock_guard<std::mutex> hold(state_->lock);
  return {state_->listenerErrors.begin(), state_->listenerErrors.end()};
}

bool Library::HasListener() const {
  std::lock_guard<std::mutex> hold(state_->lock);
  return state_->listener != nullptr;
}

std::thread::id Library::WorkerThread() const {
  std::lock_guard<std::mutex> hold(state_->lock);
  return state_->worker;
}

// The custom map is always present in the result, even without entries, so the game gets a map
// object. For a null map, reset `custom` afterwards; dynamicParams keeps its default.
LoginReport MakeLoginReport(std::string accountId, std::string token,
                            std::map<std::string, std::string> custom) {
  LoginReport r;
  r.accountId = std::move(accountId);
  r.token = std::move(token);
  r.userName = std::string("player");
  r.error = std::string();
  r.timeStamp = std::string("1700000000");
  r.custom = std::move(custom);
  return r;
}

// Shares the text field with MessageReport. The kind alone decides which fields ListenerArgs
// reads, so the others can keep their defaults.
Report InitReport(NullableString result) {
  Report r;
  r.kind = Report::Kind::Init;
  r.text = std::move(result);
  return r;
}

Report LoginReportOf(LoginReport login) {
  Report r;
  r.kind = Report::Kind::Login;
  r.login = std::move(login);
  return r;
}

Report MaiReportOf(MaiReport mai) {
  Report r;
  r.kind = Report::Kind::Mai;
  r.mai = std::move(mai);
  return r;
}

Report LogoutReportOf(LogoutReason reason) {
  Report r;
  r.kind = Report::Kind::Logout;
  r.logout = std::move(reason);
  return r;
}

Report MessageReport(NullableString param) {
  Report r;
  r.kind = Report::Kind::Message;
  r.text = std::move(param);
  return r;
}

// Carries no data: ListenerArgs supplies a plain java.lang.Object as the argument.
Report RefreshUserInfoReport() {
  Report r;
  r.kind = Report::Kind::RefreshUserInfo;
  return r;
}

// Leads to onRequestExit with an empty argument list.
Report RequestExitReport() {
  Report r;
  r.kind = Report::Kind::RequestExit;
  return r;
}

}  // namespace Platform::ChannelAgent
