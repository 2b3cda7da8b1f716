#pragma once
// A fresh world, rect-transform helpers and a scripted item source for the scroll tests.

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/eventsystem/ScrollRect.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/ui/NewRect.h"
#include "ui/scroll/ScrollLayoutGroup.h"
#include "ui/scroll/ScrollLayoutGroupItemSource.h"

namespace ScrollTest {

using TestSupport::NewRect;

// Stands for the Lua component on an item (or on the list's screen).
class FakeLua : public Engine::MonoBehaviour {
 public:
  int boundIndex = -1;
};

// The script side as a test drives it: records every call; `down` stands for Lua not running.
class FakeScripts : public Game::ScrollLayoutGroupItemSource::Scripts {
 public:
  bool down = false;
  int throwOn = -1;  // the entry index whose binding raises a script error
  int created = 0;
  int released = 0;
  int sizeCalls = 0;
  std::vector<std::pair<std::string, int>> bound;  // (item name, index)
  std::function<float(int index, int axis)> size = [](int, int) { return 0.0f; };

  Engine::Component* Create(Engine::Component*, const std::string& func,
                            Engine::GameObject* parent) override {
    if (down || func.empty()) return nullptr;
    Engine::GameObject* go =
        Engine::GameObject::CreateWithTransform<Engine::RectTransform>("Item" + std::to_string(created++));
    go->transform()->SetParent(parent->transform(), false);
    return go->AddComponent<FakeLua>();
  }
  void SetData(Engine::Component*, const std::string&, Engine::Component* item, int index) override {
    if (down) return;
    if (index == throwOn) throw std::runtime_error("setData: bad entry");
    static_cast<FakeLua*>(item)->boundIndex = index;
    bound.emplace_back(item->gameObject()->Name(), index);
  }
  void Release(Engine::Component*, const std::string&) override {
    if (!down) ++released;
  }
  float GetSize(Engine::Component*, const std::string&, int index, int axis) override {
    if (down) return 0;
    ++sizeCalls;
    return size(index, axis);
  }
};

class Fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Game::ScrollLayoutGroupItemSource::SetScripts(&scripts_);
  }
  void TearDown() override {
    Engine::World::Reset();
    Game::ScrollLayoutGroupItemSource::SetScripts(nullptr);
  }

  // A fresh world for the next case of a table.
  void ResetWorld() {
    Engine::World::Reset();
    scripts_ = FakeScripts{};
    source_ = nullptr;
  }

  // A `view`-sized scroll view whose content (`content` big) starts at its top-left.
  Engine::RectTransform* MakeView(const Engine::Vector2& view, const Engine::Vector2& content) {
    Engine::RectTransform* root = NewRect("Scroll", view);
    content_ = NewRect("Content", content, root);
    content_->SetPivot({0, 1});
    content_->SetAnchorMin({0, 1});
    content_->SetAnchorMax({0, 1});
    content_->SetAnchoredPosition({0, 0});
    scroll_ = root->gameObject()->AddComponent<Engine::ScrollRect>();
    scroll_->SetContent(content_);
    scroll_->SetMovementType(Engine::ScrollRect::MovementType::Unrestricted);
    scroll_->SetInertia(false);
    return content_;
  }

  // The item source on the content, with a behaviour and all four function names.
  Game::ScrollLayoutGroupItemSource* MakeSource() {
    auto* source = content_->gameObject()->AddComponent<Game::ScrollLayoutGroupItemSource>();
    source->behaviour.component =
        Engine::Ref<Engine::Component>(content_->gameObject()->AddComponent<FakeLua>());
    source->createItemFunc = "create";
    source->setDataFunc = "setData";
    source->releaseItemFunc = "release";
    source->getSizeFunc = "size";
    return source;
  }

  // Adds the group to the content, set up before it wakes, and starts it.
  template <class G>
  G* MakeGroup(int count, const std::function<void(G&)>& setup = nullptr) {
    Engine::GameObject* go = content_->gameObject();
    go->SetActive(false);
    G* g = go->AddComponent<G>();
    g->m_ScrollRect = Engine::Ref<Engine::ScrollRect>(scroll_);
    g->m_ItemSource = Engine::Ref<Game::ScrollLayoutGroupItemSource>(source_);
    g->m_ItemCount = count;
    if (setup) setup(*g);
    go->SetActive(true);
    Engine::World::Step(0.02f);  // starts the group and lays it out
    Layout();
    return g;
  }

  void Layout() { Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content_); }

  // Moves the content up by `dy` (scrolls down) and lets the frame report it.
  void ScrollTo(const Engine::Vector2& anchored) {
    content_->SetAnchoredPosition(anchored);
    Engine::World::Step(0.02f);
    Layout();
  }

  // An item's top-left corner in the content's layout space (x right, y down).
  static Engine::Vector2 LayoutPos(const Engine::RectTransform* item) {
    const Engine::Vector2 p = item->AnchoredPosition();
    const Engine::Vector2& s = item->SizeDelta();
    const Engine::Vector2& pv = item->Pivot();
    return {p.x - s.x * pv.x, -p.y - s.y * (1 - pv.y)};
  }

  static std::vector<int> Shown(const Game::ScrollLayoutGroup& g) {
    std::vector<int> out;
    for (const auto& [i, item] : g.ActivedItems()) out.push_back(i);
    return out;
  }

  FakeScripts scripts_;
  Engine::RectTransform* content_ = nullptr;
  Engine::ScrollRect* scroll_ = nullptr;
  Game::ScrollLayoutGroupItemSource* source_ = nullptr;
};

}  // namespace ScrollTest
