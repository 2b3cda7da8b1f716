/*
 * Keeps the process-wide table of layer names and turns names into layer numbers and bit masks.
 * The table is built on first use with the built-in names, and SetLayerName fills in user layers.
 */
#include "engine/physics/LayerMask.h"

#include <array>

namespace Engine {
namespace {

using NameTable = std::array<std::string, LayerMask::kLayerCount>;

NameTable BuiltinNames() {
  NameTable t;
  t[0] = "Default";
  t[1] = "TransparentFX";
  t[2] = "Ignore Raycast";
  t[4] = "Water";
  t[5] = "UI";
  return t;
}

NameTable& Names() {
  static NameTable names = BuiltinNames();
  return names;
}

bool IsBuiltin(int layer) { return layer <= 7; }

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so without this an empty name would match layer 3.
  if (name.empty()) return -1;
  const NameTable& t = Names();
  for (int i = 0; i < kLayerCount; ++i)
    if (t[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return Names()[static_cast<size_t>(layer)];
}

// Sets one bit per known name: "Default" (0) and "Water" (4) give 1 | 16 = 17. The shift is
// unsigned so that layer 31 works too.
int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (std::string_view n : names) {
    const int layer = NameToLayer(n);
    if (layer >= 0) mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

int LayerMask::GetMask(const std::vector<std::string>& names) {
  unsigned mask = 0;
  for (const std::string& n : names) {
    const int layer = NameToLayer(n);
    if (layer >= 0) mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

bool LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount || IsBuiltin(layer)) return false;
  Names()[static_cast<size_t>(layer)] = std::move(name);
  return true;
}

void LayerMask::ResetLayerNames() { Names() = BuiltinNames(); }

}  // namespace Engine
