#pragma once
// Frame time, as the engine's Time class gives it. The frame loop (World::Step) is the
// only writer; a test sets the clock by the time step it passes in. Main thread only,
// except RealtimeSinceStartup (its set value is atomic).

#include <atomic>
#include <string>

#include "engine/core/Action.h"
#include "engine/core/Debug.h"
#include "engine/core/Delegate.h"
#include "engine/core/DelegateEvent.h"

namespace Engine {

class Time {
 public:
  // Scaled seconds of the current frame (unscaled × time scale).
  static float DeltaTime() { return inFixed_ ? fixedDeltaTime_ : deltaTime_; }
  static float UnscaledDeltaTime() { return unscaledDeltaTime_; }
  // Scaled seconds since start-up, at the beginning of this frame.
  static float TimeSinceStartup() { return time_; }
  static float UnscaledTime() { return unscaledTime_; }
  // Scaled seconds since the last single-mode scene load finished (since Reset before any).
  static float TimeSinceLevelLoad() { return time_ - levelLoadTime_; }
  // Seconds of the process clock, or, once a test has set it, the value set plus the
  // unscaled time of every frame stepped since. World::Reset returns to the process clock.
  static double RealtimeSinceStartup();
  static void SetRealtimeSinceStartup(double seconds);
  static float TimeScale() { return timeScale_; }
  static void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  static float FixedDeltaTime() { return fixedDeltaTime_; }
  static void SetFixedDeltaTime(float s) { fixedDeltaTime_ = s > 0 ? s : 0.02f; }
  static float FixedTime() { return fixedTime_; }
  static int FrameCount() { return frameCount_; }
  // Puts the frame counter at `count`; the frames stepped afterwards count on from it.
  // World::Reset puts it back at 0.
  static void SetFrameCount(int count) { frameCount_ = count; }
  // Puts the scaled and unscaled clocks at `seconds` (the time since a level load moves
  // with them); frames stepped afterwards count on from there.
  static void SetTime(float seconds) {
    levelLoadTime_ += seconds - time_;
    time_ = seconds;
    unscaledTime_ = seconds;
  }
  static bool InFixedTimeStep() { return inFixed_; }

 private:
  friend class World;
  static void Reset();
  static inline float deltaTime_ = 0;
  static inline float unscaledDeltaTime_ = 0;
  static inline float time_ = 0;
  static inline float unscaledTime_ = 0;
  static inline float levelLoadTime_ = 0;
  static inline std::atomic<bool> realtimeSet_{false};
  static inline std::atomic<double> realtime_{0};
  static inline float timeScale_ = 1;
  static inline float fixedDeltaTime_ = 0.02f;
  static inline float fixedTime_ = 0;
  static inline int frameCount_ = 0;
  static inline bool inFixed_ = false;
};

// A local date and time to the millisecond, as the engine's DateTime.Now reads it.
struct LocalDateTime {
  int year = 2000;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

// The device's wall clock. A test sets it to a fixed local time, which stays where it
// was put (frames do not move it) until set again, Release, or World::Reset.
// Main thread only.
class WallClock {
 public:
  static LocalDateTime Now();
  static void Set(const LocalDateTime& now);
  // Today's date is irrelevant to most readers: the time of day on 2000-01-01.
  static void SetTimeOfDay(int hour, int minute, int second, int millisecond = 0);
  static void Release();

 private:
  static inline bool set_ = false;
  static inline LocalDateTime now_;
};

// Application-wide settings and paths (the engine's Application), and the device's
// notices: low memory, the log lines, the advertising identifier.
class Application {
 public:
  // The device's answer to an advertising-identifier request.
  using AdvertisingIdHandler =
      Delegate<"Engine.Application.AdvertisingIdHandler",
               void(std::string advertisingId, bool trackingEnabled, std::string errorMsg)>;
  using LowMemoryHandler = Delegate<"Engine.Application.LowMemoryHandler", void()>;
  using LogMessageHandler = Delegate<"Engine.Application.LogMessageHandler",
                                     void(std::string condition, std::string stackTrace, LogType type)>;

  // Raised on the main thread when the device runs short of memory.
  static inline Event<LowMemoryHandler> lowMemory;
  // Raised on the main thread for every line the engine's log writes: at once for a
  // line written on the main thread, at the start of the next frame for one written on
  // another thread. A line a subscriber writes while it is being called is not raised
  // again (it would raise without end).
  static inline Event<LogMessageHandler> logMessageReceived;

  // The device's low-memory notice (the platform layer calls it; tests stand in for it).
  static void NotifyLowMemory();
  // Asks the device for its advertising identifier. The answer comes on the main thread
  // at the start of the next frame. False, and no answer, where the device has none.
  static bool RequestAdvertisingIdentifierAsync(AdvertisingIdHandler handler);
  // What the device answers (by default: supported, an empty identifier, no tracking).
  static void SetAdvertisingIdentifier(std::string id, bool trackingEnabled, std::string errorMsg = {});
  static void SetAdvertisingIdentifierSupported(bool supported);

  static int TargetFrameRate() { return targetFrameRate_; }
  static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  // Where the game keeps its own files (the asset cache, the log).
  static const std::string& PersistentDataPath() { return persistentDataPath_; }
  static void SetPersistentDataPath(std::string p) { persistentDataPath_ = std::move(p); }
  // The application package's read-only files.
  static const std::string& StreamingAssetsPath() { return streamingAssetsPath_; }
  static void SetStreamingAssetsPath(std::string p) { streamingAssetsPath_ = std::move(p); }
  // The application's own data folder (read-only game data).
  static const std::string& DataPath() { return dataPath_; }
  static void SetDataPath(std::string p) { dataPath_ = std::move(p); }
  static bool IsEditor() { return isEditor_; }
  static void SetIsEditor(bool e) { isEditor_ = e; }
  static bool IsAndroid() { return isAndroid_; }
  static void SetIsAndroid(bool a) { isAndroid_ = a; }
  // The application as its settings name it, and the engine that runs it.
  static const std::string& Version() { return version_; }
  static void SetVersion(std::string v) { version_ = std::move(v); }
  static const std::string& CompanyName() { return companyName_; }
  static void SetCompanyName(std::string n) { companyName_ = std::move(n); }
  static const std::string& ProductName() { return productName_; }
  static void SetProductName(std::string n) { productName_ = std::move(n); }
  // The device's language by its English name ("English", "ChineseSimplified", ...).
  static const std::string& SystemLanguage() { return systemLanguage_; }
  static void SetSystemLanguage(std::string l) { systemLanguage_ = std::move(l); }
  static const char* EngineVersion() { return "1.0.0-standin"; }
  // Asks the frame loop to stop after the current frame.
  static void Quit(int exitCode = 0) {
    quitRequested_ = true;
    exitCode_ = exitCode;
  }
  static bool QuitRequested() { return quitRequested_; }
  static int ExitCode() { return exitCode_; }
  static void ResetQuit() {
    quitRequested_ = false;
    exitCode_ = 0;
  }

 private:
  friend class World;
  // Called by the world: its construction (the log hook), the start of every frame
  // (answers and log lines due), and Reset (no subscribers, nothing pending).
  static void HookConsole();
  static void DeliverPending();
  static void Reset();
  static inline int targetFrameRate_ = -1;
  static inline std::string persistentDataPath_;
  static inline std::string streamingAssetsPath_;
  static inline std::string dataPath_;
  static inline bool isEditor_ = false;
  static inline bool isAndroid_ = false;
  static inline std::string version_ = "1.0";
  static inline std::string companyName_ = "Velmora";
  static inline std::string productName_ = "Velmora";
  static inline std::string systemLanguage_ = "English";
  static inline bool quitRequested_ = false;
  static inline int exitCode_ = 0;
};

// A display mode, which may differ from the window's size.
struct Resolution {
  int width = 0, height = 0;
  int refreshRate = 60;
};

class Screen {
 public:
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;
  static int Width() { return width_; }
  static int Height() { return height_; }
  static void SetResolution(int w, int h) {
    width_ = w;
    height_ = h;
  }
  static float Dpi() { return dpi_; }
  static void SetDpi(float dpi) { dpi_ = dpi; }
  // The window's size at the refresh rate, unless a test set a mode of its own.
  static Resolution CurrentResolution() {
    return currentResolution_.width > 0 ? currentResolution_ : Resolution{width_, height_, refreshRate_};
  }
  static void SetCurrentResolution(Resolution r) { currentResolution_ = r; }
  static int SleepTimeout() { return sleepTimeout_; }
  static void SetSleepTimeout(int t) { sleepTimeout_ = t; }

 private:
  static inline int width_ = 1280;
  static inline int height_ = 720;
  static inline float dpi_ = 320;
  static inline int refreshRate_ = 60;
  static inline Resolution currentResolution_{};
  static inline int sleepTimeout_ = kSystemSetting;
};

}  // namespace Engine
