/*
 * Reads files from a directory through a chain of handles: FindPlayerClass, currentActivity,
 * getAssets, open. The root is fixed when the activity is made and copied down the chain, so a
 * later SetPackageRoot affects new activities only. The first three steps check g_fail when called
 * and return null if it names them.
 */
#include "engine/assets/AndroidAssets.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/Time.h"

namespace Engine::Android {

namespace {
std::string g_root;
bool g_rootSet = false;
FailStep g_fail = FailStep::None;

class FileStream final : public AssetInputStream {
 public:
  explicit FileStream(std::ifstream in, std::int64_t size) : in_(std::move(in)), left_(size) {}
  std::int64_t available() override { return left_; }
  std::int64_t skip(std::int64_t n) override {
    // A negative n skips nothing and a large one stops at the end: with 10 bytes left, skip(25)
    // returns 10.
    const std::int64_t k = std::clamp<std::int64_t>(n, 0, left_);
    in_.seekg(k, std::ios::cur);
    left_ -= k;
    return k;
  }
  int read(char* buffer, int len) override {
    if (left_ <= 0) return -1;
    const std::int64_t want = std::min<std::int64_t>(len, left_);
    in_.read(buffer, want);
    // Counts what was really read, which can be less than asked for.
    const auto got = static_cast<int>(in_.gcount());
    left_ -= got;
    return got;
  }
  void close() override { in_.close(); }

 private:
  std::ifstream in_;
  std::int64_t left_;
};
}  // namespace

void SetPackageRoot(std::string root) {
  g_root = std::move(root);
  g_rootSet = true;
}
// An empty root still counts as set, because the flag decides and not the string.
const std::string& PackageRoot() { return g_rootSet ? g_root : Application::StreamingAssetsPath(); }
void SetFailStep(FailStep step) { g_fail = step; }

std::unique_ptr<AssetInputStream> AssetManager::open(const std::string& path) const {
  // The package holds only what was packed: nothing above its root.
  if (path.empty() || path.front() == '/' || path.find("..") != std::string::npos) return nullptr;
  // Only files: a folder opens as a stream too, with a nonsense size.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(root_ + "/" + path, ec)) return nullptr;
  // Opened at the end so that tellg gives the size; the seek below returns to the start.
  std::ifstream in(root_ + "/" + path, std::ios::binary | std::ios::ate);
  if (!in) return nullptr;
  const std::int64_t size = in.tellg();
  if (size < 0) return nullptr;
  in.seekg(0);
  return std::make_unique<FileStream>(std::move(in), size);
}

std::shared_ptr<AssetManager> Activity::getAssets() const {
  if (g_fail == FailStep::AssetManager) return nullptr;
  return std::make_shared<AssetManager>(root_);
}

std::shared_ptr<Activity> PlayerClass::currentActivity() const {
  if (g_fail == FailStep::Activity) return nullptr;
  return std::make_shared<Activity>(PackageRoot());
}

std::shared_ptr<PlayerClass> FindPlayerClass() {
  if (g_fail == FailStep::PlayerClass) return nullptr;
  return std::make_shared<PlayerClass>();
}

}  // namespace Engine::Android
