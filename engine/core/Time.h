#pragma once
// Frame time, as the engine's Time class gives it. The frame loop (World::Step) is the
// only writer; a test sets the clock by the time step it passes in. Main thread only,
// except RealtimeSinceStartup.

#include <string>

namespace Engine {

class Time {
 public:
  // Scaled seconds of the current frame (unscaled × time scale).
  static float DeltaTime() { return inFixed_ ? fixedDeltaTime_ : deltaTime_; }
  static float UnscaledDeltaTime() { return unscaledDeltaTime_; }
  // Scaled seconds since start-up, at the beginning of this frame.
  static float TimeSinceStartup() { return time_; }
  static float UnscaledTime() { return unscaledTime_; }
  static double RealtimeSinceStartup();
  static float TimeScale() { return timeScale_; }
  static void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  static float FixedDeltaTime() { return fixedDeltaTime_; }
  static void SetFixedDeltaTime(float s) { fixedDeltaTime_ = s > 0 ? s : 0.02f; }
  static float FixedTime() { return fixedTime_; }
  static int FrameCount() { return frameCount_; }
  static bool InFixedTimeStep() { return inFixed_; }

 private:
  friend class World;
  static void Reset();
  static inline float deltaTime_ = 0;
  static inline float unscaledDeltaTime_ = 0;
  static inline float time_ = 0;
  static inline float unscaledTime_ = 0;
  static inline float timeScale_ = 1;
  static inline float fixedDeltaTime_ = 0.02f;
  static inline float fixedTime_ = 0;
  static inline int frameCount_ = 0;
  static inline bool inFixed_ = false;
};

// Application-wide settings and paths (the engine's Application).
class Application {
 public:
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
  static inline int targetFrameRate_ = -1;
  static inline std::string persistentDataPath_;
  static inline std::string streamingAssetsPath_;
  static inline std::string dataPath_;
  static inline bool isEditor_ = false;
  static inline bool isAndroid_ = false;
  static inline bool quitRequested_ = false;
  static inline int exitCode_ = 0;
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
  static int SleepTimeout() { return sleepTimeout_; }
  static void SetSleepTimeout(int t) { sleepTimeout_ = t; }

 private:
  static inline int width_ = 1280;
  static inline int height_ = 720;
  static inline float dpi_ = 320;
  static inline int sleepTimeout_ = kSystemSetting;
};

}  // namespace Engine
