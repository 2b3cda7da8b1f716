/*
 * Plays pooled effect objects, either from configured entries or by a bare effect id. A configured
 * effect is found through dataDic, loaded once by Load and put on show by Place; the time events
 * of its instance go to React, which stops the handle or calls Lua. An effect played by id is
 * tracked in handleDic and holds a pool registration of its own until it is stopped. handles_ owns
 * the handles of both kinds; a stop takes a handle out of the tracking lists but not out of
 * handles_, so callbacks may hold raw pointers to it while the tool lives.
 */
#include "ui/effects/UIEffectTool.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/ComponentFields.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "framework/assets/AssetIDField.h"
#include "framework/assets/ResManager.h"
#include "framework/pools/GameObjectPool.h"
#include "framework/schedule/TimeEvent.h"
#include "shell/lua/LuaManager.h"

template <>
struct Engine::RecordFields<Game::UIEffectTool::Event> {
  static constexpr auto members =
      std::tuple{Engine::RecordMember{"key", &Game::UIEffectTool::Event::key},
                 Engine::RecordMember{"behaviour", &Game::UIEffectTool::Event::behaviour}};
};
// The asset id, load state and playing list are not part of the record; Awake fills them in.
template <>
struct Engine::RecordFields<Game::UIEffectTool::EffectData> {
  static constexpr auto members =
      std::tuple{Engine::RecordMember{"effId", &Game::UIEffectTool::EffectData::effId},
                 Engine::RecordMember{"mode", &Game::UIEffectTool::EffectData::mode},
                 Engine::RecordMember{"parent", &Game::UIEffectTool::EffectData::parent},
                 Engine::RecordMember{"events", &Game::UIEffectTool::EffectData::events}};
};

namespace Game {

// The start time is set on placing, so a handle still waiting for its asset reads 0.
float UIEffectTool::Handle::playedTime() const {
  return state_ == PlayState::WaitLoad ? 0.0f : Engine::Time::TimeSinceStartup() - beginTime_;
}

// Each handle is allocated on its own, so the pointer returned stays good when handles_ grows.
UIEffectTool::Handle* UIEffectTool::NewHandle(int effectId, Engine::GameObject* parent) {
  handles_.push_back(std::make_unique<Handle>(effectId));
  Handle* h = handles_.back().get();
  h->parent_ = parent;
  return h;
}

void UIEffectTool::Awake() {
  // A second pass would reset the load states and replace the playing lists.
  if (built_) return;
  built_ = true;
  for (EffectData& entry : effectCfg) {
    entry.assetId = ResManager::EffectIdToAssetId(entry.effId);
    entry.loadState = 0;
    entry.playing = ListPool<Handle*>::Get();
    // Points into effectCfg, which therefore must not grow or shrink after this. Of two entries
    // with the same id the later one is found.
    dataDic[entry.effId] = &entry;
  }
  // Loading waits for a second loop because a load callback can run inside Load, and by then the
  // index should be complete.
  for (EffectData& entry : effectCfg) {
    // Mode 2 lists a waiting handle first, so that the end of the load finds it and places it.
    // Mode 1 only loads ahead of use.
    if (entry.mode == 2) entry.playing->push_back(NewHandle(entry.effId, nullptr));
    if (entry.mode == 1 || entry.mode == 2) Load(entry);
  }
}

void UIEffectTool::Load(EffectData& entry) {
  // The state goes from 0 (not begun) to 1 (loading) to 2 (finished), so an entry registers with
  // the pool once however often it is played.
  if (entry.loadState != 0) return;
  entry.loadState = 1;
  const int effId = entry.effId;
  // The callback may come after the tool is gone, so it keeps a checked reference and the id, not
  // the entry itself.
  Engine::Ref<UIEffectTool> self(this);
  auto done = [self, effId](const std::string& /*error*/) {
    UIEffectTool* tool = self.Get();
    if (!tool) return;
    auto it = tool->dataDic.find(effId);
    if (it == tool->dataDic.end()) return;
    EffectData& e = *it->second;
    // Set whatever the error says. Without a pool, for instance, Place then gets no object and
    // stops each waiting handle.
    e.loadState = 2;
    if (!e.playing || e.playing->empty()) return;
    // Placing may stop a handle and take it out of the list.
    const std::vector<Handle*> waiting(e.playing->begin(), e.playing->end());
    for (Handle* h : waiting)
      if (h->state_ == PlayState::WaitLoad &&
          std::find(e.playing->begin(), e.playing->end(), h) != e.playing->end())
        tool->Place(e, h);
  };
  if (GameObjectPool* pool = GameObjectPool::Singleton()) {
    pool->RegisterPool(entry.assetId, true, done);
  } else {
    Engine::Debug::LogError("UIEffectTool LoadError,no GameObjectPool!asset=" + entry.assetId.ToString());
    done("no pool");
  }
}

void UIEffectTool::Place(EffectData& entry, Handle* handle) {
  if (entry.loadState != 2) return;
  GameObjectPool* pool = GameObjectPool::Singleton();
  // The parent given to Play wins; the configured one is used when there is none.
  Engine::GameObject* parent = handle->parent_ ? handle->parent_.Get() : entry.parent.Get();
  Engine::GameObject* obj = pool ? pool->Get(entry.assetId, parent, true) : nullptr;
  if (!obj) {
    Stop(handle);
    return;
  }
  handle->obj_ = obj;
  if (auto* te = obj->GetComponent<TimeEvent>()) {
    Engine::Ref<UIEffectTool> self(this);
    const int effId = entry.effId;
    // The raw handle is touched only after the tool, its owner, proves alive.
    te->SetTimeEvent([self, effId, handle](const std::string& key, float time) {
      if (UIEffectTool* tool = self.Get()) tool->React(effId, handle, key, time);
    });
  }
  handle->state_ = PlayState::Playing;
  handle->beginTime_ = Engine::Time::TimeSinceStartup();
}

// Acts on each configured event whose key matches, in order: behaviour 0 stops the handle, any
// other value calls Lua. With 1 and then 0 under the same key, Lua hears of the event before the
// instance goes back.
void UIEffectTool::React(int effId, Handle* handle, const std::string& key, float time) {
  auto it = dataDic.find(effId);
  if (it == dataDic.end()) return;
  // A stop may come before a later match: copy the reactions first.
  const std::vector<Event> events = it->second->events;
  for (const Event& e : events) {
    if (e.key != key) continue;
    if (e.behaviour != 0)
      PassToLua(handle, key, time);
    else
      Stop(handle);
  }
}

void UIEffectTool::PassToLua(Handle* handle, const std::string& key, float time) {
  LuaComponent* receiver = eventLuaBeh.Get();
  if (!receiver) return;
  Lua::LuaTable table = receiver->Table();
  // The table goes in twice, first as the place to find the function and then as its first
  // argument, the way a Lua method expects itself.
  LuaManager::Call(table, eventLuaFuncName, table, handle, time, key);
}

// The key is the effect id. Null means the tool is inactive or the id is not configured; a handle
// that comes back may already be stopped, if no instance could be had.
UIEffectTool::Handle* UIEffectTool::Play(int key, Engine::GameObject* parent) {
  if (!IsActiveAndEnabled()) {
    Engine::Debug::LogError("UIEffectTool PlayError,Tool Unactive!key=" + std::to_string(key), this);
    return nullptr;
  }
  auto it = dataDic.find(key);
  if (it == dataDic.end()) return nullptr;
  EffectData& entry = *it->second;
  // Should the load finish inside this call, its callback does not see the new handle, which is
  // not listed yet. The check after the listing places it, so it is placed once.
  Load(entry);
  Handle* handle = NewHandle(entry.effId, parent);
  // Listed before placing, so a placing that fails finds it to stop.
  entry.playing->push_back(handle);
  if (entry.loadState == 2) Place(entry, handle);
  return handle;
}

UIEffectTool::Handle* UIEffectTool::PlayByEffectId(int effectId, Engine::GameObject* parent, bool notify) {
  if (Engine::IsNull(parent)) return nullptr;
  Handle* handle = NewHandle(effectId, parent);
  const Velmora::AssetID asset = ResManager::EffectIdToAssetId(effectId);
  // Entered before the pool is asked, because the callback takes a handle missing from handleDic
  // as stopped.
  handleDic[handle] = asset;
  Engine::Ref<UIEffectTool> self(this);
  auto done = [self, handle, asset, notify](const std::string& /*error*/) {
    UIEffectTool* tool = self.Get();
    if (!tool) return;
    GameObjectPool* pool = GameObjectPool::Singleton();
    Engine::GameObject* obj = pool ? pool->Get(asset, handle->parent_.Get(), true) : nullptr;
    handle->obj_ = obj;
    if (!tool->handleDic.count(handle)) {
      ReleaseInstance(handle);  // stopped while loading
      return;
    }
    // Without notify the effect still plays, but its time events are not passed on to Lua.
    if (!obj || !notify) return;
    if (auto* te = obj->GetComponent<TimeEvent>()) {
      te->SetTimeEvent([self, handle](const std::string& key, float time) {
        if (UIEffectTool* t = self.Get()) t->PassToLua(handle, key, time);
      });
    }
  };
  if (GameObjectPool* pool = GameObjectPool::Singleton()) {
    pool->RegisterPool(asset, true, done);
  } else {
    Engine::Debug::LogError("UIEffectTool LoadError,no GameObjectPool!asset=" + asset.ToString());
    done("no pool");
  }
  return handle;
}

void UIEffectTool::ReleaseInstance(Handle* handle) {
  Engine::GameObject* obj = handle->obj_.Get();
  // Dropped first, so releasing the same handle again does nothing.
  handle->obj_.Reset();
  if (!obj) return;
  // The instance's next user must not reach this handle.
  if (auto* te = obj->GetComponent<TimeEvent>()) te->SetTimeEvent(nullptr);
  if (GameObjectPool* pool = GameObjectPool::Singleton())
    pool->Release(obj);
  else
    Engine::Object::Destroy(obj);
}

// Does nothing for null or an already stopped handle. An effect played by id also gives up its
// pool registration here, while a configured entry keeps its own until OnDestroy, so playing it
// again needs no new load.
void UIEffectTool::Stop(Handle* handle) {
  if (!handle) return;
  if (auto it = handleDic.find(handle); it != handleDic.end()) {
    const Velmora::AssetID asset = it->second;
    handleDic.erase(it);
    ReleaseInstance(handle);
    if (GameObjectPool* pool = GameObjectPool::Singleton()) pool->UnregisterPool(asset);
    return;
  }
  auto d = dataDic.find(handle->effId);
  if (d == dataDic.end() || !d->second->playing) return;
  auto& playing = *d->second->playing;
  auto at = std::find(playing.begin(), playing.end(), handle);
  if (at == playing.end()) return;
  playing.erase(at);
  ReleaseInstance(handle);
}

// Ends only the effects of entries that have a stop reaction among their events; the others stay
// listed. Stop erases from the list being emptied, so the loop takes the last handle each time
// instead of iterating.
void UIEffectTool::OnDisable() {
  for (EffectData& entry : effectCfg) {
    if (!entry.playing || entry.playing->empty()) continue;
    const bool stops = std::any_of(entry.events.begin(), entry.events.end(),
                                   [](const Event& e) { return e.behaviour == 0; });
    if (!stops) continue;
    while (!entry.playing->empty()) Stop(entry.playing->back());
  }
}

void UIEffectTool::OnDestroy() {
  GameObjectPool* pool = GameObjectPool::Singleton();
  for (EffectData& entry : effectCfg) {
    if (entry.playing) {
      // Releases directly and not through Stop, which would erase from the list under iteration;
      // the same holds for handleDic below.
      for (Handle* h : *entry.playing) ReleaseInstance(h);
      ListPool<Handle*>::Release(entry.playing);
      // With the list gone, a late load callback or a Stop on an old handle returns early.
      entry.playing.reset();
    }
    // Any state but 0 means Load ran for the entry, so this balances its one registration.
    if (entry.loadState != 0 && pool) pool->UnregisterPool(entry.assetId);
  }
  for (auto& [handle, asset] : handleDic) {
    ReleaseInstance(handle);
    if (pool) pool->UnregisterPool(asset);
  }
  handleDic.clear();
}

void UIEffectTool::RemapReferences(const Engine::RefRemap& map) {
  for (EffectData& e : effectCfg) e.parent = map.Remap(e.parent);
  eventLuaBeh = map.Remap(eventLuaBeh);
}

void UIEffectTool::RegisterComponentType() {
  Engine::ComponentRegistry::Register<UIEffectTool>("Game.UIEffectTool")
      .Field("effectCfg", &UIEffectTool::effectCfg)
      .Field("eventLuaBeh", &UIEffectTool::eventLuaBeh)
      .Field("eventLuaFuncName", &UIEffectTool::eventLuaFuncName);
}

}  // namespace Game
