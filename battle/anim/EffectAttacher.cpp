/*
 * Loads effect prefabs into keyed slots, hangs the instances under a parent and returns them to
 * the pool when they are no longer wanted. A slot is marked dirty when its content must be loaded;
 * Refresh sends the request and OnArrival decides whether the result still fits the slot, since
 * the slot may have changed or gone in between. The level filter shows or hides groups of objects
 * inside an effect by quality level, and the attacher can fix that level on its instances but has
 * to undo it before giving them back.
 */
#include "battle/anim/EffectAttacher.h"

#include <algorithm>

#include "engine/core/ComponentFields.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "framework/assets/ResManager.h"
#include "framework/pools/GameObjectPool.h"

namespace Game {
void EffectLevelFilter::RegisterComponentType() {
  Engine::ComponentRegistry::Register<EffectLevelFilter>("Game.EffectLevelFilter")
      .Field("fixedLevel", &EffectLevelFilter::fixedLevel)
      .Field("mode", &EffectLevelFilter::mode)
      .Field("middles", &EffectLevelFilter::middles)
      .Field("highs", &EffectLevelFilter::highs)
      .Field("aboveHighs", &EffectLevelFilter::aboveHighs);
}

namespace {
// Named as soon as this file is linked too, so code that makes the type without the
// library's entry (tests, tools) finds it in templates.
const bool g_registered = (EffectLevelFilter::RegisterComponentType(), true);

void SetGroup(const std::vector<Engine::Ref<Engine::GameObject>>& group, bool active) {
  for (const auto& ref : group)
    if (Engine::GameObject* go = ref.Get()) go->SetActive(active);
}

}  // namespace

// --- EffectLevelFilter -------------------------------------------------------------

void EffectLevelFilter::RefreshAll() {
  Engine::World::ForEachGameObject([](Engine::GameObject* go) {
    for (auto* f : go->GetComponents<EffectLevelFilter>()) f->Refresh();
  });
}

void EffectLevelFilter::SetFixedLevel(LevelType level) {
  (void)g_registered;
  // An inactive filter only stores the new level here and switches no objects.
  if (fixedLevel == level) return;
  fixedLevel = level;
  if (IsActiveAndEnabled()) Refresh();
}

void EffectLevelFilter::Refresh() {
  const LevelType level = fixedLevel == LevelType::None ? level_ : fixedLevel;
  // The groups already show this level, so their objects are not switched again.
  if (level == curShowLevel) return;
  const int n = static_cast<int>(level);
  // Simple mode is cumulative and relies on the enum values rising from Middle through High to
  // AboveHigh: at High the middles and highs are on and the aboveHighs off.
  if (mode == Mode::Simple) {
    SetGroup(middles, n >= static_cast<int>(LevelType::Middle));
    SetGroup(highs, n >= static_cast<int>(LevelType::High));
    SetGroup(aboveHighs, n >= static_cast<int>(LevelType::AboveHigh));
  } else {
    // Here a level shows its own group alone, and Low turns all three off. Any other value changes
    // nothing, not even the remembered level.
    if (level != LevelType::Low && level != LevelType::Middle && level != LevelType::High &&
        level != LevelType::AboveHigh)
      return;
    SetGroup(middles, level == LevelType::Middle);
    SetGroup(highs, level == LevelType::High);
    SetGroup(aboveHighs, level == LevelType::AboveHigh);
  }
  curShowLevel = level;
}

void EffectLevelFilter::RemapReferences(const Engine::RefRemap& remap) {
  for (auto* group : {&middles, &highs, &aboveHighs})
    for (auto& ref : *group) ref = remap.Remap(ref);
}

// --- EffectAttacher ----------------------------------------------------------------

EffectAttacher::EffectAttacher(const EffectAttacher& other)
    : MonoBehaviour(other), m_FixedLevel(other.m_FixedLevel) {
  // A copy starts with the authored slots and no instances.
  for (const auto& d : other.m_Data) {
    // Each slot is copied into a new object, because sharing the pointer would make both attachers
    // manage one instance. The parent still names the source's object until RemapReferences runs.
    auto copy = std::make_shared<Data>();
    copy->key = d->key;
    copy->effectId = d->effectId;
    copy->parent = d->parent;
    copy->visible = d->visible;
    copy->offset = d->offset;
    m_Data.push_back(std::move(copy));
  }
}

EffectAttacher::DataPtr EffectAttacher::AddData(std::string key, int effectId, bool visible,
                                                const Engine::Vector3& offset) {
  auto d = std::make_shared<Data>();
  d->key = std::move(key);
  d->effectId = effectId;
  d->visible = d->defaultVisble = visible;
  d->offset = offset;
  m_Data.push_back(d);
  return d;
}

const EffectAttacher::DataPtr* EffectAttacher::Find(const std::string& key) const {
  // The result points into the slot list, so it is valid only until that list changes.
  for (const auto& d : m_Data)
    if (d->key == key) return &d;
  return nullptr;
}

void EffectAttacher::RemapReferences(const Engine::RefRemap& remap) {
  // A copied template's slots hang their effects under the copy's objects.
  for (auto& d : m_Data) d->parent = remap.Remap(d->parent);
}

void EffectAttacher::Awake() {
  // Remembers the visibility at start, which ClearAllData later restores.
  for (auto& d : m_Data) d->defaultVisble = d->visible;
}

void EffectAttacher::Start() {
  auto slots = m_Data;  // a refresh may call back at once and change the list
  for (auto& d : slots) Refresh(d);
}

void EffectAttacher::ReleaseInstance(Data& slot) {
  Engine::GameObject* obj = slot.obj.Get();
  slot.obj.Reset();
  if (!obj) return;
  // The level this attacher fixed is its own choice: the next user of the pooled
  // instance must not inherit it.
  if (slot.levelFixed)
    if (auto* filter = obj->GetComponent<EffectLevelFilter>())
      filter->SetFixedLevel(EffectLevelFilter::LevelType::None);
  slot.levelFixed = false;
  if (auto* pool = GameObjectPool::Singleton())
    pool->Release(obj);
  else
    Engine::Object::Destroy(obj);
}

void EffectAttacher::Refresh(const DataPtr& slot) {
  // A hidden slot stays dirty, so its load is put off until it is shown.
  if (!slot->dirty || !slot->visible) return;
  slot->dirty = false;
  ReleaseInstance(*slot);
  // An id of zero or less means no effect: the slot ends up empty and clean.
  if (slot->effectId <= 0) return;
  slot->requested = slot->effectId;
  // Effect id 12 gives the path "effect/12.prefab".
  const Velmora::AssetID id =
      ResManager::PathToAssetID("effect/" + std::to_string(slot->effectId) + ".prefab");
  auto* pool = GameObjectPool::Singleton();
  // The pending load keeps neither the slot nor the attacher alive; the arrival checks that both
  // still exist.
  std::weak_ptr<Data> weak = slot;
  Engine::Ref<EffectAttacher> self(this);
  const int requested = slot->requested;
  const std::string idText = id.ToString();
  auto arrive = [self, weak, requested, idText](Engine::GameObject* obj) {
    if (EffectAttacher* me = self.Get()) {
      me->OnArrival(weak, requested, idText, obj);
    } else if (obj) {
      // The attacher is gone: the instance goes straight back.
      if (auto* p = GameObjectPool::Singleton()) p->Release(obj);
    }
  };
  // Without a pool the arrival runs at once with no object and takes the failed-load branch.
  if (pool)
    pool->AsyncGet(id, arrive, m_FreeLoad);
  else
    arrive(nullptr);
}

void EffectAttacher::OnArrival(const std::weak_ptr<Data>& weak, int requested, const std::string& idText,
                               Engine::GameObject* obj) {
  auto slot = weak.lock();
  bool levelFixed = false;
  if (obj && m_FixedLevel != EffectLevelFilter::LevelType::None)
    if (auto* filter = obj->GetComponent<EffectLevelFilter>()) {
      filter->SetFixedLevel(m_FixedLevel);
      levelFixed = true;
    }
  // Results that no longer fit go back to the pool. If a slot asked for effect 5 and was changed
  // to 8 before it arrived, 5 differs from 8 and is refused; a slot made dirty again is refused
  // too.
  const bool gone = !slot || std::find(m_Data.begin(), m_Data.end(), slot) == m_Data.end();
  if (m_Destroyed || !transform() || gone || slot->effectId != requested || slot->dirty) {
    if (obj) {
      if (levelFixed)
        if (auto* filter = obj->GetComponent<EffectLevelFilter>())
          filter->SetFixedLevel(EffectLevelFilter::LevelType::None);
      if (auto* pool = GameObjectPool::Singleton()) pool->Release(obj);
    }
    return;
  }
  // Two loads of one id can both be accepted, as when a slot goes from 5 to 8 and back to 5 while
  // loading; the later one replaces the earlier instance.
  ReleaseInstance(*slot);
  if (obj) {
    slot->obj = Engine::Ref<Engine::GameObject>(obj);
    slot->levelFixed = levelFixed;
    if (!slot->parent) slot->parent = Engine::Ref<Engine::Transform>(transform());
    Engine::Transform* t = obj->transform();
    t->SetParent(slot->parent.Get());
    t->SetLocalPosition(slot->offset);
    t->SetLocalRotation(Engine::Quaternion(1, 0, 0, 0));
    t->SetLocalScale(Engine::Vector3(1, 1, 1));
    // Visibility may have changed during the load, so its present value is applied.
    obj->SetActive(slot->visible);
  } else {
    Engine::Debug::LogError("EffectAttacher ERROR,eff load Failed,assetId=" + idText +
                            ",myName=" + (gameObject() ? gameObject()->Name() : std::string()));
  }
}

void EffectAttacher::ChangeData(const std::string& key, int effectId) {
  auto slots = m_Data;
  for (auto& d : slots) {
    if (d->key != key || d->effectId == effectId) continue;
    // The old effect goes at once, even if the slot is hidden and the new one is not requested
    // yet.
    ReleaseInstance(*d);
    d->dirty = true;
    d->effectId = effectId;
    Refresh(d);
  }
}

void EffectAttacher::CleanData(const std::string& key) {
  for (auto it = m_Data.begin(); it != m_Data.end();) {
    // An empty key matches every slot.
    if (key.empty() || (*it)->key == key) {
      DataPtr d = *it;
      // The local pointer keeps the slot alive past the erase. A load still on its way then finds
      // the slot gone and returns its object.
      it = m_Data.erase(it);
      ReleaseInstance(*d);
    } else {
      ++it;
    }
  }
}

void EffectAttacher::ClearAllData() {
  for (auto& d : m_Data) {
    // Slots without a key are left as they are.
    if (d->key.empty()) continue;
    ReleaseInstance(*d);
    // Dirty makes pending loads get refused and lets the next showing load the effect again;
    // nothing is requested here.
    d->dirty = true;
    d->visible = d->defaultVisble;
  }
}

void EffectAttacher::SetVisible(const std::string& key, bool b) {
  auto slots = m_Data;
  for (auto& d : slots) {
    if (d->key != key) continue;
    d->visible = b;
    // Loads only when the slot is being shown and is still dirty; hiding never starts a load.
    Refresh(d);
    // A slot whose instance has not arrived has nothing to switch; the arrival takes
    // `visible` as it stands then.
    if (Engine::GameObject* obj = d->obj.Get()) obj->SetActive(b);
  }
}

void EffectAttacher::SetAllVisible(bool b) {
  auto slots = m_Data;
  for (auto& d : slots) {
    d->visible = b;
    Refresh(d);
    if (Engine::GameObject* obj = d->obj.Get()) obj->SetActive(b);
  }
}

void EffectAttacher::SetFixedLevel(EffectLevelFilter::LevelType level) {
  if (m_FixedLevel == level) return;
  m_FixedLevel = level;
  // Reaches the instances already present; later ones get the level in OnArrival.
  for (auto& d : m_Data)
    if (Engine::GameObject* obj = d->obj.Get())
      if (auto* filter = obj->GetComponent<EffectLevelFilter>()) {
        filter->SetFixedLevel(level);
        // With None there is no fixed level left to undo on release.
        d->levelFixed = level != EffectLevelFilter::LevelType::None;
      }
}

}  // namespace Game
