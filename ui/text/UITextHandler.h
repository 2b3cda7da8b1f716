#pragma once
// A row of sprite items described by a compact content: segments split by "|", each a
// prefix and a character list split by "@". "Whole@crit" is one item named crit; any
// other prefix names one item per character, "num_@12" giving num_1 and num_2. Items are
// clones of a template (each with a UIImageSpriteSet) under the component's object,
// reused by position and only ever added; their placement is the object's layout. A
// segment without "@" has no list and shows nothing (it is logged as a warning).
// Main thread only.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace Game {

class UITextHandler : public Engine::MonoBehaviour {
 public:
  struct ColorScheme {
    Engine::Color gradientTopColor{1, 1, 1, 1};
    Engine::Color gradientBottomColor{1, 1, 1, 1};
    Engine::Color outlineEffectColor{0, 0, 0, 1};
  };
  using Callback = std::function<void()>;

  UITextHandler() = default;
  UITextHandler(const UITextHandler& other)
      : Engine::MonoBehaviour(other), m_TimeInterval(other.m_TimeInterval), m_TextItem(other.m_TextItem) {}

  static void RegisterComponentType();

  void Start() override;
  void Update() override;
  void RemapReferences(const Engine::RefRemap& map) override { m_TextItem = map.Remap(m_TextItem); }

  void ShowContent(std::string content);
  void SetDirty() { m_IsDirty = true; }
  void OnRecycle();
  int AddColorScheme(Engine::Color top, Engine::Color bottom, Engine::Color outline);
  // One step of the reveal of the items a caller queued in m_ShowQueue.
  void StateChange();

  const std::vector<Engine::Ref<Engine::GameObject>>& items() const { return m_TextItemPool; }

  std::string m_Content;
  float m_TimeInterval = 0.2f;
  Engine::Ref<Engine::GameObject> m_TextItem;
  bool m_IsDirty = false;
  std::vector<ColorScheme> m_ColorSchemes;
  ColorScheme m_DefaultColorScheme;
  std::deque<Engine::Ref<Engine::GameObject>> m_ShowQueue;
  float m_Time = 0;
  Engine::Ref<Engine::LayoutGroup> m_LayoutGroup;
  int m_LayoutState = 0;
  Engine::Ref<Engine::RectTransform> m_RectTransform;
  Callback m_BeginCallback;
  Callback m_EndCallback;

 private:
  void ApplyContent();
  // Sets the item at `index` to `spriteName` and shows it; false without a template.
  bool SetItem(std::size_t index, const std::string& spriteName);
  std::vector<Engine::Ref<Engine::GameObject>> m_TextItemPool;
};

}  // namespace Game
