#pragma once
// The 32 object layers and layer masks. Layer names are a project setting: the
// engine's built-in names are present from the start, a project names the others
// with SetLayerName. Main thread only.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct LayerMask {
  static constexpr int kLayerCount = 32;

  int value = 0;

  LayerMask() = default;
  constexpr LayerMask(int v) : value(v) {}  // NOLINT: masks convert from their bits
  operator int() const { return value; }

  // Whether `layer` is in the mask; layers outside [0, 32) are in no mask.
  bool Has(int layer) const { return layer >= 0 && layer < kLayerCount && ((value >> layer) & 1) != 0; }

  // The layer named `name`, or -1.
  static int NameToLayer(std::string_view name);
  // The name of `layer`, or empty for an unnamed or out-of-range layer.
  static std::string LayerToName(int layer);
  // The mask of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  static int GetMask(const std::vector<std::string>& names);

  // Project settings: names a user layer (8 to 31; an empty name clears it). The
  // built-in layers keep their names.
  static bool SetLayerName(int layer, std::string name);
  // Back to the built-in names only (tests).
  static void ResetLayerNames();
};

}  // namespace Engine
