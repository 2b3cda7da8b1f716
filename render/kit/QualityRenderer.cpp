// The per-tier material configuration as a template field, and the renderer that puts it on.
#include "render/kit/QualityRenderer.h"

#include <algorithm>

#include "engine/core/ComponentFields.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "framework/pools/UnreferenceAssetsFieldCodec.h"
#include "render/kit/Quality.h"

namespace Engine {

// The per-tier material configuration inline, as the parallel arrays it is stored as:
// {"matKeys": ["Low", "High"], "matValues": ["<key>", "<key>"]}; null for none.
template <>
struct FieldCodec<std::shared_ptr<Orlith::QualityMaterialConfig>> {
  using Config = Orlith::QualityMaterialConfig;
  // Stricter than the tier codecs: an unknown member name is an error. The new config is filled on
  // the side and moved into out only when both arrays were read, so an exception leaves the
  // previous config in place.
  static void Read(const nlohmann::json& j, std::shared_ptr<Config>& out, const FieldContext& ctx) {
    if (j.is_null()) {
      out.reset();
      return;
    }
    if (!j.is_object()) detail::FieldKindError("an object {\"matKeys\": [...], \"matValues\": [...]}", j);
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it.key() != "matKeys" && it.key() != "matValues")
        throw std::runtime_error("there is no member '" + it.key() + "'");
    auto read = std::make_shared<Config>();
    ReadMember(j, "matKeys", read->matKeys, ctx);
    ReadMember(j, "matValues", read->matValues, ctx);
    out = std::move(read);
  }
  // A missing array stays empty. An error is rethrown with the member name in front, so a bad key
  // list reads "member 'matKeys': " followed by the codec's own reason.
  template <class V>
  static void ReadMember(const nlohmann::json& j, const char* name, V& out, const FieldContext& ctx) {
    auto it = j.find(name);
    if (it == j.end()) return;
    try {
      FieldCodec<V>::Read(*it, out, ctx);
    } catch (const std::exception& bad) {
      throw std::runtime_error(std::string("member '") + name + "': " + bad.what());
    }
  }
  static nlohmann::json Write(const std::shared_ptr<Config>& c) {
    if (!c) return nullptr;
    return {{"matKeys", FieldCodec<std::vector<std::string>>::Write(c->matKeys)},
            {"matValues", FieldCodec<std::vector<Orlith::UnreferenceMaterialField>>::Write(c->matValues)}};
  }
};

}  // namespace Engine

namespace Orlith {

// FixedQuality is bound to the private field, so loading a template does not go through
// SetFixedQuality and applies nothing by itself; OnEnable does that.
void QualityRenderer::RegisterComponentType() {
  Engine::ComponentRegistry::Register<QualityRenderer>("Orlith.QualityRenderer")
      .Field("materialConfig", &QualityRenderer::materialConfig)
      .Field("FixedQuality", &QualityRenderer::fixedQuality_);
}

// Both are looked up once. Without a renderer an arriving material is dropped, and without a block
// the lighting step is skipped.
void QualityRenderer::Awake() {
  renderer_ = Engine::Ref<Engine::Renderer>(GetComponent<Engine::Renderer>());
  block_ = Engine::Ref<RendererMaterialPropertyBlock>(GetComponent<RendererMaterialPropertyBlock>());
}

// An empty tier makes the material follow the current quality again.
void QualityRenderer::SetFixedQuality(std::string tier) {
  if (tier == fixedQuality_) return;
  fixedQuality_ = std::move(tier);
  ActiveQualitySetting();
}

void QualityRenderer::ActiveQualitySetting() {
  if (!materialConfig) return;
  const std::string tier = fixedQuality_.empty() ? Quality::CurrentQuality() : fixedQuality_;
  if (tier == appliedQuality_) return;

  // Both are set before the request because the answer may come inside GetMaterial: OnMaterial
  // compares against appliedQuality_ and resets isLoading_, so setting them afterwards would
  // discard the material and leave the loading flag on.
  appliedQuality_ = tier;
  isLoading_ = true;
  // The callback goes through a Ref and tests it, since the component may be destroyed before the
  // material arrives.
  Engine::Ref<QualityRenderer> self(this);
  materialConfig->GetMaterial(tier, [self](const std::string& tierName, Engine::Material* material) {
    if (QualityRenderer* r = self.Get()) r->OnMaterial(tierName, material);
  });

  RendererMaterialPropertyBlock* block = block_.Get();
  if (!block || fixedQuality_.empty()) return;
  const auto& names = Quality::QualityNames;
  const bool known = std::find(names.begin(), names.end(), fixedQuality_) != names.end();
  // Only a fixed tier that is also the current one gets its lighting into the block. Fixed "High"
  // while "Low" is current, or a name outside QualityNames, takes the other branch, which removes
  // it.
  if (known && fixedQuality_ == Quality::CurrentQuality())
    Quality::ActivityRendererQuality(fixedQuality_, block);
  else
    Quality::DeactivityRendererQuality(block);
}

void QualityRenderer::OnMaterial(const std::string& tierName, Engine::Material* material) {
  if (tierName != appliedQuality_) return;  // a later tier was asked for meanwhile
  isLoading_ = false;
  if (!material) {
    // Forget the tier so that asking again tries again.
    appliedQuality_.clear();
    Engine::Debug::LogWarning("QualityRenderer: no material for tier '" + tierName + "' on '" +
                              gameObject()->Name() + "'");
    return;
  }
  Engine::Renderer* renderer = renderer_.Get();
  if (!renderer) return;
  // The renderer shares the material its bundle owns, as the engine's renderers do.
  std::shared_ptr<Engine::Material> shared(std::shared_ptr<Engine::Material>(), material);
  // The pointer in shared has no owner: built by aliasing an empty shared_ptr, it never deletes
  // the material and does not keep it alive either.
  if (auto* mesh = dynamic_cast<Engine::MeshRenderer*>(renderer)) {
    mesh->SetSharedMaterial(std::move(shared));
  } else {
    // Other kinds of renderer keep their remaining slots: only the first material is replaced, so
    // [a, b] becomes [new, b], and an empty list gets one entry.
    auto materials = renderer->sharedMaterials();
    if (materials.empty())
      materials.push_back(std::move(shared));
    else
      materials.front() = std::move(shared);
    renderer->SetSharedMaterials(std::move(materials));
  }
}

// Entries must not be null: each one is dereferenced without a test.
void QualityRenderer::ActiveQualitySetting(const std::vector<QualityRenderer*>& renderers) {
  for (QualityRenderer* r : renderers) Engine::CallGuarded([r] { r->ActiveQualitySetting(); });
}

namespace {

// Every enabled QualityRenderer below `go`; an inactive object hides its whole tree.
void CollectRenderers(const Engine::GameObject* go, std::vector<QualityRenderer*>& out) {
  if (!go->ActiveInHierarchy()) return;
  for (const auto& c : go->Components())
    if (auto* r = dynamic_cast<QualityRenderer*>(c.get()); r && r->IsActiveAndEnabled() && !r->IsDestroying())
      out.push_back(r);
  // Parents enter the list before their children, so they are re-applied first.
  for (const Engine::Transform* child : go->transform()->Children())
    CollectRenderers(child->gameObject(), out);
}

}  // namespace

void QualityRenderer::ActiveQualitySettingFull() {
  // The loaded scenes' trees, and the objects kept across scene loads; collected first,
  // as re-applying may create or destroy objects.
  std::vector<QualityRenderer*> found;
  auto search = [&found](const Engine::Scene* scene) {
    if (!scene) return;
    for (const Engine::GameObject* root : scene->GetRootGameObjects()) CollectRenderers(root, found);
  };
  for (int i = 0; i < Engine::SceneManager::SceneCount(); ++i) search(Engine::SceneManager::GetSceneAt(i));
  search(Engine::World::Get().PersistentScene());
  ActiveQualitySetting(found);
}

}  // namespace Orlith
