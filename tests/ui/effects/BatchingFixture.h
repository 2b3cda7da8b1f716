#pragma once
// A screen-space canvas of 800 x 600 and helpers that place images drawing with one
// shared texture and a material of the test's choice.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/AssetObjects.h"
#include "engine/assets/DataAssets.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace Game::Testing {

class BatchingFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Engine::Console::Clear();
    Engine::Screen::SetResolution(800, 600);
    root = Engine::GameObject::CreateWithTransform<Engine::RectTransform>("Root");
    canvas = root->AddComponent<Engine::Canvas>();
    sprite.texture = &texture;
    sprite.width = sprite.height = 16;
  }
  void TearDown() override { Engine::World::Reset(); }

  Engine::GameObject* Node(const std::string& name, Engine::GameObject* parent = nullptr, float x = 0,
                           float y = 0, float z = 0) {
    Engine::GameObject* go = Engine::GameObject::CreateWithTransform<Engine::RectTransform>(name);
    go->transform()->SetParent((parent ? parent : root)->transform(), false);
    auto* rt = go->TransformAs<Engine::RectTransform>();
    rt->SetSizeDelta({100, 100});
    rt->SetAnchoredPosition3D({x, y, z});
    return go;
  }
  // A 100 x 100 image at (x, y) of its parent drawing with `material` (null: the default).
  Engine::Image* Img(const std::string& name, const std::shared_ptr<Engine::Material>& material, float x,
                     float y = 0, Engine::GameObject* parent = nullptr) {
    auto* img = Node(name, parent, x, y)->AddComponent<Engine::Image>();
    img->SetSprite(&sprite);
    if (material) img->SetMaterial(material);
    return img;
  }
  // A nested canvas on a new object under `parent`.
  Engine::GameObject* SubCanvas(const std::string& name, bool overrideSorting = false,
                                Engine::GameObject* parent = nullptr) {
    Engine::GameObject* go = Node(name, parent);
    go->AddComponent<Engine::Canvas>()->SetOverrideSorting(overrideSorting);
    return go;
  }
  static void Frame() { Engine::World::Step(0.02f); }

  std::shared_ptr<Engine::Material> M = Engine::Material::Create("UI/Default");
  std::shared_ptr<Engine::Material> N = Engine::Material::Create("UI/Default");
  Engine::Texture2D texture{"Tex"};
  Engine::Sprite sprite{"Sprite"};
  Engine::GameObject* root = nullptr;
  Engine::Canvas* canvas = nullptr;
};

}  // namespace Game::Testing
