#include "ui/render/UIMaterialModifier.h"

#include <unordered_map>

#include "engine/core/ComponentFields.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/core/ComponentExtensions.h"
#include "framework/pools/ListPool.h"
#include "framework/pools/ShaderHolder.h"
#include "render/kit/ShaderPropertyIds.h"

namespace Game {
namespace {

using Cache = std::unordered_map<MMTProcesserKey, std::shared_ptr<UIMaterialModifier::MaterialRef>,
                                 MMTToolkit::KeyEqualityComparer, MMTToolkit::KeyEqualityComparer>;

Cache& s_MaterialCache() {
  static Cache* cache = [] {
    auto* c = new Cache(16, MMTToolkit::GetKeyComparer(), MMTToolkit::GetKeyComparer());
    // The graphics holding references go with the world.
    Engine::World::AddResetHook([c] { c->clear(); });
    return c;
  }();
  return *cache;
}

constexpr const char* kStencilNames[5] = {"_StencilComp", "_Stencil", "_StencilOp", "_StencilWriteMask",
                                          "_StencilReadMask"};

MMTStencil StencilOf(const Engine::Material& m) {
  int v[5];
  for (int i = 0; i < 5; ++i)
    v[i] = static_cast<int>(m.GetFloat(Orlith::ShaderPropertyIds::Get(kStencilNames[i])));
  return {v[0], v[1], v[2], v[3], v[4]};
}

}  // namespace

void UIMaterialModifier::MaterialRef::Init() {
  if (!material) material = std::make_shared<Engine::Material>(ShaderHolder::Singleton().Find("UI/Standard"));
  refcount = 0;
}

ObjectPool<UIMaterialModifier::MaterialRef>& UIMaterialModifier::Pool() {
  static ObjectPool<MaterialRef> s_MaterialRefPool([](MaterialRef& r) { r.Init(); });
  return s_MaterialRefPool;
}

int UIMaterialModifier::CacheCount() { return static_cast<int>(s_MaterialCache().size()); }

int UIMaterialModifier::RefCountOf(const MMTProcesserKey& key) {
  auto it = s_MaterialCache().find(key);
  return it == s_MaterialCache().end() ? 0 : it->second->refcount;
}

Engine::Material* UIMaterialModifier::Lookup(const MMTProcesserKey& key) {
  auto it = s_MaterialCache().find(key);
  return it == s_MaterialCache().end() ? nullptr : it->second->Material();
}

void UIMaterialModifier::CopyMaterialStencilProperties(const Engine::Material& souMat,
                                                       Engine::Material& destMat) {
  for (const char* name : kStencilNames) {
    const int id = Orlith::ShaderPropertyIds::Get(name);
    destMat.SetFloat(id, static_cast<float>(static_cast<int>(souMat.GetFloat(id))));
  }
}

void UIMaterialModifier::Release(const MMTProcesserKey& key) {
  Cache& cache = s_MaterialCache();
  auto it = cache.find(key);
  if (it == cache.end()) return;
  if (it->second->refcount-- == 1) {
    Pool().Release(it->second);
    cache.erase(it);
  }
}

Engine::Material* UIMaterialModifier::GetRenderMaterial(Engine::Material* baseMaterial) {
  if (!baseMaterial) return baseMaterial;
  if (baseMaterial->Name() == "UI/Standard") {
    m_Material = baseMaterial;
    return baseMaterial;
  }
  auto processors = ListPool<IMMTProcesser*>::Get();
  const auto& comps = gameObject()->Components();
  for (std::size_t i = 0; i < comps.size(); ++i)
    if (auto* p = dynamic_cast<IMMTProcesser*>(comps[i].get()); p && !comps[i]->IsDestroying())
      processors->push_back(p);
  MMTProcesserKey key;
  bool wanted = false;
  for (IMMTProcesser* p : *processors) wanted = p->GetKey(key) || wanted;
  ListPool<IMMTProcesser*>::Release(processors);
  key.stencil = StencilOf(*baseMaterial);

  Cache& cache = s_MaterialCache();
  if (m_PreKeyDirty) {
    if (!MMTToolkit::GetKeyComparer().Equals(key, m_PreKey)) {
      Release(m_PreKey);
      m_PreKeyDirty = false;
    } else if (auto it = cache.find(m_PreKey); it != cache.end()) {
      // The held entry's material: m_Material may be a "UI/Standard" base passed through since.
      Engine::Material* shared = it->second->Material();
      CopyMaterialStencilProperties(*baseMaterial, *shared);
      m_Material = shared;
      return shared;
    }
  }
  if (!wanted) {
    m_Material = baseMaterial;
    return baseMaterial;
  }
  m_PreKey = key;
  m_PreKeyDirty = true;
  auto it = cache.find(key);
  if (it == cache.end()) {
    auto entry = Pool().Get();
    MMTToolkit::SetParam(key, *entry->material);
    it = cache.emplace(key, std::move(entry)).first;
  }
  ++it->second->refcount;
  Engine::Material* shared = it->second->Material();
  CopyMaterialStencilProperties(*baseMaterial, *shared);
  m_Material = shared;
  return shared;
}

void UIMaterialModifier::OnDestroy() {
  if (m_PreKeyDirty) Release(m_PreKey);
  m_PreKeyDirty = false;
}

void UIMaterialProcessor::Awake() {
  m_Graphic = gameObject()->GetComponent<Engine::Graphic>();
  Orlith::GameObjectExtensions::GetOrAddComponent<UIMaterialModifier>(gameObject());
}

void UIMaterialProcessor::MarkDirty() {
  if (Engine::Graphic* g = m_Graphic.Get()) g->SetMaterialDirty();
}

bool UIGray::GetKey(MMTProcesserKey& key) {
  const bool on = IsActive();
  key.grayOn = on;
  key.grayMaskColor = maskColor;
  return on;
}

bool UISoftClip::GetKey(MMTProcesserKey& key) {
  const bool on = IsActive();
  key.softClipOn = on;
  if (on) key.softClipSize = size;
  return on;
}

void UISoftClip::Set(int axis, float v) {
  if (size[axis] == v) return;
  size[axis] = v;
  sizeCache = size;
  MarkDirty();
}

void UISoftClip::Update() {
  const glm::vec4 d = size - sizeCache;
  if (glm::dot(d, d) < 1e-10f) return;
  sizeCache = size;
  MarkDirty();
}

bool UIModelShowRT::GetKey(MMTProcesserKey& key) {
  const bool on = IsActive();
  if (on) key.softClipOn = true;
  key.modelShow = on;
  return on;
}

void UIMaterialModifier::RegisterComponentType() {
  Engine::ComponentRegistry::Register<UIMaterialModifier>("Game.UIMaterialModifier");
}
void UIGray::RegisterComponentType() {
  Engine::ComponentRegistry::Register<UIGray>("Game.UIGray").Field("maskColor", &UIGray::maskColor);
}
void UISoftClip::RegisterComponentType() {
  Engine::ComponentRegistry::Register<UISoftClip>("Game.UISoftClip").Field("size", &UISoftClip::size);
}
void UIModelShowRT::RegisterComponentType() {
  Engine::ComponentRegistry::Register<UIModelShowRT>("Game.UIModelShowRT");
}

}  // namespace Game
