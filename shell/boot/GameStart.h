#pragma once
// Game::GameStart: the boot scene's component. Its start-up task keeps the screen
// awake, resets the asset system, loads the local manifest "AssetBundle" and the local
// bundle file information, switches the hash check off and opens the first level in
// single mode, which closes the boot scene.
//
// Boot set-up: without a splash video the task starts when the component starts. With
// a `videoPlayer`, the component's start only hooks EndPlay to the video's end event, so
// the task starts when the video ends or when StopPlay skips it — once either way.
//
// Game::BootStatus: how far the boot got, as a value the client reads each frame. The
// boot scene's task writes the level stages, the first level's GameManager the hand-over
// to the scripts; main thread only.

#include <string>
#include <utility>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/video/VideoPlayer.h"

namespace Game {

struct BootStatus {
  enum class Stage {
    NotStarted,         // no start-up task has begun
    LoadingLevel,       // the task runs: asset system set-up and the first level's load
    LevelFailed,        // the first level did not load; `error` is the asset manager's
    ScriptsHandedOver,  // the first level's GameManager started the Lua host's entry script
    EntryScriptFailed,  // the hand-over failed; `error` says why
  };
  Stage stage = Stage::NotStarted;
  std::string error;
  // The local manifest did not load (in neither the cache nor the package, or not a
  // manifest), which is what fails the first level when the package folder is unusable.
  bool manifestFailed = false;

  bool Failed() const { return stage == Stage::LevelFailed || stage == Stage::EntryScriptFailed; }
};

class GameStart : public Engine::MonoBehaviour {
 public:
  std::string firstLevelBundleName;
  std::string firstLevelAssetName;
  Engine::Ref<Engine::VideoPlayer> videoPlayer;

  void Start() override;
  // A copied template follows, shows or binds the copy's own objects.
  void RemapReferences(const Engine::RefRemap& remap) override;
  // The splash video's end handler.
  void EndPlay(Engine::VideoPlayer* source);
  // The skip control: stops the player, unhooks EndPlay and starts the task.
  void StopPlay(Engine::VideoPlayer* source);
  Engine::Routine startGame();

  // How many times the start-up task has begun (for tests and the client's checks).
  int TaskRuns() const { return taskRuns_; }

  // The text the failed first level's log line starts with; the asset manager's error follows.
  static constexpr const char* kLevelErrorText = "Load Fist Level Error!=>";
  // The local bundle manifest the task loads.
  static constexpr const char* kManifestName = "AssetBundle";
  // The boot's progress, one per process (the boot runs once); ResetBoot before a new boot.
  static const BootStatus& Boot() { return boot_; }
  static void ResetBoot() { boot_ = BootStatus(); }
  // For the start-up's own steps (this task and GameManager).
  static void ReportBoot(BootStatus::Stage stage, std::string error = {}) {
    boot_.stage = stage;
    boot_.error = std::move(error);
  }

 private:
  void RunStartupTask();
  int taskRuns_ = 0;
  bool taskStarted_ = false;
  static inline BootStatus boot_;
};

}  // namespace Game
