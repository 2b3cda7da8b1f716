/*
 * Hands the first level over to the Lua host and records the outcome in the boot status held by
 * GameStart. Start writes that status and the handover queries only translate it, so no second
 * copy can drift from it.
 */
#include "shell/boot/GameManager.h"

#include "engine/core/ComponentFields.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "shell/boot/GameStart.h"
#include "shell/lua/LuaManager.h"

namespace Game {

void GameManager::Start() {
  Engine::Application::SetTargetFrameRate(30);
  LuaManager* lua = LuaManager::Singleton();
  if (!lua || !lua->LuaState()) {
    const std::string why = lua ? "the Lua host is disabled" : "no LuaManager in the first level";
    GameStart::ReportBoot(BootStatus::Stage::EntryScriptFailed, why);
    Engine::Debug::LogError("GameManager: " + why + ", the scripts cannot start");
    return;
  }
  try {
    lua->InitStart();
    // Reported only once InitStart has returned; an exception skips this line and the stage
    // becomes EntryScriptFailed instead.
    GameStart::ReportBoot(BootStatus::Stage::ScriptsHandedOver);
  } catch (const std::exception& e) {
    GameStart::ReportBoot(BootStatus::Stage::EntryScriptFailed, e.what());
    throw;  // the engine logs it like any failing start
  }
}

GameManager::Handover GameManager::HandoverState() {
  switch (GameStart::Boot().stage) {
    case BootStatus::Stage::ScriptsHandedOver:
      return Handover::Running;
    case BootStatus::Stage::EntryScriptFailed:
      return Handover::Failed;
    // LevelFailed lands here as well, so a failed level load reads as NotYet and has to be checked
    // through GameStart::Boot().
    default:
      return Handover::NotYet;
  }
}

const std::string& GameManager::HandoverError() {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string none;
  const BootStatus& boot = GameStart::Boot();
  return boot.stage == BootStatus::Stage::EntryScriptFailed ? boot.error : none;
}

void GameManager::ResetHandover() { GameStart::ResetBoot(); }

void GameManager::StopGame() { Engine::Application::Quit(0); }

void RegisterStartupComponents() {
  Engine::ComponentRegistry::Register<GameManager>("Game.GameManager");
  LuaManager::RegisterComponentType();
  Engine::ComponentRegistry::Register<GameStart>("Game.GameStart")
      .Field("firstLevelBundleName", &GameStart::firstLevelBundleName)
      .Field("firstLevelAssetName", &GameStart::firstLevelAssetName)
      .Field("videoPlayer", &GameStart::videoPlayer);
}

}  // namespace Game
