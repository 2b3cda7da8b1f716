#pragma once
// Battle layout numbers for the scripts: formation distances and a battle camera's pose
// (data assets in bundles), and a text shared between battle scripts. Main thread only.
//
// Documents (data assets of types "Game.BattlePosCoreData" and "Game.BattleCamTranData"):
//   {"F2CDis": 2.5, "B2FDis": 1.5, "SideDis": 1.2}
//   {"CamPos": [0, 8, -10], "CamRota": [30, 0, 0]}
// A missing field keeps its default (0); a field of the wrong kind refuses the document.

#include <string>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Transform.h"

namespace Game {

class BattlePosCoreData : public Engine::Asset {
 public:
  static constexpr const char* kDataTypeName = "Game.BattlePosCoreData";
  BattlePosCoreData() : Engine::Asset("BattlePosCoreData") {}
  float F2CDis = 0;   // front row to centre
  float B2FDis = 0;   // back row to front row
  float SideDis = 0;  // between neighbours of a row
};

class BattleCamTranData : public Engine::Asset {
 public:
  static constexpr const char* kDataTypeName = "Game.BattleCamTranData";
  BattleCamTranData() : Engine::Asset("BattleCamTranData") {}
  Engine::Vector3 CamPos{0, 0, 0};
  Engine::Vector3 CamRota{0, 0, 0};  // Euler degrees
};

// Registers the readers of both documents for bundles (idempotent).
void RegisterBattleDataAssetTypes();

class BattleDataLinker {
 public:
  static inline std::string data;
};

}  // namespace Game
