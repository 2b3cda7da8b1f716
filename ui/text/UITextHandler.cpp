/*
 * Turns a compact content string into a row of sprite items and can reveal queued items one after
 * another. ShowContent only stores the string and sets the dirty flag; the next Update parses it
 * in ApplyContent, which calls SetItem for each position, so several changes within a frame cost
 * one pass. The reveal is separate: the caller fills m_ShowQueue and calls StateChange repeatedly,
 * and the steps share m_LayoutState and m_Time.
 */
#include "ui/text/UITextHandler.h"

#include <string_view>
#include <utility>

#include "engine/animation/Animation.h"
#include "engine/core/ComponentFields.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/ui/TextGenerator.h"
#include "ui/text/RichTextMarkup.h"
#include "ui/widgets/SpriteSetters.h"

namespace Game {

void UITextHandler::RegisterComponentType() {
  Engine::ComponentRegistry::Register<UITextHandler>("Game.UITextHandler")
      .Field("m_TextItem", &UITextHandler::m_TextItem)
      .Field("m_TimeInterval", &UITextHandler::m_TimeInterval);
}

void UITextHandler::Start() {
  m_RectTransform = gameObject()->TransformAs<Engine::RectTransform>();
  m_LayoutGroup = gameObject()->GetComponent<Engine::LayoutGroup>();
}

void UITextHandler::Update() {
  if (!m_IsDirty) return;
  // Cleared before applying, so a content that fails for lack of a template is logged once and not
  // retried at every update.
  m_IsDirty = false;
  ApplyContent();
}

void UITextHandler::ShowContent(std::string content) {
  m_Content = std::move(content);
  m_IsDirty = true;
}

// Drops content not yet applied and hides the items without destroying them, so the next content
// reuses them by position.
void UITextHandler::OnRecycle() {
  m_IsDirty = false;
  for (auto& item : m_TextItemPool)
    if (item && item->ActiveSelf()) item->SetActive(false);
}

int UITextHandler::AddColorScheme(Engine::Color top, Engine::Color bottom, Engine::Color outline) {
  m_ColorSchemes.push_back({top, bottom, outline});
  return static_cast<int>(m_ColorSchemes.size()) - 1;
}

bool UITextHandler::SetItem(std::size_t index, const std::string& spriteName) {
  while (m_TextItemPool.size() <= index) {
    if (!m_TextItem) {
      Engine::Debug::LogError(
          "UITextHandler: no m_TextItem to show \"" + m_Content + "\" on " + gameObject()->Name(), this);
      return false;
    }
    m_TextItemPool.emplace_back(Engine::Instantiate(m_TextItem.Get(), gameObject()->transform(), false));
  }
  Engine::GameObject* item = m_TextItemPool[index].Get();
  if (!item) return true;  // destroyed by someone else: that position shows nothing
  if (auto* setter = item->GetComponent<UIImageSpriteSet>()) setter->SetSpriteName(spriteName);
  if (!item->ActiveSelf()) item->SetActive(true);
  return true;
}

// For "Whole@crit|num_@12", crit takes position 0, num_1 position 1 and num_2 position 2. Empty
// segments take no position, and neither does an empty character list, but "Whole@" takes one with
// an empty sprite name. The segments are views into m_Content, which must not change during the
// loop.
void UITextHandler::ApplyContent() {
  static constexpr std::string_view kWhole = "Whole";
  std::size_t index = 0;
  std::string_view rest = m_Content;
  for (;;) {
    const std::size_t bar = rest.find('|');
    const std::string_view segment = rest.substr(0, bar);
    if (!segment.empty()) {
      const std::size_t at = segment.find('@');
      if (at == std::string_view::npos) {
        Engine::Debug::LogWarning("UITextHandler: segment \"" + std::string(segment) + "\" of \"" +
                                  m_Content + "\" has no '@' on " + gameObject()->Name());
      } else {
        const std::string prefix(segment.substr(0, at));
        std::string_view list = segment.substr(at + 1);
        // A second '@' ends the list, so "num_@12@x" still gives 12.
        list = list.substr(0, list.find('@'));
        if (prefix == kWhole) {
          if (!SetItem(index, std::string(list))) return;
          ++index;
        } else {
          const std::u32string chars = Engine::DecodeUtf8(list);
          for (std::size_t k = 0; k < chars.size(); ++k)
            if (!SetItem(index + k, prefix + EncodeUtf8(chars.substr(k, 1)))) return;
          index += chars.size();
        }
      }
    }
    if (bar == std::string_view::npos) break;
    rest = rest.substr(bar + 1);
  }
}

void UITextHandler::StateChange() {
  if (m_ShowQueue.empty() || !gameObject()->ActiveInHierarchy()) return;
  if (m_LayoutState == 0) {
    m_LayoutState = 1;
  } else if (m_LayoutState == 1) {
    m_LayoutState = 2;
    // With the group off, it no longer places the items while they are revealed one by one.
    if (m_LayoutGroup) m_LayoutGroup->SetEnabled(false);
    for (auto& item : m_TextItemPool)
      if (item && item->ActiveSelf()) item->SetActive(false);
    if (m_RectTransform)
      m_RectTransform->SetPosition(m_RectTransform->Position() - Engine::Vector3(0, 2000, 0));
  } else if (m_LayoutState == 2) {
    m_Time += Engine::Time::DeltaTime();
    // An equal time still waits: with an interval of 0.2 and frames of 0.1, the third call
    // releases an item. The excess is dropped, not carried over.
    if (m_Time <= m_TimeInterval) return;
    m_Time = 0;
    // The callback is emptied before it runs, so it fires once and may itself set a new one.
    if (m_BeginCallback) std::exchange(m_BeginCallback, nullptr)();
    Engine::Ref<Engine::GameObject> item = m_ShowQueue.front();
    m_ShowQueue.pop_front();
    if (item) {
      if (!item->ActiveSelf()) item->SetActive(true);
      if (auto* animation = item->GetComponent<Engine::Animation>()) animation->Play();
    }
    if (m_ShowQueue.empty()) {
      // Runs when the last item is released, without waiting for its animation to finish.
      if (m_EndCallback) std::exchange(m_EndCallback, nullptr)();
      m_Time = 0;
    }
  }
}

}  // namespace Game
