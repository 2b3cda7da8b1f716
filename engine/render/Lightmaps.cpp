/*
 * Keeps the scene's lightmaps, their mode and the light probes in one shared state that World's
 * reset hook returns to its defaults.
 */
#include "engine/render/Lightmaps.h"

#include "engine/core/World.h"

namespace Engine {
namespace {

struct State {
  std::vector<LightmapData> maps;
  LightmapsMode mode = LightmapsMode::CombinedDirectional;
  Ref<Object> probes;
};

State& Get() {
  static State* state = [] {
    auto* s = new State();  // lives for the process; Reset empties it
    World::AddResetHook([s] { *s = State{}; });
    return s;
  }();
  return *state;
}

}  // namespace

// Returns a copy of the list: adding or replacing entries in it has no effect on the scene until
// it is passed to SetLightmaps.
std::vector<LightmapData> LightmapSettings::Lightmaps() { return Get().maps; }
void LightmapSettings::SetLightmaps(std::vector<LightmapData> maps) { Get().maps = std::move(maps); }
int LightmapSettings::LightmapCount() { return static_cast<int>(Get().maps.size()); }
LightmapsMode LightmapSettings::Mode() { return Get().mode; }
void LightmapSettings::SetMode(LightmapsMode mode) { Get().mode = mode; }
Object* LightmapSettings::LightProbes() { return Get().probes.Get(); }
void LightmapSettings::SetLightProbes(Object* probes) { Get().probes = probes; }

}  // namespace Engine
