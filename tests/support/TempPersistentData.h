#pragma once
// A fresh persistent-data folder for one test: made under the system's temporary folder,
// set as Engine::Application::PersistentDataPath() and removed (with what the test left
// in it) when the object goes, the previous path restored.

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "engine/core/Time.h"

namespace TestSupport {

class TempPersistentData {
 public:
  TempPersistentData() : previous_(Engine::Application::PersistentDataPath()) {
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path();
    do {
      path_ = base / ("velmora-persistent-" + std::to_string(rd()) + std::to_string(rd()));
    } while (std::filesystem::exists(path_));
    std::filesystem::create_directories(path_);
    Engine::Application::SetPersistentDataPath(path_.string());
  }
  ~TempPersistentData() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    Engine::Application::SetPersistentDataPath(previous_);
  }
  TempPersistentData(const TempPersistentData&) = delete;
  TempPersistentData& operator=(const TempPersistentData&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string operator/(const std::string& rel) const { return (path_ / rel).string(); }

 private:
  std::string previous_;
  std::filesystem::path path_;
};

}  // namespace TestSupport
