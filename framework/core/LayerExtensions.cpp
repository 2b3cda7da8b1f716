/*
 * Tests layer masks and builds them from layer numbers or names, using the engine's layer table
 * for every name. Numbers are turned into names first, so a layer needs a name in that table
 * before it can add a bit to a mask.
 */
#include "framework/core/LayerExtensions.h"

#include "engine/physics/LayerMask.h"

namespace Orlith {

bool LayerMaskExtension::Contains(int mask, int layer) {
  // The remainder of a negative layer can be negative, and shifting by that is undefined.
  if (layer < 0) return false;
  // Layer numbers wrap at 32: mask 2 contains layer 1, and also layer 33.
  return ((static_cast<unsigned>(mask) >> (layer % 32)) & 1u) != 0;
}

int LayerMaskExtension::GetMask(const std::vector<int>& layers) {
  std::vector<std::string> names;
  for (int layer : layers) {
    std::string name = Engine::LayerMask::LayerToName(layer);
    if (!name.empty()) names.push_back(std::move(name));
  }
  return Engine::LayerMask::GetMask(names);
}

}  // namespace Orlith

namespace Game {

int Layers::GetMask(const std::vector<int>& layers) { return Orlith::LayerMaskExtension::GetMask(layers); }
int Layers::GetMask(const std::vector<std::string>& names) { return Engine::LayerMask::GetMask(names); }
std::string Layers::LayerToName(int layer) { return Engine::LayerMask::LayerToName(layer); }
int Layers::NameToLayer(std::string_view name) { return Engine::LayerMask::NameToLayer(name); }

void Layers::InstallProjectLayerNames() {
  static const struct {
    int layer;
    const char* name;
  } kNames[] = {{QualityScene, "QualityScene"},       {QualityRole, "QualityRole"},
                {ColliderScene, "ColliderScene"},     {ColliderRole, "ColliderRole"},
                {ShadowScene, "ShadowScene"},         {BakeShadowOffScene, "BakeShadowOffScene"},
                {ShadowOnlyScene, "ShadowOnlyScene"}, {QualityRoleNoShadow, "QualityRoleNoShadow"}};
  for (const auto& n : kNames) Engine::LayerMask::SetLayerName(n.layer, n.name);
}

}  // namespace Game
