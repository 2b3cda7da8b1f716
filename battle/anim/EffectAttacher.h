#pragma once
// Keyed effect slots on a character or scene object: each slot shows one pooled effect
// instance (by effect number) under a parent at an offset, and can be changed, hidden
// or cleared by key. EffectLevelFilter, on effect templates, switches child groups by
// the effect quality level. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace Game {

class EffectLevelFilter final : public Engine::MonoBehaviour {
 public:
  // Names the type (with its template fields) for content.
  static void RegisterComponentType();

  enum class LevelType { None = -1, Low = 0, Middle = 1, High = 2, AboveHigh = 3 };
  enum class Mode { Simple = 0, Complex = 1 };

  // The process-wide level; changing it applies on RefreshAll or each filter's next enabling.
  static LevelType Level() { return level_; }
  static void SetLevel(LevelType level) { level_ = level; }
  static void RefreshAll();

  LevelType FixedLevel() const { return fixedLevel; }
  void SetFixedLevel(LevelType level);
  LevelType CurShowLevel() const { return curShowLevel; }
  void Refresh();

  Mode mode = Mode::Simple;
  std::vector<Engine::Ref<Engine::GameObject>> middles;
  std::vector<Engine::Ref<Engine::GameObject>> highs;
  std::vector<Engine::Ref<Engine::GameObject>> aboveHighs;
  LevelType fixedLevel = LevelType::None;

  void OnEnable() override { Refresh(); }
  void RemapReferences(const Engine::RefRemap& remap) override;

 private:
  static inline LevelType level_ = LevelType::High;
  LevelType curShowLevel = LevelType::None;
};

class EffectAttacher final : public Engine::MonoBehaviour {
 public:
  struct Data {
    std::string key;
    int effectId = 0;                       // 0 or below: none
    Engine::Ref<Engine::Transform> parent;  // none: the attacher's own transform
    bool visible = true;
    Engine::Vector3 offset{0, 0, 0};
    Engine::Ref<Engine::GameObject> obj;
    bool dirty = true;
    bool defaultVisble = true;
    int requested = 0;        // the effect number of the load on its way
    bool levelFixed = false;  // this attacher fixed the instance's quality level
  };
  using DataPtr = std::shared_ptr<Data>;

  EffectAttacher() = default;
  EffectAttacher(const EffectAttacher& other);

  // Slots as authored; add before the component starts (or refresh them by key after).
  std::vector<DataPtr> m_Data;

  void ChangeData(const std::string& key, int effectId);
  void CleanData(const std::string& key);
  void ClearAllData();
  void SetVisible(const std::string& key, bool b);
  void SetAllVisible(bool b);
  EffectLevelFilter::LevelType FixedLevel() const { return m_FixedLevel; }
  void SetFixedLevel(EffectLevelFilter::LevelType level);
  std::vector<Engine::GameObject*> getEditorObject() const {
    return std::vector<Engine::GameObject*>(m_Data.size());
  }

  DataPtr AddData(std::string key, int effectId, bool visible = true,
                  const Engine::Vector3& offset = {0, 0, 0});
  const DataPtr* Find(const std::string& key) const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override { m_Destroyed = true; }
  void RemapReferences(const Engine::RefRemap& remap) override;

 private:
  void Refresh(const DataPtr& slot);
  void ReleaseInstance(Data& slot);
  void OnArrival(const std::weak_ptr<Data>& weak, int requested, const std::string& idText,
                 Engine::GameObject* obj);

  bool m_Destroyed = false;
  bool m_FreeLoad = true;
  EffectLevelFilter::LevelType m_FixedLevel = EffectLevelFilter::LevelType::None;
};

}  // namespace Game
