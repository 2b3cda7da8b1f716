/*
 * Gives each widget test an empty world, a cleared console and a new atlas of five 40 by 20
 * sprites, and resets the world again afterwards. A derived fixture must call this SetUp before it
 * creates anything, since the reset comes first and the atlas does not exist until then.
 */
#pragma once
// A fresh world with a UI object and an atlas of a few sprites for the widget tests.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace WidgetTest {

class Fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Engine::Console::Clear();
    atlas_ = std::make_unique<Engine::SpriteAtlas>("icons");
    for (const char* name : {"icon_a", "icon_b", "run1", "run2", "run3"}) AddSprite(name, 40, 20);
  }
  void TearDown() override { Engine::World::Reset(); }

  Engine::Sprite* AddSprite(const std::string& name, float w, float h) {
    auto s = std::make_unique<Engine::Sprite>(name);
    s->width = w;
    s->height = h;
    // Taken before the move leaves s empty. The atlas owns the sprite afterwards, so the returned
    // pointer is only borrowed.
    Engine::Sprite* raw = s.get();
    atlas_->AddSprite(std::move(s));
    return raw;
  }
  static Engine::GameObject* NewUI(const char* name, Engine::GameObject* parent = nullptr) {
    Engine::GameObject* go = Engine::GameObject::CreateWithTransform<Engine::RectTransform>(name);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    return go;
  }
  static Engine::Vector2 Size(Engine::GameObject* go) {
    return go->TransformAs<Engine::RectTransform>()->SizeDelta();
  }

  std::unique_ptr<Engine::SpriteAtlas> atlas_;
};

}  // namespace WidgetTest
