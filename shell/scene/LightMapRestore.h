#pragma once
// Re-attaches a level's baked light maps when the level is shown and detaches them when
// it is hidden, so a cached (hidden) level does not hold slots in the engine's global
// light-map list. The textures are lazy references, loaded once through the shared load
// queue the first time the component is enabled; enabling it again later re-attaches
// without loading.
//
// Detaching shortens the global list, which shifts the slots of maps attached after
// ours: every other attached restore then finds its slots again and re-indexes its
// renderers. Main thread only.

#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Component.h"
#include "engine/render/Renderer.h"
#include "framework/pools/UnreferenceAssetsField.h"

namespace Game {

class LightMapRestore : public Engine::MonoBehaviour {
 public:
  enum class State { Unloaded = 0, Loading = 1, Loaded = 2 };

  struct LightmapEntry {
    Orlith::UnreferenceTexturelField asset;
    Engine::Ref<Engine::Texture2D> texture;
    int lightmapDataIndex = -1;  // slot in the engine's list; -1: not attached
  };
  struct RendererEntry {
    Engine::Ref<Engine::Renderer> renderer;
    glm::vec4 scaleOffset{1, 1, 0, 0};
    int index = -1;  // into lightmaps
  };

  // Registers "Game.LightMapRestore": {"lightmaps": [{"asset": key}], "renderers":
  // [{"renderer": reference, "scaleOffset": [4], "index": n}]}.
  static void RegisterComponentType();

  void Awake() override;
  // A copied template follows, shows or binds the copy's own objects.
  void RemapReferences(const Engine::RefRemap& remap) override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  State GetState() const { return state; }
  bool HasSetToLmData() const { return hasSetToLmData; }

  std::vector<LightmapEntry> lightmaps;
  std::vector<RendererEntry> renderers;
  State state = State::Unloaded;
  bool hasSetToLmData = false;

 private:
  void StartLoading();
  void QueueLoads();
  void Attach();
  void ReIndex();
  void Detach();
  // Finds this restore's records in the engine's list again after another one left.
  void Relocate();
  std::size_t loadedCount_ = 0;
};

}  // namespace Game
