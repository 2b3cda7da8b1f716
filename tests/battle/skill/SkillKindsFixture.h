#pragma once
// The skill fixture with what the built-in instance kinds reach for: a scene-object
// pool whose effect templates ("effect/<n>.prefab") answer from `templates` on the next
// answer (an unknown number fails with "missing"), the resident holder, anchors the
// scripts' anchor callback hands out per anchor kind, and the hit events reported.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/assets/ResManager.h"
#include "framework/pools/GameObjectPool.h"
#include "framework/schedule/TimeEvent.h"
#include "tests/battle/skill/SkillFixture.h"

namespace SkillTest {

class SkillKindsFixture : public SkillFixture {
 protected:
  void SetUp() override {
    SkillFixture::SetUp();
    Game::GameObjectPool::Loader() = [this](const Velmora::AssetID& id, Game::GameObjectPool::LoadDone done) {
      pending.emplace_back(id, std::move(done));
    };
    auto* go = Engine::GameObject::Create("GameObjectPool");
    go->SetActive(false);
    pool = go->AddComponent<Game::GameObjectPool>();
    pool->defaultPoolStrategy = Game::GameObjectPool::PoolStrategy(0, -1, -1);
    go->SetActive(true);
    Engine::GameObject::Create("Resident")->AddComponent<Game::ResidentObjectManager>();
    Game::SkillManager::GetAnchorPosDel = [this](Game::SkillPlayParam*, int anchor,
                                                 Game::SkillAnchorList* out) {
      for (Engine::Transform* t : anchors[anchor]) out->Add(t);
      return attach;
    };
    Game::SkillManager::HitEventDel = [this](int hitter, int behitter) {
      hits.emplace_back(hitter, behitter);
    };
  }
  void TearDown() override {
    Game::GameObjectPool::Loader() = Game::GameObjectPool::DefaultLoader();
    SkillFixture::TearDown();
  }

  // An inactive template "effect <n>"; with endTime >= 0 it carries a TimeEvent whose
  // only event is "end" at that time, with endTime < -1 a TimeEvent without "end".
  Engine::GameObject* AddEffect(int number, float endTime) {
    auto* go = Engine::GameObject::Create("effect " + std::to_string(number));
    go->SetActive(false);
    if (endTime >= 0 || endTime < -1) {
      auto* te = go->AddComponent<Game::TimeEvent>();
      te->timeEventDatas.push_back({endTime >= 0 ? "end" : "other", endTime >= 0 ? endTime : 0.1f, false});
    }
    templates[std::to_string(number)] = go;
    return go;
  }
  void Answer() {
    auto batch = std::move(pending);
    pending.clear();
    for (auto& [id, done] : batch) {
      auto it = templates.find(id.AssetName());
      done(it == templates.end() ? nullptr : it->second, it == templates.end() ? "missing" : "");
    }
  }
  // Prepares the asset's features and answers every load until the pools are made.
  void Prepare(Game::SkillAsset* asset) {
    asset->Init();
    for (int i = 0; i < 4; ++i) {
      Answer();
      Engine::World::Step(kDt);
    }
  }
  Engine::Transform* Anchor(int kind, const Engine::Vector3& at, const Engine::Vector3& euler = {0, 0, 0}) {
    auto* go = Engine::GameObject::Create("anchor " + std::to_string(kind));
    go->transform()->SetPosition(at);
    go->transform()->SetEulerAngles(euler);
    anchors[kind].push_back(go->transform());
    return go->transform();
  }
  // Instances of the effect out of the pool and active (they sit under the resident holder).
  std::vector<Engine::GameObject*> Shown(int effect) {
    std::vector<Engine::GameObject*> out;
    auto* resident = Game::ResidentObjectManager::Singleton();
    if (!resident) return out;
    const std::string prefix = "effect " + std::to_string(effect);
    for (Engine::Transform* c : resident->transform()->Children())
      if (c->gameObject()->ActiveSelf() && c->gameObject()->Name().rfind(prefix, 0) == 0)
        out.push_back(c->gameObject());
    return out;
  }
  int Parked(int effect) {
    auto* p = pool->FindPool(Game::ResManager::EffectIdToAssetId(effect));
    return p ? p->CachedCount() : -1;
  }

  Game::GameObjectPool* pool = nullptr;
  std::map<std::string, Engine::GameObject*> templates;
  std::vector<std::pair<Velmora::AssetID, Game::GameObjectPool::LoadDone>> pending;
  std::map<int, std::vector<Engine::Transform*>> anchors;
  bool attach = false;
  std::vector<std::pair<int, int>> hits;
};

}  // namespace SkillTest
