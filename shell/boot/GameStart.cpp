#include "shell/boot/GameStart.h"

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "framework/assets/AssetManager.h"
#include "framework/schedule/Scheduler.h"

namespace Game {

void GameStart::Start() {
  if (Engine::VideoPlayer* video = videoPlayer.Get()) {
    video->loopPointReached.Add(this, &GameStart::EndPlay);
    return;
  }
  RunStartupTask();
}

void GameStart::EndPlay(Engine::VideoPlayer*) { RunStartupTask(); }

void GameStart::StopPlay(Engine::VideoPlayer* source) {
  if (source) source->Stop();
  if (Engine::VideoPlayer* video = videoPlayer.Get())
    video->loopPointReached.Remove(this, &GameStart::EndPlay);
  RunStartupTask();
}

void GameStart::RunStartupTask() {
  // The video end and the skip control can both fire; the start-up runs once.
  if (taskStarted_) return;
  taskStarted_ = true;
  Velmora::Scheduler::RunCoroutine(startGame());
}

Engine::Routine GameStart::startGame() {
  ++taskRuns_;
  ReportBoot(BootStatus::Stage::LoadingLevel);
  Engine::Screen::SetSleepTimeout(Engine::Screen::kNeverSleep);
  auto dispose = Velmora::AssetManager::Dispose();
  if (dispose) co_await dispose;
  auto manifest = Velmora::AssetManager::LoadLocalManifest(kManifestName);
  // Null when neither the cache nor the package holds the manifest (the asset manager
  // has logged it). The task goes on, as after any failure of these steps: the level
  // load then fails for want of a manifest, and that ends the boot with its reason.
  if (manifest) co_await manifest;
  boot_.manifestFailed = !manifest || !manifest->Error().empty();
  Velmora::AssetManager::LoadLocalBundleFileInfo();
  Velmora::AssetManager::SetIgnoreHashCheck(true);
  // Copies: the level load closes the boot scene, and this component with it.
  const std::string bundle = firstLevelBundleName;
  const std::string level = firstLevelAssetName;
  auto load =
      Velmora::AssetManager::LoadLevel(bundle, level, static_cast<int>(Engine::LoadSceneMode::Single), true);
  co_await load;
  if (!load->Error().empty()) {
    ReportBoot(BootStatus::Stage::LevelFailed, load->Error());
    Engine::Debug::LogError(kLevelErrorText + load->Error());
  }
}

void GameStart::RemapReferences(const Engine::RefRemap& remap) { videoPlayer = remap.Remap(videoPlayer); }

}  // namespace Game
