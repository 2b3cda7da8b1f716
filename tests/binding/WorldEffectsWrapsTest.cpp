// What a script needs to look at the world and effect components of a level: the
// engine's transforms, lights, mesh filters and meshes, the effect timeline and the
// footprints, and the world components taken from GameObject.GetComponent.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "render/effects/EffectControl.h"
#include "render/effects/Footprints.h"
#include "render/effects/MeshGhost.h"
#include "shell/world/TargetArrow.h"
#include "shell/world/TerrainCollider.h"
#include "shell/world/TransformByTarget.h"
#include "tests/support/lua/LuaBindingTest.h"

using ::testing::HasSubstr;

namespace {

// Builds small object trees in C++, hands them to Lua as globals, and lets the scripts read,
// change and cast them. Checks run on both sides: asserts inside the Lua text, and expectations on
// the C++ objects afterwards, which show that a script's write reached the real component. The
// effect and footprint tests also step the world by hand, because their results appear only as
// frames pass.
class WorldEffectsWrapsTest : public Lua::Testing::LuaBindingTest {
 protected:
  void SetUp() override {
    Lua::Testing::LuaBindingTest::SetUp();
    // The scripts pass vectors as plain tables with x, y and z fields, so this small constructor
    // is all they need.
    Run("function Vector3(x, y, z) return {x = x, y = y, z = z} end");
  }
};

TEST_F(WorldEffectsWrapsTest, TransformsShowTheirPositionAndTree) {
  Engine::GameObject* root = Engine::GameObject::Create("Root");
  root->transform()->SetPosition({1, 2, 3});
  Engine::GameObject* child = Engine::GameObject::Create("Arrow");
  child->transform()->SetParent(root->transform());
  // The root is neither turned nor scaled, so the arrow's world z is 3 + 4 = 7 while its local z
  // stays 4. The script checks both.
  child->transform()->SetLocalPosition({0, 0, 4});
  Global("root", root);

  Run(R"(
    local t = root.transform
    assert(t.childCount == 1)
    local p = t.position
    assert(p.x == 1 and p.y == 2 and p.z == 3, tostring(p))
    local a = t:Find("Arrow")
    assert(a == t:GetChild(0) and a.parent == t and a.gameObject.name == "Arrow")
    assert(a.position.z == 7 and a.localPosition.z == 4)
    assert(t:Find("Nothing") == nil)
    a.position = Vector3(0, 0, 0)
    a.parent = nil
    assert(t.childCount == 0)
  )");
  // The script moved the arrow to the world origin while it was still under the root at (1, 2, 3).
  // Clearing the parent must keep that world position, not the local one of (-1, -2, -3).
  EXPECT_EQ(child->transform()->Position(), Engine::Vector3(0, 0, 0));
  EXPECT_EQ(child->transform()->Parent(), nullptr);
  EXPECT_THAT(Error("root.transform:Find()"), HasSubstr("Find"));
}

TEST_F(WorldEffectsWrapsTest, ComponentsFoundByTypeNameCastToTheirClasses) {
  // The four types registered here are looked up below by their bare class names, whereas
  // MeshGhost and EffectControl are asked for by their dotted names.
  Engine::Light::RegisterComponentType();
  Game::TransformByTarget::RegisterComponentType();
  Game::TerrainCollider::RegisterComponentType();
  Game::TargetArrow::RegisterComponentType();
  Engine::GameObject* go = Engine::GameObject::Create("World");
  go->SetActive(false);  // the trail's check and the ghost's lists stay out of the way
  auto* light = go->AddComponent<Engine::Light>();
  light->SetIntensity(0.25f);
  go->AddComponent<Game::TransformByTarget>();
  go->AddComponent<Game::TerrainCollider>()->edgeMaxPos = {0, 6, 0};
  go->AddComponent<Game::TargetArrow>();
  go->AddComponent<Game::MeshGhost>()->interval = 0.5f;
  go->AddComponent<Velmora::EffectControl>()->duration = 3;
  Global("world", go);

  // Cast turns the component that GetComponent found by name into the class whose members the
  // script uses. A failed cast gives nil and raises no error, so scripts have to test the result.
  Run(R"(
    local light = Engine.Light.Cast(world:GetComponent("Light"))
    assert(light.intensity == 0.25 and light.color.r == 1)
    light.intensity = 0.5
    light.color = {r = 0.5, g = 0.25, b = 0, a = 1}
    assert(Game.TransformByTarget.Cast(world:GetComponent("TransformByTarget")).SyncPosition)
    assert(Game.TerrainCollider.Cast(world:GetComponent("TerrainCollider")).EdgeMaxPos.y == 6)
    assert(Game.TargetArrow.Cast(world:GetComponent("TargetArrow")) ~= nil)
    assert(Game.MeshGhost.Cast(world:GetComponent("Game.MeshGhost")).interval == 0.5)
    assert(Velmora.EffectControl.Cast(world:GetComponent("Velmora.EffectControl")).Duration == 3)
    -- Another class's component, or none, casts to nil.
    assert(Game.TerrainCollider.Cast(light) == nil and Engine.Light.Cast(nil) == nil)
  )");
  // The script wrote 0.5 over the initial 0.25, so this value shows that Lua holds the component
  // itself and not a copy.
  EXPECT_FLOAT_EQ(light->intensity(), 0.5f);
  EXPECT_FLOAT_EQ(light->color().g, 0.25f);
}

TEST_F(WorldEffectsWrapsTest, AnEffectPlayedFromLuaRaisesItsEventsOnce) {
  Engine::GameObject* root = Engine::GameObject::Create("Effect");
  // The tree stays inactive until the particle child, its playOnAwake flag and the effect's two
  // times are set, so activation finds a finished effect.
  root->SetActive(false);
  Engine::GameObject* sparks = Engine::GameObject::Create("Sparks");
  sparks->transform()->SetParent(root->transform());
  auto* particles = sparks->AddComponent<Engine::ParticleSystem>();
  particles->main.playOnAwake = false;
  auto* effect = root->AddComponent<Velmora::EffectControl>();
  effect->duration = 0.5f;
  effect->fadeout = 0.25f;
  root->SetActive(true);
  Global("effect", effect);

  // At a playback speed of 2, each world step of 0.125 moves the effect on by 0.25. With a
  // duration of 0.5 and a fade-out of 0.25, the fade-out begins at the second step and the effect
  // finishes at the third.
  Run(R"(
    fadeouts, finishes = 0, 0
    effect.FadeoutEvent = effect.FadeoutEvent + function() fadeouts = fadeouts + 1 end
    effect.FinishEvent = effect.FinishEvent + function() finishes = finishes + 1 end
    assert(effect.IsStopped and not effect.IsLooping and effect.PlaybackSpeed == 1)
    assert(effect.Duration == 0.5 and effect.Fadeout == 0.25)
    effect.PlaybackSpeed = 2
    effect:Play()
    assert(not effect.IsStopped)
  )");
  Engine::World::Step(0.125f);
  EXPECT_TRUE(particles->isPlaying());
  // No step runs between Pause and Resume, so the effect's time stays at 0.25 and the step count
  // below still holds.
  Run("effect:Pause(); assert(effect.IsPaused); effect:Resume(); assert(not effect.IsPaused)");
  Engine::World::Step(0.125f);  // effect time 0.5: the parts stop, the fade-out begins
  EXPECT_EQ(Eval<int>("fadeouts"), 1);
  EXPECT_EQ(Eval<int>("finishes"), 0);
  EXPECT_FALSE(particles->isPlaying());
  Engine::World::Step(0.125f);  // 0.75: finished
  EXPECT_EQ(Eval<int>("finishes"), 1);
  EXPECT_TRUE(Eval<bool>("effect.IsStopped"));
  // One-shot: a new run raises nothing for the subscribers already called.
  Run("effect:Reset(); effect:Play()");
  // Four steps give 1.0 of effect time, well past the end at 0.75, so a subscriber still attached
  // would have been called again.
  for (int i = 0; i < 4; ++i) Engine::World::Step(0.125f);
  EXPECT_EQ(Eval<int>("fadeouts"), 1);
  EXPECT_EQ(Eval<int>("finishes"), 1);
  EXPECT_THAT(Error("effect.IsStopped = true"), HasSubstr("IsStopped"));
}

TEST_F(WorldEffectsWrapsTest, AFootprintLaidFromLuaIsWrittenIntoTheMesh) {
  // Nothing has created the component yet, so the static Instance must read as nil in Lua.
  EXPECT_TRUE(Eval<bool>("Velmora.Footprints.Instance == nil"));
  Engine::GameObject* go = Engine::GameObject::Create("Footprints");
  // Kept inactive while maxFootprints is set, because the mesh is sized by it: 4 prints of 4
  // corners give the 16 vertices checked below.
  go->SetActive(false);
  auto* filter = go->AddComponent<Engine::MeshFilter>();
  go->AddComponent<Velmora::Footprints>()->maxFootprints = 4;
  go->SetActive(true);
  Global("filter", filter);

  // The print lies at (1, 0, 1), faces along z with x to its right, and is 2 wide and 4 long. The
  // mesh is still empty at this point, as its vertices are written only in the next step.
  Run(R"(
    local prints = Velmora.Footprints.Instance
    assert(prints ~= nil and prints.gameObject.name == "Footprints")
    assert(filter.sharedMesh.name == "Footprints Mesh" and filter.sharedMesh.vertexCount == 0)
    prints:AddFootprint(7, false, Vector3(1, 0, 1), Vector3(0, 0, 1), Vector3(1, 0, 0), {x = 2, y = 4}, 5, 1)
  )");
  Engine::World::Step(0.016f);  // the mesh receives the prints before rendering
  // Lua lists start at 1, so v[1] is corner 0: x = 1 - 2 / 2 = 0 and z = 1 + 4 / 2 = 3. The
  // opposite corner, v[4], is x = 2 and z = -1. From v[5] on the slots belong to prints not yet
  // laid and stay at zero.
  Run(R"(
    local mesh = filter.sharedMesh
    assert(mesh.vertexCount == 16, mesh.vertexCount)
    local v = mesh.vertices
    -- corner 0: position + forward * length / 2 - right * width / 2, lifted by 0.02
    assert(v[1].x == 0 and v[1].z == 3 and math.abs(v[1].y - 0.02) < 1e-6, v[1].x .. " " .. v[1].z)
    assert(v[4].x == 2 and v[4].z == -1)
    assert(v[5].x == 0 and v[5].y == 0 and v[5].z == 0)
  )");
  // The count of 3 in the message includes the object before the colon as well as the two
  // arguments written.
  EXPECT_THAT(Error("Velmora.Footprints.Instance:AddFootprint(1, false)"),
              HasSubstr("no overload for method takes '3' arguments"));
  EXPECT_THAT(Error("Velmora.Footprints.Instance = nil"), HasSubstr("Instance"));
}

}  // namespace
