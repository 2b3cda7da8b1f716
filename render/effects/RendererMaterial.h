#pragma once
// A layered stack of materials per renderer, so several systems can add and remove
// their layer independently: material i (0..9) of layer L sits at key L x 10 + i, and
// the renderer shows the stack in ascending key order. More than 10 materials in one
// layer run into the next layer's keys (callers keep to 10). Property copies from the
// first base material go to the object's per-renderer property block component (looked
// up or added on first use) as values for all of the renderer's materials. Without a
// renderer the steps that need it are skipped. Main thread only.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "render/kit/RendererMaterialPropertyBlock.h"

namespace Game {

enum class RendererMaterialLayer : int { Base = 0, Statue = 1, SkillMat = 3, XRay = 10 };

class RendererMaterial : public Engine::MonoBehaviour {
 public:
  using MaterialPtr = std::shared_ptr<Engine::Material>;
  using MaterialList = std::vector<MaterialPtr>;

  void Init();
  void Add(const MaterialList& materials, int layer, bool needGenerate = true);
  void Add(const MaterialPtr& material, int layer, bool needGenerate = true);
  void Remove(int layer);
  void Revert();
  void CopyPropertiesFromBase(const MaterialPtr& material, const std::vector<std::string>& names);
  void CopyPropertiesFromBase(const MaterialList& materials, const std::vector<std::string>& names);

  bool IsDirty() const { return isDirty_; }
  const MaterialList& BaseMaterials() const { return baseMaterials_; }
  const std::map<int, MaterialPtr>& Stack() const { return materialBST_; }
  // The property block component the copies go to; null until the first copy.
  Orlith::RendererMaterialPropertyBlock* MaterialPropertyBlock() const {
    return materialPropertyBlock_.Get();
  }

  void Awake() override { Init(); }
  void OnEnable() override { Regenerate(); }
  void LateUpdate() override;

 private:
  void RemoveKeys(int layer);
  void Regenerate();

  Engine::Ref<Engine::Renderer> rendererCom_;
  Engine::Ref<Orlith::RendererMaterialPropertyBlock> materialPropertyBlock_;
  MaterialList baseMaterials_;
  std::map<int, MaterialPtr> materialBST_;
  bool isDirty_ = false;
  bool inited_ = false;
};

}  // namespace Game
