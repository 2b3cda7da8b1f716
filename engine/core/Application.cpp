// The application's notices: the device's low-memory notice, the log lines raised as
// logMessageReceived, and the advertising-identifier requests answered a frame later.
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

struct AdvertisingDevice {
  bool supported = true;
  std::string id;
  bool trackingEnabled = false;
  std::string error;
};

struct Notices {
  AdvertisingDevice device;
  std::vector<Application::AdvertisingIdHandler> requests;  // answered at the next frame
  bool raisingLog = false;                                  // main thread: a log subscriber runs
  std::mutex mutex;                                         // guards `lines` (any thread logs)
  std::vector<LogEntry> lines;                              // written off the main thread
};

Notices& TheNotices() {
  static Notices* n = new Notices();  // never destroyed: threads may log during exit
  return *n;
}

void RaiseLog(const LogEntry& e) {
  Notices& n = TheNotices();
  if (n.raisingLog) return;
  n.raisingLog = true;
  // The engine's lines carry no stack trace of their own.
  CallGuarded([&] { Application::logMessageReceived.Invoke(e.text, std::string(), e.type); });
  n.raisingLog = false;
}

}  // namespace

void Application::HookConsole() {
  static const bool hooked = [] {
    Console::AddListener([](const LogEntry& e) {
      if (World::IsMainThread()) {
        RaiseLog(e);
        return;
      }
      Notices& n = TheNotices();
      std::lock_guard lock(n.mutex);
      n.lines.push_back(e);
    });
    return true;
  }();
  (void)hooked;
}

void Application::NotifyLowMemory() {
  CallGuarded([] { lowMemory.Invoke(); });
}

bool Application::RequestAdvertisingIdentifierAsync(AdvertisingIdHandler handler) {
  Notices& n = TheNotices();
  if (!n.device.supported) return false;
  if (handler) n.requests.push_back(std::move(handler));
  return true;
}

void Application::SetAdvertisingIdentifier(std::string id, bool trackingEnabled, std::string errorMsg) {
  AdvertisingDevice& d = TheNotices().device;
  d.id = std::move(id);
  d.trackingEnabled = trackingEnabled;
  d.error = std::move(errorMsg);
}

void Application::SetAdvertisingIdentifierSupported(bool supported) {
  TheNotices().device.supported = supported;
}

void Application::DeliverPending() {
  Notices& n = TheNotices();
  std::vector<LogEntry> lines;
  {
    std::lock_guard lock(n.mutex);
    lines.swap(n.lines);
  }
  for (const LogEntry& e : lines) RaiseLog(e);
  // A request made by a handler is answered at the frame after.
  std::vector<AdvertisingIdHandler> requests;
  requests.swap(n.requests);
  const AdvertisingDevice device = n.device;
  for (auto& h : requests) CallGuarded([&] { h(device.id, device.trackingEnabled, device.error); });
}

void Application::Reset() {
  ResetQuit();
  lowMemory.Clear();
  logMessageReceived.Clear();
  Notices& n = TheNotices();
  n.device = AdvertisingDevice{};
  n.requests.clear();
  std::lock_guard lock(n.mutex);
  n.lines.clear();
}

}  // namespace Engine
