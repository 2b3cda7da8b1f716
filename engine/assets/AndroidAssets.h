#pragma once
// Stand-in for the phone's application package and its asset reader: a directory on
// disk plays the package's "assets" folder, reached through the same three bridge
// steps as on the phone (player class, current activity, its asset manager). Tests
// can make each step fail. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

namespace Engine::Android {

// One open packaged file, read the way the platform's input stream reads.
class AssetInputStream {
 public:
  virtual ~AssetInputStream() = default;
  // Bytes left to read.
  virtual std::int64_t available() = 0;
  // Skips up to n bytes; returns how many were skipped.
  virtual std::int64_t skip(std::int64_t n) = 0;
  // Reads up to len bytes; returns the count, -1 at the end.
  virtual int read(char* buffer, int len) = 0;
  virtual void close() = 0;
};

class AssetManager {
 public:
  explicit AssetManager(std::string root) : root_(std::move(root)) {}
  // Null when the file is not in the package. `path` uses '/' separators.
  std::unique_ptr<AssetInputStream> open(const std::string& path) const;
  const std::string& Root() const { return root_; }

 private:
  std::string root_;
};

class Activity {
 public:
  explicit Activity(std::string root) : root_(std::move(root)) {}
  // The activity's "getAssets"; null when the stand-in is told to fail.
  std::shared_ptr<AssetManager> getAssets() const;

 private:
  std::string root_;
};

class PlayerClass {
 public:
  // The running activity ("currentActivity"); null when the stand-in is told to fail.
  std::shared_ptr<Activity> currentActivity() const;
};

// The bridge's entry point: null when the player class cannot be found.
std::shared_ptr<PlayerClass> FindPlayerClass();

// --- Stand-in controls ---
// The directory playing the package (the engine's streaming-assets path by default).
void SetPackageRoot(std::string root);
const std::string& PackageRoot();
enum class FailStep { None, PlayerClass, Activity, AssetManager };
void SetFailStep(FailStep step);

}  // namespace Engine::Android
