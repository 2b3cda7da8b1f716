/*
 * Hands control to the Lua scripts when the component starts, and keeps the outcome in handover_
 * with a message in handoverError_. The registration function binds the boot components and their
 * settable fields to names.
 */
#include "shell/scene/GameManager.h"

#include "engine/core/ComponentFields.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "shell/lua/LuaManager.h"
#include "shell/scene/GameStart.h"

namespace Game {

void GameManager::Start() {
  Engine::Application::SetTargetFrameRate(30);
  LuaManager* lua = LuaManager::Singleton();
  // A missing manager and one without a Lua state both end here; only the message tells them
  // apart.
  if (!lua || !lua->LuaState()) {
    handover_ = Handover::Failed;
    handoverError_ = lua ? "the Lua host is disabled" : "no LuaManager in the first level";
    Engine::Debug::LogError("GameManager: " + handoverError_ + ", the scripts cannot start");
    return;
  }
  try {
    lua->InitStart();
    handover_ = Handover::Running;
  } catch (const std::exception& e) {
    // Recorded before the rethrow, so the failed state stays readable after Start has been left by
    // the exception.
    handover_ = Handover::Failed;
    handoverError_ = e.what();
    throw;  // the engine logs it like any failing start
  }
}

void GameManager::StopGame() { Engine::Application::Quit(0); }

void RegisterStartupComponents() {
  Engine::ComponentRegistry::Register<GameManager>("Game.GameManager");
  Engine::ComponentRegistry::Register<LuaManager>("Game.LuaManager").Field("entryLuaFile", &LuaManager::entryLuaFile);
  Engine::ComponentRegistry::Register<GameStart>("Game.GameStart")
      .Field("firstLevelBundleName", &GameStart::firstLevelBundleName)
      .Field("firstLevelAssetName", &GameStart::firstLevelAssetName)
      .Field("videoPlayer", &GameStart::videoPlayer);
}

}  // namespace Game
