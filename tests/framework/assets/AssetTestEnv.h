#pragma once
// A fresh asset system per test: an empty cache in a temporary folder, the built
// fixture package as the application package, a real HTTP server on 127.0.0.1
// serving the fixture's server folder, and the scheduler running.

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/AndroidAssets.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/assets/AssetManager.h"
#include "framework/assets/StreamingAssets.h"
#include "framework/logging/LogSystem.h"
#include "tests/engine/web/TestServer.h"
#include "tests/support/StepUntil.h"

namespace AssetTest {

namespace fs = std::filesystem;

inline std::string Fixture(const std::string& rel) { return std::string(FIXTURE_DIR) + "/" + rel; }

// A folder of this test's own: other builds of the same tests may run at the same time
// on the machine, so the process id is part of the name.
inline fs::path OwnTempDir(const std::string& prefix) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return fs::path(::testing::TempDir()) /
         (prefix + info->test_suite_name() + "_" + info->name() + "_" + std::to_string(::getpid()));
}

inline std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void Spit(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// The published md5 and size of a fixture bundle.
inline std::string Md5Of(const std::string& bundle) {
  const auto j = nlohmann::json::parse(Slurp(Fixture("server/file_json.txt")));
  for (const auto& d : j["datas"])
    if (d["bundleName"] == bundle) return d["md5"];
  return {};
}

// Every file under a folder with its bytes, for "the cache is unchanged" checks.
inline std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  std::map<std::string, std::string> out;
  std::error_code ec;
  if (!fs::exists(dir, ec)) return out;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file()) out[fs::relative(e.path(), dir).generic_string()] = Slurp(e.path());
  return out;
}

class Env : public ::testing::Test {
 protected:
  void SetUp() override {
    static const bool once = [] {
      Velmora::LogSystem::AddAppender(std::make_shared<Velmora::LogConsole>());
      return true;
    }();
    (void)once;
    Engine::World::Reset();
    Engine::Console::Clear();
    root = OwnTempDir("assets_");
    fs::remove_all(root);
    fs::create_directories(root);
    Engine::Application::SetPersistentDataPath((root / "persist").string());
    Engine::Android::SetFailStep(Engine::Android::FailStep::None);
    Engine::Android::SetPackageRoot(Fixture("package"));
    Velmora::StreamingAssets::Reset();
    cache = root / "cache";
    Velmora::AssetManager::CacheStore().SetCachePath(cache.string());
    Velmora::AssetManager::SetDownloadingURL(server.BaseUrl());
    Velmora::AssetManager::SetDefualtUrlVariant("default");
    Velmora::AssetManager::SetIgnoreHashCheck(false);
    Velmora::AssetManager::SetDownloadWorkerCount(4);
    Velmora::AssetManager::SetUnusedBundleAutoReleaseTime(30);
    Velmora::AssetManager::SetReleaseDependenciesBundle(false);
    Engine::World::Step(0.016f);  // start-up hooks: the scheduler
  }
  void TearDown() override {
    Velmora::AssetManager::Dispose();
    Engine::World::Reset();
    Engine::AssetBundle::UnloadAllAssetBundles(false);
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  // Runs frames, with a little real time for the network and the writer thread, until
  // `done`. Work that needs other threads has no frame count it finishes in (a busy
  // machine can starve them for seconds), so without `maxFrames` the bound is a generous
  // minute that only a hang reaches; `maxFrames` is for work done by the frames alone.
  template <class Pred>
  bool Frames(Pred done, int maxFrames = 0) {
    if (maxFrames <= 0) return TestSupport::StepUntil(done, 0.016f);
    for (int i = 0; i < maxFrames && !done(); ++i) Frames(1);
    return done();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Engine::World::Step(0.016f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // Manifest and file information from the package, as start-up does.
  void Boot() {
    auto m = Velmora::AssetManager::LoadLocalManifest("AssetBundle");
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(Frames([&] { return m->IsDone(); }));
    ASSERT_EQ(m->Error(), "");
    Velmora::AssetManager::LoadLocalBundleFileInfo();
    ASSERT_TRUE(Velmora::AssetManager::HasManifest());
  }

  // Installs a catalogue with the given entries (name, size, md5).
  void SetFileInfo(const std::vector<std::tuple<std::string, int, std::string>>& entries) {
    nlohmann::json j = {{"datas", nlohmann::json::array()}};
    for (const auto& [n, s, m] : entries) j["datas"].push_back({{"bundleName", n}, {"size", s}, {"md5", m}});
    Velmora::AssetManager::BundleManager().SetBundleFileInfo(j.dump());
  }

  fs::path root;
  fs::path cache;
  TestSupport::TestServer server{Fixture("server")};
};

}  // namespace AssetTest
