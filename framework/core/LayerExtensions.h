#pragma once
// Layer masks and the game's named layers, on the engine's layer table.

#include <string>
#include <string_view>
#include <vector>

namespace Orlith {

struct LayerMaskExtension {
  // Bit (layer mod 32) of the mask; a negative layer is in no mask.
  static bool Contains(int mask, int layer);
  // The mask of the layers' names; layers without a name add nothing.
  static int GetMask(const std::vector<int>& layers);
};

}  // namespace Orlith

namespace Game {

struct Layers {
  static constexpr int Default = 0;
  static constexpr int TramsparentFX = 1;
  static constexpr int IgnoreRaycast = 2;
  static constexpr int Water = 4;
  static constexpr int UI = 5;
  static constexpr int QualityScene = 8;
  static constexpr int QualityRole = 9;
  static constexpr int ColliderScene = 10;
  static constexpr int ColliderRole = 11;
  static constexpr int ShadowScene = 12;
  static constexpr int BakeShadowOffScene = 13;
  static constexpr int ShadowOnlyScene = 14;
  static constexpr int QualityRoleNoShadow = 15;

  static int GetMask(const std::vector<int>& layers);
  static int GetMask(const std::vector<std::string>& names);
  static std::string LayerToName(int layer);
  // -1 for a name the layer table does not define.
  static int NameToLayer(std::string_view name);

  // The game's project settings: names the user layers 8 to 15 after the constants.
  static void InstallProjectLayerNames();
};

}  // namespace Game
