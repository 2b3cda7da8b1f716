#pragma once
// Gives materials back textures their assets do not reference (so loading the material
// does not pull the texture in): when the object starts, one job per texture goes into
// the shared asynchronous job queue; each loads its texture through the lazy field and
// sets it on the material under its property name.
//
// Every job reports itself complete to the queue exactly once on every path (a material
// or texture that is none, a loader or setter that throws, the component destroyed
// meanwhile), because the queue runs one job at a time and level loading waits behind
// it. A texture that arrives after the component was destroyed is not set. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "framework/pools/UnreferenceAssetsField.h"

namespace Game {

class MaterialTextureRestore : public Engine::MonoBehaviour {
 public:
  struct MatTex {
    std::string propertyName;
    Orlith::UnreferenceTexturelField texture;
  };
  struct Data {
    std::shared_ptr<Engine::Material> mat;
    std::vector<MatTex> textures;
  };

  std::vector<Data> matsConfigs;
  bool hasDestroy = false;

  void Start() override;
  void OnDestroy() override { hasDestroy = true; }
};

}  // namespace Game
