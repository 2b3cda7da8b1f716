#pragma once
// Game::GameStart: the boot scene's component. Its start-up task keeps the screen
// awake, resets the asset system, loads the local manifest "AssetBundle" and the local
// bundle file information, switches the hash check off and opens the first level in
// single mode, which closes the boot scene.
//
// Boot set-up: without a splash video the task starts when the component starts. With
// a `videoPlayer`, the component's start only hooks EndPlay to the video's end event, so
// the task starts when the video ends or when StopPlay skips it — once either way.

#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/video/VideoPlayer.h"

namespace Game {

class GameStart : public Engine::MonoBehaviour {
 public:
  std::string firstLevelBundleName;
  std::string firstLevelAssetName;
  Engine::Ref<Engine::VideoPlayer> videoPlayer;

  void Start() override;
  // The splash video's end handler.
  void EndPlay(Engine::VideoPlayer* source);
  // The skip control: stops the player, unhooks EndPlay and starts the task.
  void StopPlay(Engine::VideoPlayer* source);
  Engine::Routine startGame();

  // How many times the start-up task has begun (for tests and the client's checks).
  int TaskRuns() const { return taskRuns_; }

 private:
  void RunStartupTask();
  int taskRuns_ = 0;
  bool taskStarted_ = false;
};

}  // namespace Game
