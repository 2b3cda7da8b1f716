#pragma once
// Game::GameManager: lives in the first level. When it starts it fixes the frame rate
// at 30 and hands control to the Lua host; from then on the scripts own the game.

#include <string>

#include "engine/core/Object.h"
#include "framework/core/ComponentSingleton.h"

namespace Game {

class TargetArrow;

class GameManager : public ComponentSingleton<GameManager> {
 public:
  // Held for the scripts; no code of the shell reads them.
  Engine::Ref<Engine::Component> TargetArrow;
  int comboClickCount = 0;
  float lastClickTime = 0;

  void Start() override;
  // Quits the application (the client's frame loop ends after this frame).
  static void StopGame();

  // Whether the hand-over to the scripts happened: the client turns a failed entry
  // script into a failed boot. A view of GameStart::Boot(); ResetHandover resets it.
  enum class Handover { NotYet, Running, Failed };
  static Handover HandoverState();
  static const std::string& HandoverError();
  static void ResetHandover();
};

// Registers the start-up components under their type names, so level bundles can
// carry them ("Game.GameManager", "Game.GameStart").
void RegisterStartupComponents();

}  // namespace Game
