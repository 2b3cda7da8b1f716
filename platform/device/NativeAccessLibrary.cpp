#include "platform/device/NativeAccessLibrary.h"

#include <map>
#include <string_view>

#include "platform/java/JavaVm.h"

namespace Platform::NativeAccess {

using Java::JArgs;
using Java::JavaException;
using Java::JClass;
using Java::JRef;
using Java::JValue;
using Java::Type;

// Shared by the library, its UI thread and the Java classes it registers (which a caller
// may still hold). `lock` guards every field below it; any thread.
struct Library::State {
  mutable std::mutex lock;
  std::condition_variable wake;  // the UI thread: a click queued or stop
  std::condition_variable idle;  // WaitIdle: the queue ran empty
  Replies replies;
  std::deque<CallRecord> calls;
  std::vector<Dialog> dialogs;
  std::deque<std::pair<std::size_t, std::size_t>> clicks;
  int inFlight = 0;
  bool stop = false;
  std::map<std::string, std::pair<std::string, std::string>> throwNext;
  std::vector<std::string> listenerErrors;
  std::thread::id ui;

  // Records the call, then throws what a test scripted for the method.
  void Enter(const char* target, const char* method, const JArgs& args) {
    std::pair<std::string, std::string> ex;
    {
      std::lock_guard<std::mutex> hold(lock);
      calls.push_back(CallRecord{target, method, args, std::this_thread::get_id()});
      auto it = throwNext.find(method);
      if (it == throwNext.end()) return;
      ex = it->second;
      throwNext.erase(it);
    }
    throw JavaException(ex.first, ex.second);
  }
  Replies RepliesCopy() const {
    std::lock_guard<std::mutex> hold(lock);
    return replies;
  }
};

namespace {

using StatePtr = std::shared_ptr<Library::State>;

const char* ShortName(const char* javaName) {
  std::string_view n(javaName);
  return javaName + n.rfind('.') + 1;
}

// A listener argument: a live object implementing the interface.
JRef CheckedListener(const JValue& v) {
  const JRef& l = std::get<JRef>(v);
  if (!l) throw JavaException(Java::Exceptions::kNullPointer, "listener is null");
  if (!l->Implements(kDialogListenerInterface))
    throw JavaException(Java::Exceptions::kClassCast,
                        l->ClassName() + " is not a " + kDialogListenerInterface);
  return l;
}

NullableString Str(const JValue& v) { return std::get<NullableString>(v); }

// Presses a button on this thread, outside the library's lock.
bool Press(const StatePtr& state, std::size_t dialog, std::size_t button) {
  JRef listener;
  {
    std::lock_guard<std::mutex> hold(state->lock);
    if (dialog >= state->dialogs.size() || button >= state->dialogs[dialog].listeners.size()) return false;
    listener = state->dialogs[dialog].listeners[button];
  }
  try {
    listener->Invoke("onClick", {}, Type::Void);
    return true;
  } catch (const JavaException& e) {
    std::lock_guard<std::mutex> hold(state->lock);
    state->listenerErrors.emplace_back(e.what());
    return false;
  }
}

}  // namespace

Library::Library() : state_(std::make_shared<State>()) {
  StatePtr state = state_;
  const char* deviceTool = ShortName(kDeviceToolClass);
  auto tool = std::make_shared<JClass>(kDeviceToolClass);
  tool->DefineStatic("getUniqueID", {}, Type::String, [state, deviceTool](const JArgs& a) {
    state->Enter(deviceTool, "getUniqueID", a);
    return JValue(state->RepliesCopy().uniqueId);
  });
  tool->DefineStatic("getUUID", {}, Type::String, [state, deviceTool](const JArgs& a) {
    state->Enter(deviceTool, "getUUID", a);
    return JValue(state->RepliesCopy().uuid);
  });
  tool->DefineStatic("getBatteryLevel", {}, Type::Int, [state, deviceTool](const JArgs& a) {
    state->Enter(deviceTool, "getBatteryLevel", a);
    return JValue(state->RepliesCopy().batteryLevel);
  });
  Java::JavaVm::RegisterClass(tool);

  const char* dialogs = ShortName(kDialogManagerClass);
  auto manager = std::make_shared<JClass>(kDialogManagerClass);
  manager->DefineStatic(
      "showMessage", {Type::String, Type::String, Type::String, Type::Object}, Type::Void,
      [state, dialogs](const JArgs& a) {
        state->Enter(dialogs, "showMessage", a);
        Dialog d{Dialog::Kind::Message, Str(a[0]), Str(a[1]), {Str(a[2])}, {CheckedListener(a[3])}};
        std::lock_guard<std::mutex> hold(state->lock);
        state->dialogs.push_back(std::move(d));
        return JValue();
      });
  manager->DefineStatic("showConfirm",
                        {Type::String, Type::String, Type::String, Type::Object, Type::String, Type::Object},
                        Type::Void, [state, dialogs](const JArgs& a) {
                          state->Enter(dialogs, "showConfirm", a);
                          Dialog d{Dialog::Kind::Confirm,
                                   Str(a[0]),
                                   Str(a[1]),
                                   {Str(a[2]), Str(a[4])},
                                   {CheckedListener(a[3]), CheckedListener(a[5])}};
                          std::lock_guard<std::mutex> hold(state->lock);
                          state->dialogs.push_back(std::move(d));
                          return JValue();
                        });
  Java::JavaVm::RegisterClass(manager);

  const char* app = ShortName(kApplicationNativeClass);
  auto application = std::make_shared<JClass>(kApplicationNativeClass);
  application->SetConstructor([state, app]() -> JRef {
    state->Enter(app, "<init>", {});
    return std::make_shared<Java::JObject>(kApplicationNativeClass);
  });
  application->DefineStatic("getProductName", {}, Type::String, [state, app](const JArgs& a) {
    state->Enter(app, "getProductName", a);
    return JValue(state->RepliesCopy().productName);
  });
  Java::JavaVm::RegisterClass(application);
  Java::JavaVm::RegisterClass(std::make_shared<JClass>(kDialogListenerInterface, true));
  Java::JavaVm::RegisterClass(std::make_shared<JClass>(kImagePickListenerInterface, true));

  worker_ = std::thread([this] { Run(); });
  std::lock_guard<std::mutex> hold(state_->lock);
  state_->ui = worker_.get_id();
}

Library::~Library() {
  {
    std::lock_guard<std::mutex> hold(state_->lock);
    state_->stop = true;
    state_->clicks.clear();
  }
  state_->wake.notify_all();
  worker_.join();
  for (const char* name : {kDeviceToolClass, kDialogManagerClass, kApplicationNativeClass,
                           kDialogListenerInterface, kImagePickListenerInterface})
    Java::JavaVm::UnregisterClass(name);
  // The listeners hold the game's tasks: let them go with the library.
  std::lock_guard<std::mutex> hold(state_->lock);
  state_->dialogs.clear();
  state_->calls.clear();
}

void Library::Run() {
  std::unique_lock<std::mutex> hold(state_->lock);
  for (;;) {
    if (state_->stop) return;
    if (state_->clicks.empty()) {
      state_->idle.notify_all();
      state_->wake.wait(hold);
      continue;
    }
    const auto [dialog, button] = state_->clicks.front();
    state_->clicks.pop_front();
    ++state_->inFlight;
    hold.unlock();
    Press(state_, dialog, button);
    hold.lock();
    --state_->inFlight;
  }
}

void Library::SetReplies(Replies replies) {
  std::lock_guard<std::mutex> hold(state_->lock);
  state_->replies = std::move(replies);
}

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
  for (const CallRecord& c : Calls()) names.push_back(c.Name());
  return names;
}

void Library::ClearCalls() {
  std::lock_guard<std::mutex> hold(state_->lock);
  state_->calls.clear();
}

std::vector<Dialog> Library::Dialogs() const {
  std::lock_guard<std::mutex> hold(state_->lock);
  return state_->dialogs;
}

void Library::Click(std::size_t dialog, std::size_t button) {
  {
    std::lock_guard<std::mutex> hold(state_->lock);
    state_->clicks.emplace_back(dialog, button);
  }
  state_->wake.notify_all();
}

bool Library::ClickNow(std::size_t dialog, std::size_t button) { return Press(state_, dialog, button); }

void Library::WaitIdle() {
  std::unique_lock<std::mutex> hold(state_->lock);
  state_->idle.wait(hold, [this] { return state_->clicks.empty() && state_->inFlight == 0; });
}

std::thread::id Library::UiThread() const {
  std::lock_guard<std::mutex> hold(state_->lock);
  return state_->ui;
}

std::vector<std::string> Library::ListenerErrors() const {
  std::lock_guard<std::mutex> hold(state_->lock);
  return state_->listenerErrors;
}

}  // namespace Platform::NativeAccess
