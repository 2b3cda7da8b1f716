/*
 * Turns the effect components on a UI object into one material that graphics with equal keys
 * share, and counts its users. GetRenderMaterial lets the object's processors write into one key,
 * adds the base material's stencil values and looks the key up in a single cache; on a miss it
 * takes a ref from the pool and fills its material. Each modifier remembers the key it was counted
 * under, so a changed key or its destruction gives back that same count. Processors hold no
 * material themselves: they change their settings and mark the graphic dirty.
 */
#include "ui/render/UIMaterialModifier.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/ComponentFields.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/core/ComponentExtensions.h"
#include "framework/pools/ListPool.h"
#include "framework/pools/ShaderHolder.h"
#include "render/kit/ShaderPropertyIds.h"

namespace Game {
namespace {

// The entry's material beside it, so a lookup reads no further than the table.
struct Entry {
  std::shared_ptr<UIMaterialModifier::MaterialRef> ref;
  Engine::Material* material = nullptr;
};

// Keys in use, by the key comparer: open addressing over a power-of-two slot array
// (no division per lookup) with the hash kept in the slot, so keys are compared only
// when their hashes match. The entries sit densely beside it.
class Cache {
 public:
  // The pointer leads into the entries_ vector, so it holds only until the next Insert, Erase or
  // clear.
  Entry* Find(const MMTProcesserKey& key) {
    const int slot = SlotOf(key, Hash(key));
    return slot < 0
               ? nullptr
               : &entries_[static_cast<std::size_t>(slots_[static_cast<std::size_t>(slot)].index)].second;
  }
  // The key must be absent.
  Entry& Insert(const MMTProcesserKey& key, Entry entry) {
    // Used slots and tombstones together fill at most half the table, so a probe always reaches an
    // empty slot and ends. The first insert makes 16 slots; with 8 entries in them the ninth gives
    // (8 + 0 + 1) * 2 = 18 > 16 and the table grows to 32.
    if ((entries_.size() + tombstones_ + 1) * 2 > slots_.size())
      Rehash(std::max<std::size_t>(16, slots_.size() * 2));
    const std::uint32_t h = Hash(key);
    const std::size_t mask = slots_.size() - 1;
    // The probe stops at a tombstone as well as at an empty slot. Reusing one is right only
    // because the key is known to be absent; a duplicate further along the chain would go unseen.
    std::size_t i = h & mask;
    while (slots_[i].index >= 0) i = (i + 1) & mask;
    if (slots_[i].index == kTombstone) --tombstones_;
    slots_[i] = {h, static_cast<int>(entries_.size())};
    entries_.emplace_back(key, std::move(entry));
    return entries_.back().second;
  }
  void Erase(const MMTProcesserKey& key) {
    const int slot = SlotOf(key, Hash(key));
    if (slot < 0) return;
    const int index = slots_[static_cast<std::size_t>(slot)].index;
    // A tombstone, not an empty mark: an empty slot here would cut the probe chain, and keys
    // placed beyond it could no longer be found.
    slots_[static_cast<std::size_t>(slot)].index = kTombstone;
    ++tombstones_;
    const int last = static_cast<int>(entries_.size()) - 1;
    if (index != last) {
      // The last entry moves into the gap; its slot follows it.
      const std::size_t mask = slots_.size() - 1;
      // The slot is recognised by its index, so no keys are compared. There is no stop at an empty
      // slot because the last entry is sure to be in the table. With entries A, B, C at 0, 1, 2,
      // erasing A turns C's slot from 2 to 0 before C itself moves.
      for (std::size_t i = Hash(entries_.back().first) & mask;; i = (i + 1) & mask)
        if (slots_[i].index == last) {
          slots_[i].index = index;
          break;
        }
      entries_[static_cast<std::size_t>(index)] = std::move(entries_.back());
    }
    entries_.pop_back();
  }
  std::size_t size() const { return entries_.size(); }
  void clear() {
    entries_.clear();
    slots_.clear();
    tombstones_ = 0;
  }

 private:
  // Both marks are negative, so an index of 0 or more means a slot in use.
  static constexpr int kEmpty = -1;
  static constexpr int kTombstone = -2;
  struct Slot {
    std::uint32_t hash = 0;
    int index = kEmpty;
  };
  static std::uint32_t Hash(const MMTProcesserKey& key) {
    return static_cast<std::uint32_t>(MMTToolkit::GetKeyComparer().GetHashCode(key));
  }
  int SlotOf(const MMTProcesserKey& key, std::uint32_t h) const {
    // Without slots the mask below would wrap around to a huge value and index past the end.
    if (slots_.empty()) return -1;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
      const Slot& s = slots_[i];
      if (s.index == kEmpty) return -1;
      // Tombstones fail the first test and the probe goes on past them.
      if (s.index >= 0 && s.hash == h &&
          MMTToolkit::GetKeyComparer().Equals(entries_[static_cast<std::size_t>(s.index)].first, key))
        return static_cast<int>(i);
    }
  }
  void Rehash(std::size_t count) {
    // The old slots and their kept hashes are gone after this, so the hashes are computed again
    // from the keys. Entries keep their positions; only the slots are rebuilt, without tombstones.
    // The count must be a power of two for the mask to work.
    slots_.assign(count, Slot{});
    tombstones_ = 0;
    const std::size_t mask = count - 1;
    for (std::size_t e = 0; e < entries_.size(); ++e) {
      const std::uint32_t h = Hash(entries_[e].first);
      std::size_t i = h & mask;
      while (slots_[i].index != kEmpty) i = (i + 1) & mask;
      slots_[i] = {h, static_cast<int>(e)};
    }
  }

  std::vector<Slot> slots_;
  std::vector<std::pair<MMTProcesserKey, Entry>> entries_;
  // Counts toward the load in Insert, since probes walk over tombstones just as over used slots.
  std::size_t tombstones_ = 0;
};

Cache& s_MaterialCache() {
  // Built on first use, which also adds the reset hook just once. The cache is never deleted, so
  // the pointer the hook captured stays valid.
  static Cache* cache = [] {
    auto* c = new Cache();
    // The graphics holding references go with the world.
    Engine::World::AddResetHook([c] { c->clear(); });
    return c;
  }();
  return *cache;
}

// StencilOf fills MMTStencil by position in this order, so reordering the names would put values
// into the wrong fields.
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
  // A ref that comes back from the pool keeps its material, and with it what an earlier key wrote.
  // GetRenderMaterial therefore writes the new key into it before sharing it.
  if (!material) material = std::make_shared<Engine::Material>(ShaderHolder::Singleton().Find("UI/Standard"));
  refcount = 0;
}

ObjectPool<UIMaterialModifier::MaterialRef>& UIMaterialModifier::Pool() {
  static ObjectPool<MaterialRef> s_MaterialRefPool([](MaterialRef& r) { r.Init(); });
  return s_MaterialRefPool;
}

int UIMaterialModifier::CacheCount() { return static_cast<int>(s_MaterialCache().size()); }

int UIMaterialModifier::RefCountOf(const MMTProcesserKey& key) {
  const Entry* e = s_MaterialCache().Find(key);
  return e ? e->ref->refcount : 0;
}

Engine::Material* UIMaterialModifier::Lookup(const MMTProcesserKey& key) {
  const Entry* e = s_MaterialCache().Find(key);
  return e ? e->material : nullptr;
}

void UIMaterialModifier::CopyMaterialStencilProperties(const Engine::Material& souMat,
                                                       Engine::Material& destMat) {
  for (const char* name : kStencilNames) {
    const int id = Orlith::ShaderPropertyIds::Get(name);
    // Goes through int just as StencilOf does, so 3.7 becomes 3 both here and in the key. Graphics
    // sharing the material thus write the same stencil values into it.
    destMat.SetFloat(id, static_cast<float>(static_cast<int>(souMat.GetFloat(id))));
  }
}

// An absent key is ignored, which covers a modifier that still remembers its key after a world
// reset has emptied the cache.
void UIMaterialModifier::Release(const MMTProcesserKey& key) {
  Cache& cache = s_MaterialCache();
  Entry* e = cache.Find(key);
  if (!e) return;
  // Compares the count before the decrement. With two users the first release finds 2 and leaves
  // 1; the second finds 1, so the ref goes to the pool and the entry is erased.
  if (e->ref->refcount-- == 1) {
    // Must come before Erase, which may move another entry into this place and leaves e pointing
    // at the wrong one or past the end.
    Pool().Release(e->ref);
    cache.Erase(key);
  }
}

Engine::Material* UIMaterialModifier::GetRenderMaterial(Engine::Material* baseMaterial) {
  if (!baseMaterial) return baseMaterial;
  // A reference held from an earlier call is kept here; it goes when a later call finds a
  // different key or when the component is destroyed.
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
  // GetKey stands to the left of || so that each processor still writes its part after an earlier
  // one has answered true. They run in component order, and a later one overwrites what an earlier
  // one wrote.
  for (IMMTProcesser* p : *processors) wanted = p->GetKey(key) || wanted;
  ListPool<IMMTProcesser*>::Release(processors);
  // Set after the processors, so the base material's stencil values are the ones that count.
  key.stencil = StencilOf(*baseMaterial);

  Cache& cache = s_MaterialCache();
  // An unchanged key takes no second reference: the count stays and only the stencil values are
  // copied again. If a reset has removed the entry, control falls through and the key is counted
  // anew.
  if (m_PreKeyDirty) {
    if (!MMTToolkit::GetKeyComparer().Equals(key, m_PreKey)) {
      Release(m_PreKey);
      m_PreKeyDirty = false;
    } else if (const Entry* held = cache.Find(m_PreKey)) {
      // The held entry's material: m_Material may be a "UI/Standard" base passed through since.
      Engine::Material* shared = held->material;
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
  Entry* e = cache.Find(key);
  if (!e) {
    auto ref = Pool().Get();
    MMTToolkit::SetParam(key, *ref->material);
    // Read before the move in the next statement empties ref.
    Engine::Material* material = ref->Material();
    e = &cache.Insert(key, Entry{std::move(ref), material});
  }
  ++e->ref->refcount;
  Engine::Material* shared = e->material;
  CopyMaterialStencilProperties(*baseMaterial, *shared);
  m_Material = shared;
  return shared;
}

void UIMaterialModifier::OnDestroy() {
  // Clearing the flag afterwards keeps a repeated call from giving the reference back twice.
  if (m_PreKeyDirty) Release(m_PreKey);
  m_PreKeyDirty = false;
}

void UIMaterialProcessor::Awake() {
  m_Graphic = gameObject()->GetComponent<Engine::Graphic>();
  // Several processors on one object share a single modifier.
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
  // The rectangle is written only when the clip is on, so the sizes of inactive clips do not split
  // otherwise equal keys.
  if (on) key.softClipSize = size;
  return on;
}

void UISoftClip::Set(int axis, float v) {
  if (size[axis] == v) return;
  size[axis] = v;
  // Keeps Update from seeing this change again and marking the graphic a second time.
  sizeCache = size;
  MarkDirty();
}

void UISoftClip::Update() {
  const glm::vec4 d = size - sizeCache;
  // The squared length is compared, so the limit is a distance of 0.00001. Smaller edits leave
  // sizeCache alone, so slow drift adds up until it passes the limit. A nonzero size set at load
  // or by a copy differs from the zero cache and is picked up on the first Update.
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
