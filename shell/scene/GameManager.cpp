#include "shell/scene/GameManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "shell/lua/LuaManager.h"
#include "shell/scene/GameStart.h"

namespace Game {

void GameManager::Start() {
  Engine::Application::SetTargetFrameRate(30);
  if (LuaManager* lua = LuaManager::Singleton()) {
    lua->InitStart();
  } else {
    Engine::Debug::LogError("GameManager: no LuaManager in the level, the scripts cannot start");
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
