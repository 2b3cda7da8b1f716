#pragma once
// Small static bridges to the maker's native-access Java library: device queries
// (DeviceTool), native dialogs (DialogManager), the product name (PlatformNative) and the
// image-pick listener (ImagePicker::PickListener). Queries and dialog calls are one
// synchronous Java call each on the caller's thread, the main thread. The Java side reports
// clicks and picks on a thread of its own; a listener hands its callback to the main
// thread (Velmora::ToMainThread, next frame) unless it is already there, so the callbacks,
// which touch engine and Lua state, only ever run on the main thread.

#include <functional>
#include <memory>
#include <string>

#include "platform/java/JavaBridge.h"

namespace Velmora {

using NullableString = Platform::Java::NullableString;

inline constexpr const char* kNativeDeviceToolClass = "com.velmora.nativeaccess.DeviceTool";
inline constexpr const char* kNativeDialogManagerClass = "com.velmora.nativeaccess.DialogManager";
inline constexpr const char* kNativeDialogListenerInterface = "com.velmora.nativeaccess.DialogListener";
inline constexpr const char* kNativeApplicationClass = "com.velmora.nativeaccess.ApplicationNative";
inline constexpr const char* kNativeImagePickListenerInterface = "com.velmora.nativeaccess.ImagePickListener";

// Failures of the bridge (a missing class or method, a Java exception) pass to the caller
// as Platform::Java::JavaException.
class DeviceTool {
 public:
  static NullableString GetUniqueID();
  static NullableString GetUUID();
  static int GetBatteryLevel();
  // The class handle, made on first use and kept for the process.
  static const Platform::Java::Class& GetDeviceTool();
};

class DialogManager {
 public:
  using Task = std::function<void()>;

  // A proxy of the Java interface DialogListener that holds one button's task. A click on
  // the main thread runs the task at once; a click on any other thread posts it to the
  // main thread, where it runs in the next frame. A button given no task does nothing.
  class DialogListener {
   public:
    explicit DialogListener(Task callback);
    Platform::Java::Object AsObject() const { return proxy_.AsObject(); }

   private:
    Platform::Java::Proxy proxy_;
  };

  static void showMessage(const std::string& title, const std::string& message,
                          const std::string& buttonLabel, Task buttonListener);
  // Each button gets a listener of its own that holds only its own task.
  static void showConfirm(const std::string& title, const std::string& message,
                          const std::string& confirmLabel, Task confirmListener,
                          const std::string& cancelLabel, Task cancelListener);
  static const Platform::Java::Class& GetDialogManager();
};

class PlatformNative {
 public:
  // Never fails: without the library (or when its call fails) it logs
  // "-1 getProductName error " and the failure's text at error level and returns null.
  static NullableString getProductName();
};

class ImagePicker {
 public:
  using Callback = std::function<void(NullableString pickedPath, NullableString scaledPath)>;

  // A proxy of the Java interface ImagePickListener. onPick(Object, Object) passes each
  // object's toString text (null stays null); onPick(String, String) the texts. The
  // callback runs on the main thread as a dialog listener's task does.
  class PickListener {
   public:
    explicit PickListener(Callback callback);
    Platform::Java::Object AsObject() const { return proxy_.AsObject(); }

   private:
    Platform::Java::Proxy proxy_;
  };
};

}  // namespace Velmora
