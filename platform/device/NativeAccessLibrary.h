#pragma once
// A stand-in for the maker's Android native-access library, written as Java classes of the
// Java-bridge stand-in and registered under their Java names:
//
//   com.velmora.nativeaccess.DeviceTool         static getUniqueID(), getUUID(), getBatteryLevel()
//   com.velmora.nativeaccess.DialogManager      static showMessage(...), showConfirm(...)
//   com.velmora.nativeaccess.DialogListener     the button listener interface the game implements
//   com.velmora.nativeaccess.ApplicationNative  new ApplicationNative(); static getProductName()
//   com.velmora.nativeaccess.ImagePickListener  the pick listener interface the game implements
//
// Game code reaches it only through the bridge, as on a phone. Tests use this class to
// script what it answers, to read back every call the game made (with its arguments and
// thread) and the dialogs it shows, and to press a dialog's buttons the way a phone does:
// from the library's own UI thread (Click) or from the caller's (ClickNow).

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/java/JavaValue.h"

namespace Platform::NativeAccess {

using Java::NullableString;

inline constexpr const char* kDeviceToolClass = "com.velmora.nativeaccess.DeviceTool";
inline constexpr const char* kDialogManagerClass = "com.velmora.nativeaccess.DialogManager";
inline constexpr const char* kDialogListenerInterface = "com.velmora.nativeaccess.DialogListener";
inline constexpr const char* kApplicationNativeClass = "com.velmora.nativeaccess.ApplicationNative";
inline constexpr const char* kImagePickListenerInterface = "com.velmora.nativeaccess.ImagePickListener";

// One call the game made into the library.
struct CallRecord {
  std::string target;  // short class name: "DeviceTool", "DialogManager", "ApplicationNative"
  std::string method;  // "<init>" for the constructor
  Java::JArgs args;
  std::thread::id thread;
  // "DeviceTool.getUniqueID"
  std::string Name() const { return target + "." + method; }
};

// A dialog the game asked for, with the listeners of its buttons.
struct Dialog {
  enum class Kind { Message, Confirm };
  Kind kind = Kind::Message;
  NullableString title, message;
  // Message: the one button. Confirm: confirm, then cancel.
  std::vector<NullableString> labels;
  std::vector<Java::JRef> listeners;
};

// What the library answers.
struct Replies {
  NullableString uniqueId = std::string("device-0001");
  NullableString uuid = std::string("00000000-0000-4000-8000-000000000001");
  int32_t batteryLevel = 100;
  NullableString productName = std::string("Velmora");
};

class Library {
 public:
  // Registers the library's Java classes and starts its UI thread.
  Library();
  // Stops the UI thread (dropping clicks not yet made) and unregisters the classes.
  ~Library();
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  void SetReplies(Replies replies);
  // The next call of `method` (any class of the library) throws this Java exception.
  void ThrowOnNext(std::string method, std::string exceptionClass, std::string message);

  std::vector<CallRecord> Calls() const;
  std::vector<std::string> CallNames() const;
  void ClearCalls();
  std::vector<Dialog> Dialogs() const;

  // Presses button `button` (0: the message's button or confirm, 1: cancel) of dialog
  // `dialog` (in the order shown) on the library's UI thread. Returns at once.
  void Click(std::size_t dialog, std::size_t button);
  // The same on the calling thread; false when there is no such button or its listener threw.
  bool ClickNow(std::size_t dialog, std::size_t button);
  // Blocks until every queued click has been made.
  void WaitIdle();
  std::thread::id UiThread() const;
  // Texts of the exceptions the listeners threw back into the library.
  std::vector<std::string> ListenerErrors() const;

  struct State;

 private:
  void Run();
  std::shared_ptr<State> state_;
  std::thread worker_;
};

}  // namespace Platform::NativeAccess
