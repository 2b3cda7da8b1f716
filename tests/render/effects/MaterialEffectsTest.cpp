/*
 * Exercises the two components that change a renderer's materials: one plays an effect whose
 * materials and clip come from the resource pools, the other stacks extra materials by layer key.
 * The fixture swaps the pool's loader for one that parks each callback in a map, so a load stays
 * open until a test calls Answer with its path. Tests therefore go through Register, Answer and
 * Play in that order, or leave the answer out to study a play that is still waiting. Results are
 * read back from the Hero object's renderer, some at once and some after the world has stepped a
 * frame.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/pools/ResourcePool.h"
#include "framework/schedule/WaitJob.h"
#include "render/effects/RendererEffect.h"
#include "render/effects/RendererMaterial.h"
#include "render/effects/ShaderPropertyType.h"

namespace {

using Engine::Material;
using Game::RendererEffect;
using Game::RendererEffectData;
using Game::RendererMaterial;
using Game::RendererMaterialLayer;
using Game::ShaderPropertyType;

// A null entry becomes the text "null", so a wrong list shows up as a readable mismatch instead of
// a crash.
std::vector<std::string> Names(const std::vector<std::shared_ptr<Material>>& mats) {
  std::vector<std::string> out;
  out.reserve(mats.size());
  for (const auto& m : mats) out.push_back(m ? m->Name() : "null");
  return out;
}

class MaterialEffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Engine::Console::Clear();
    // Several tests load the same glow path. A material left in the pool by an earlier test could
    // keep the request from reaching the loader, and Answer would then find nothing to complete.
    Game::ResourcePool<Material>::ResetInstance();
    Game::ResourcePool<Engine::AnimationClip>::ResetInstance();
    // The lambda captures the fixture, so TearDown has to put the default loader back before the
    // fixture is destroyed. Only one callback is kept per path; a second request for the same path
    // replaces the first.
    Game::detail::ResourcePoolLoader() = [this](const std::string& path, std::type_index,
                                                Game::ResManager::LoadCallback done) {
      pending[path] = std::move(done);
    };
    auto* table = Engine::GameObject::Create("Types")->AddComponent<ShaderPropertyType>();
    table->data = std::make_shared<ShaderPropertyType::ShaderPropertyTypeData>();
    // "foo" is left out of this table on purpose of the lookup: asking for its type logs an error.
    table->data->types = {{"_Tint", ShaderPropertyType::Type::Vector},
                          {"_Cut", ShaderPropertyType::Type::Float}};

    skin = Material::Create("Skin");
    skin->SetName("Skin");
    // Only Skin has a tint and the WET keyword. Cloth has neither, so a value found on an added
    // material can be traced to Skin, and a tint on Cloth would mean an own material was written
    // to.
    skin->SetVector("_Tint", {1, 0, 0, 1});
    skin->EnableKeyword("WET");
    cloth = Material::Create("Cloth");
    cloth->SetName("Cloth");
    glow = std::make_shared<Material>(Engine::Shader::Find("Glow"));
    glow->SetName("glow");
    body = Engine::GameObject::Create("Hero");
    body->AddComponent<Engine::Renderer>()->SetSharedMaterials({skin, cloth});
  }
  void TearDown() override { Game::detail::ResourcePoolLoader() = Game::detail::DefaultResourceLoader(); }

  // Runs the parked callback with the object and an empty second argument, then drops the entry,
  // so a path can be answered once per request. A failed assertion here leaves only this helper;
  // the calling test carries on.
  void Answer(const std::string& path, Engine::Object* obj) {
    auto it = pending.find(path);
    ASSERT_NE(it, pending.end()) << path;
    it->second(obj, "");
    pending.erase(it);
  }
  Engine::Renderer* Renderer() const { return body->GetComponent<Engine::Renderer>(); }

  std::map<std::string, Game::ResManager::LoadCallback> pending;
  // Answer passes on raw pointers, so these owners have to stay alive as long as a pool or
  // renderer may use the materials.
  std::shared_ptr<Material> skin, cloth, glow;
  Engine::GameObject* body = nullptr;
};

TEST_F(MaterialEffectsTest, EffectMaterialsFollowTheOwnOnesAndTakeKeywordsAndValues) {
  auto* effect = body->AddComponent<RendererEffect>();
  const auto own = effect->DefaultMaterials();
  // The suffix shows that the effect works on instances and not on the shared materials set in
  // SetUp.
  ASSERT_EQ(Names(own), (std::vector<std::string>{"Skin (Instance)", "Cloth (Instance)"}));
  // The empty material name adds nothing, so the renderer ends with two own materials plus one.
  // DRY is enabled on no own material and must stay off.
  RendererEffectData data{{"", "glow"}, "", {"WET", "DRY"}, {"_Tint", "foo"}};
  RendererEffect::Register(data);
  Answer("material/glow.mat", glow.get());

  bool ended = false;
  // With no clip to wait for, the callback runs inside Play and receives null. That is why the
  // flag can be checked without stepping the world.
  effect->Play(data, [&](Engine::AnimationClip* clip) { ended = clip == nullptr; });
  const auto& shown = Renderer()->sharedMaterials();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0], own[0]);
  EXPECT_EQ(shown[1], own[1]);
  EXPECT_NE(shown[2], glow);  // an instance of the pooled material
  EXPECT_EQ(shown[2]->Name(), "glow");
  EXPECT_TRUE(shown[2]->IsKeywordEnabled("WET"));
  EXPECT_FALSE(shown[2]->IsKeywordEnabled("DRY"));
  // Glow was given no tint, so this value is Skin's.
  EXPECT_EQ(shown[2]->GetVector("_Tint"), glm::vec4(1, 0, 0, 1));
  EXPECT_FALSE(own[1]->HasProperty("_Tint"));  // never written to the own materials
  EXPECT_TRUE(ended);
  EXPECT_EQ(
      Engine::Console::Count(Engine::LogType::Error, "ShaderPropertyType:GetPropertyType GetERROR name=foo"),
      1u);

  // The keyword stays collected after the own material drops it.
  own[0]->DisableKeyword("WET");
  effect->Play(data);
  EXPECT_TRUE(Renderer()->sharedMaterials()[2]->IsKeywordEnabled("WET"));
  EXPECT_EQ(effect->EnabledKeywords().count("WET"), 1u);

  // The comparison is by pointer: Revert brings back the very same instances, not fresh copies.
  effect->Revert();
  EXPECT_EQ(Renderer()->sharedMaterials(), own);
}

TEST_F(MaterialEffectsTest, PlayOnAnInactiveObjectOnlyLogs) {
  auto* effect = body->AddComponent<RendererEffect>();
  body->SetActive(false);
  effect->Play(RendererEffectData{{"glow"}, "", {}, {}});
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "Hero未激活，无法播放！"), 1u);
  EXPECT_EQ(Renderer()->sharedMaterials(), effect->DefaultMaterials());
}

// Register has started the load but nothing answers it, so the play stays pending across the three
// frames instead of ending or failing.
TEST_F(MaterialEffectsTest, RevertStopsAPlayStillWaitingForItsMaterial) {
  auto* effect = body->AddComponent<RendererEffect>();
  RendererEffectData data{{"glow"}, "", {}, {}};
  RendererEffect::Register(data);
  effect->Play(data);
  Engine::World::StepFrames(3, 0.1f);
  EXPECT_TRUE(effect->IsPlaying());
  effect->Revert();
  EXPECT_FALSE(effect->IsPlaying());
  // The request outlives Revert, since Answer requires its entry to be there still. The late
  // material may arrive, but it must not reach the renderer.
  Answer("material/glow.mat", glow.get());
  Engine::World::StepFrames(3, 0.1f);
  EXPECT_EQ(Renderer()->sharedMaterials(), effect->DefaultMaterials());
}

TEST_F(MaterialEffectsTest, AClipPlaysOnTheLegacyPlayerAndEndsAfterItsLength) {
  auto* effect = body->AddComponent<RendererEffect>();
  // The clip lives on the stack, so the shared pointer made from it further down has a deleter
  // that does nothing. An ordinary one would delete memory that was never allocated with new.
  Engine::AnimationClip clip("petrify", 2.0f);
  RendererEffectData data{{}, "petrify", {}, {}};
  Game::WaitJob job("effect");
  bool done = false;
  job.OnDone.Add([&] { done = true; });
  // Passing a job ties the load to it: the job reports done once the clip has been answered and
  // two frames have run.
  RendererEffect::Register(data, &job);
  job.Start();
  Answer("anim/petrify.anim", &clip);
  Engine::World::StepFrames(2, 0.1f);
  EXPECT_TRUE(done);

  Engine::AnimationClip* ended = nullptr;
  effect->Play(data, [&](Engine::AnimationClip* c) { ended = c; });
  EXPECT_EQ(Renderer()->sharedMaterials(), effect->DefaultMaterials());  // no names: the own ones
  ASSERT_NE(effect->AnimCom(), nullptr);
  EXPECT_TRUE(effect->AnimCom()->IsPlaying("petrify"));
  // The clip lasts 2.0 s. After 1.5 s the callback must not have run; 0.7 s more makes 2.2 s, past
  // the end, and it receives the clip that was played.
  Engine::World::StepSeconds(1.5f, 0.1f);
  EXPECT_EQ(ended, nullptr);
  Engine::World::StepSeconds(0.7f, 0.1f);
  EXPECT_EQ(ended, &clip);

  // Kept: an explicit revert with a disabled player holding a default clip does nothing.
  effect->AnimCom()->SetClip(std::shared_ptr<Engine::AnimationClip>(&clip, [](Engine::AnimationClip*) {}));
  effect->AnimCom()->SetEnabled(false);
  // Glow is put on the renderer directly so that a Revert that does nothing differs visibly from
  // one that restores the own materials. False leaves glow in place; true restores them even
  // though the player is disabled.
  Renderer()->SetSharedMaterials({glow});
  effect->Revert(false);
  EXPECT_EQ(Renderer()->sharedMaterials()[0], glow);
  effect->Revert(true);
  EXPECT_EQ(Renderer()->sharedMaterials(), effect->DefaultMaterials());
}

TEST_F(MaterialEffectsTest, LayersShowInKeyOrderAfterTheFrame) {
  auto* layers = body->AddComponent<RendererMaterial>();
  auto statue = Material::Create("Statue");
  statue->SetName("statue");
  auto xray = Material::Create("XRay");
  xray->SetName("xray");
  // The higher key is added first, so the expected order of statue before xray can come only from
  // sorting by key.
  layers->Add(xray, static_cast<int>(RendererMaterialLayer::XRay), true);
  layers->Add(statue, static_cast<int>(RendererMaterialLayer::Statue), true);
  EXPECT_EQ(Names(Renderer()->sharedMaterials()), (std::vector<std::string>{"Skin", "Cloth"}));
  // Add and Remove only change the stack; the renderer gets the new list during the next frame,
  // hence the check before this step.
  Engine::World::Step(0.1f);
  EXPECT_EQ(Names(Renderer()->sharedMaterials()),
            (std::vector<std::string>{"Skin", "Cloth", "statue", "xray"}));
  layers->Remove(static_cast<int>(RendererMaterialLayer::Statue));
  Engine::World::Step(0.1f);
  EXPECT_EQ(Names(Renderer()->sharedMaterials()), (std::vector<std::string>{"Skin", "Cloth", "xray"}));

  // Eleven materials in one layer: the last takes the next layer's first key.
  std::vector<std::shared_ptr<Material>> many(11, statue);
  // Counting from key 0, the eleven materials need keys up to 10, one past the ten that belong to
  // the first layer.
  layers->Add(many, 0, true);
  EXPECT_EQ(layers->Stack().count(10), 1u);
  EXPECT_EQ(layers->Stack().at(10), statue);

  // The tint that arrives is Skin's, although statue is the argument. No material sets _Cut, yet
  // it still gets a float entry, so only its ID is checked below.
  layers->CopyPropertiesFromBase(statue, {"_Tint", "_Cut"});
  // The copies are values of the object's kit property block for all materials (index
  // -1), which puts them on the renderer in its next frame.
  Orlith::RendererMaterialPropertyBlock* kit = layers->MaterialPropertyBlock();
  ASSERT_NE(kit, nullptr);
  EXPECT_EQ(kit, layers->GetComponent<Orlith::RendererMaterialPropertyBlock>());
  const auto* global = kit->Data(-1);
  ASSERT_NE(global, nullptr);
  using VectorEntry = std::pair<int, glm::vec4>;
  EXPECT_EQ(global->vectors.values(),
            (std::vector<VectorEntry>{{Engine::Shader::PropertyToID("_Tint"), glm::vec4(1, 0, 0, 1)}}));
  ASSERT_EQ(global->floats.values().size(), 1u);
  EXPECT_EQ(global->floats.values()[0].first, Engine::Shader::PropertyToID("_Cut"));
  Engine::World::Step(0.1f);
  Engine::MaterialPropertyBlock block;
  Renderer()->GetPropertyBlock(block);
  EXPECT_EQ(block.GetVector("_Tint"), glm::vec4(1, 0, 0, 1));
  EXPECT_TRUE(block.HasFloat(Engine::Shader::PropertyToID("_Cut")));

  // Unlike Add and Remove, Revert reaches the renderer at once, without a frame in between.
  layers->Revert();
  EXPECT_EQ(Names(Renderer()->sharedMaterials()), (std::vector<std::string>{"Skin", "Cloth"}));
}

TEST_F(MaterialEffectsTest, WithoutARendererTheEffectRemovesItselfAndLayersDoNothing) {
  Engine::GameObject* bare = Engine::GameObject::Create("Bare");
  bare->AddComponent<RendererEffect>();
  auto* layers = bare->AddComponent<RendererMaterial>();
  layers->Add(glow, 1, true);
  layers->CopyPropertiesFromBase(glow, {"_Tint"});
  // The copy must give up before it creates a property block, because there is no renderer to
  // apply one to.
  EXPECT_EQ(bare->GetComponent<Orlith::RendererMaterialPropertyBlock>(), nullptr);
  Engine::World::Step(0.1f);
  EXPECT_EQ(bare->GetComponent<RendererEffect>(), nullptr);
}

}  // namespace
