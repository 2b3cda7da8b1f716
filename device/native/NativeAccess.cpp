/*
 * Forwards calls to static Java methods and brings Java callbacks back as C++ functions. Class
 * handles are function-local statics, so the Java class is looked up on the first call and not at
 * program start. Listeners register a handler on a proxy; the handler wraps the user's function
 * and passes it through OnMainThread, which decides between running it now and posting it.
 */
#include "device/native/NativeAccess.h"

#include <optional>
#include <utility>

#include "device/channel/ToMainThread.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace Velmora {

namespace Java = Platform::Java;

namespace {

// Runs `task` now on the main thread, or hands it to the main thread from elsewhere.
void OnMainThread(std::function<void()> task) {
  if (Engine::World::IsMainThread()) {
    Engine::CallGuarded(task);
    return;
  }
  ToMainThread::PostTask(std::move(task));
}

// A null reference has no toString to call, so null is answered before the Java call.
NullableString TextOf(const Java::Object& o) {
  if (o.IsNull()) return std::nullopt;
  return o.Call<NullableString>("toString");
}

}  // namespace

// --- DeviceTool ---

const Java::Class& DeviceTool::GetDeviceTool() {
  static const Java::Class deviceToolClass(kNativeDeviceToolClass);
  return deviceToolClass;
}

NullableString DeviceTool::GetUniqueID() { return GetDeviceTool().CallStatic<NullableString>("getUniqueID"); }
NullableString DeviceTool::GetUUID() { return GetDeviceTool().CallStatic<NullableString>("getUUID"); }
int DeviceTool::GetBatteryLevel() { return GetDeviceTool().CallStatic<int32_t>("getBatteryLevel"); }

// --- DialogManager ---

DialogManager::DialogListener::DialogListener(Task callback) : proxy_(kNativeDialogListenerInterface) {
  // The handler owns the task, and each click passes on a copy, so the task is still there for a
  // further click. The test keeps an empty function from being called, which would throw.
  proxy_.On("onClick", {}, [callback = std::move(callback)](const Java::Args&) {
    if (callback) OnMainThread(callback);
  });
}

const Java::Class& DialogManager::GetDialogManager() {
  static const Java::Class dialogManager(kNativeDialogManagerClass);
  return dialogManager;
}

void DialogManager::showMessage(const std::string& title, const std::string& message,
                                const std::string& buttonLabel, Task buttonListener) {
  const DialogListener button(std::move(buttonListener));
  GetDialogManager().CallStatic("showMessage", title, message, buttonLabel, button.AsObject());
}

void DialogManager::showConfirm(const std::string& title, const std::string& message,
                                const std::string& confirmLabel, Task confirmListener,
                                const std::string& cancelLabel, Task cancelListener) {
  const DialogListener confirm(std::move(confirmListener));
  const DialogListener cancel(std::move(cancelListener));
  GetDialogManager().CallStatic("showConfirm", title, message, confirmLabel, confirm.AsObject(), cancelLabel,
                                cancel.AsObject());
}

// --- PlatformNative ---

NullableString PlatformNative::getProductName() {
  // Both steps sit in the try: making the application object, and the static call on the class
  // whose name that object reports. Either failure ends in the log line and null.
  try {
    const Java::Object application(kNativeApplicationClass);
    return Java::Class(application.ClassName()).CallStatic<NullableString>("getProductName");
  } catch (const std::exception& e) {
    Engine::Debug::LogError(std::string("-1 getProductName error ") + Engine::ExceptionText(e));
    return std::nullopt;
  }
}

// --- ImagePicker ---

ImagePicker::PickListener::PickListener(Callback callback) : proxy_(kNativeImagePickListenerInterface) {
  // The two onPick overloads share one callback object through this pointer, and a posted task
  // holds it too, so the callback lives until the last of them is gone.
  auto shared = std::make_shared<Callback>(std::move(callback));
  auto deliver = [shared](NullableString picked, NullableString scaled) {
    if (*shared)
      OnMainThread(
          [shared, picked = std::move(picked), scaled = std::move(scaled)] { (*shared)(picked, scaled); });
  };
  proxy_.On("onPick", {Java::Type::Object, Java::Type::Object},
            [deliver](const Java::Args& a) { deliver(TextOf(a.Obj(0)), TextOf(a.Obj(1))); });
  // The overloads are told apart by their parameter types. Here the texts arrive as strings and
  // need no toString.
  proxy_.On("onPick", {Java::Type::String, Java::Type::String},
            [deliver](const Java::Args& a) { deliver(a.String(0), a.String(1)); });
}

}  // namespace Velmora
