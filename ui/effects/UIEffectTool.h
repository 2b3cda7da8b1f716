#pragma once
// Plays pooled visual effects on a UI screen for the scripts. A screen lists the
// effects it uses (id, preload mode, default parent, reactions to time events); the
// scripts play one by its configured key or directly by effect id, get a handle, and
// stop it through the handle. Instances come from and go back to the object pool; a
// time event of an instance either stops it or goes to a Lua function of a Lua
// component.
//
// Every callback the pool or an instance's time event may call later is guarded by
// the tool's liveness, and an instance's time-event callback is cleared when it goes
// back to the pool, so nothing fires for a later user of the instance or after the
// tool is gone. The tool owns every handle it made until it is destroyed (scripts may
// keep them); handles are engine objects, so a script's reference reads nil after
// that. Main thread only; the pool calls back there.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "framework/assets/AssetID.h"
#include "framework/pools/ListPool.h"
#include "shell/lua/LuaComponent.h"

namespace Game {

class UIEffectTool : public Engine::MonoBehaviour {
 public:
  enum class PlayState { WaitLoad = 0, Playing = 1, Played = 2 };

  struct Event {
    std::string key;    // the time event's name
    int behaviour = 0;  // 0 stops the handle; anything else passes the event to Lua
  };

  class Handle final : public Engine::Object {
   public:
    explicit Handle(int effectId) : Object("UIEffectTool.Handle"), effId(effectId) {}

    Engine::GameObject* obj() const { return obj_.Get(); }
    PlayState state() const { return state_; }
    Engine::GameObject* parent() const { return parent_.Get(); }
    float beginTime() const { return beginTime_; }
    // 0 while waiting, else the time since the handle started playing.
    float playedTime() const;

    int effId = 0;

   private:
    friend class UIEffectTool;
    void DestroyNow() override {}
    Engine::Ref<Engine::GameObject> obj_;
    PlayState state_ = PlayState::WaitLoad;
    Engine::Ref<Engine::GameObject> parent_;
    float beginTime_ = 0;
  };

  struct EffectData {
    int effId = 0;
    int mode = 0;  // 0 load on first play, 1 preload, 2 preload and play once
    Engine::Ref<Engine::GameObject> parent;
    std::vector<Event> events;

    Velmora::AssetID assetId;
    int loadState = 0;  // 0 not requested, 1 loading, 2 loaded (or failed)
    ListPool<Handle*>::Handle playing;
  };

  UIEffectTool() = default;
  UIEffectTool(const UIEffectTool& o)
      : MonoBehaviour(o),
        effectCfg(o.effectCfg),
        eventLuaBeh(o.eventLuaBeh),
        eventLuaFuncName(o.eventLuaFuncName) {}

  // None when the tool is not active and enabled (logged) or the key is not configured.
  Handle* Play(int key, Engine::GameObject* parent = nullptr);
  // None without a parent.
  Handle* PlayByEffectId(int effectId, Engine::GameObject* parent, bool notify = false);
  void Stop(Handle* handle);

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  void RemapReferences(const Engine::RefRemap& map) override;
  static void RegisterComponentType();

  std::vector<EffectData> effectCfg;
  Engine::Ref<LuaComponent> eventLuaBeh;
  std::string eventLuaFuncName;
  std::map<int, EffectData*> dataDic;
  std::map<Handle*, Velmora::AssetID> handleDic;

 private:
  Handle* NewHandle(int effectId, Engine::GameObject* parent);
  void Load(EffectData& entry);
  void Place(EffectData& entry, Handle* handle);
  void React(int effId, Handle* handle, const std::string& key, float time);
  void PassToLua(Handle* handle, const std::string& key, float time);
  static void ReleaseInstance(Handle* handle);

  std::vector<std::unique_ptr<Handle>> handles_;
  bool built_ = false;
};

}  // namespace Game
