#pragma once
// The engine's global light-map list: the baked maps of every open level, which
// renderers name by slot (Renderer::LightmapIndex), the mode they are read in and the
// baked light probes.
// World::Reset empties it. Main thread only.

#include <vector>

#include "engine/core/Object.h"

namespace Engine {

class Texture2D;

struct LightmapData {
  Ref<Texture2D> lightmapColor;
  Ref<Texture2D> lightmapDir;
};

enum class LightmapsMode { NonDirectional = 0, CombinedDirectional = 1 };

class LightmapSettings {
 public:
  // A copy of the list: changing it changes nothing until it is installed.
  static std::vector<LightmapData> Lightmaps();
  static void SetLightmaps(std::vector<LightmapData> maps);
  static int LightmapCount();
  static LightmapsMode Mode();
  static void SetMode(LightmapsMode mode);
  // The scene's baked light probes (an asset the stand-in only holds); null: none.
  static Object* LightProbes();
  static void SetLightProbes(Object* probes);
};

}  // namespace Engine
