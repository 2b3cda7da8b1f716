#pragma once
// Battle layout numbers for the scripts: formation distances (a data asset), a battle
// camera's pose, and a text shared between battle scripts. Main thread only.

#include <string>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Transform.h"

namespace Game {

class BattlePosCoreData : public Engine::Asset {
 public:
  BattlePosCoreData() : Engine::Asset("BattlePosCoreData") {}
  float F2CDis = 0;   // front row to centre
  float B2FDis = 0;   // back row to front row
  float SideDis = 0;  // between neighbours of a row
};

class BattleCamTranData : public Engine::Asset {
 public:
  BattleCamTranData() : Engine::Asset("BattleCamTranData") {}
  Engine::Vector3 CamPos{0, 0, 0};
  Engine::Vector3 CamRota{0, 0, 0};  // Euler degrees
};

class BattleDataLinker {
 public:
  static inline std::string data;
};

}  // namespace Game
