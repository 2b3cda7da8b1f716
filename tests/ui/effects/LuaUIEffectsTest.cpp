// The UI effect classes as scripts drive them: the gradient's colours and its mesh step
// run at once, and the effect tool's plays, handles and stops with their default
// arguments.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/ui/RectTransform.h"
#include "framework/pools/GameObjectPool.h"
#include "framework/schedule/Scheduler.h"
#include "tests/support/lua/LuaBindingTest.h"
#include "ui/effects/UIEffectTool.h"
#include "ui/effects/UIGradients.h"

namespace {

using ::testing::HasSubstr;

// Drives the gradient and the effect tool from Lua snippets and checks the outcome from both
// sides. Native objects are handed to the script as globals, Run changes them, and Eval or direct
// native reads confirm the result. Error returns the message of a call that should fail, which
// covers wrong argument types and read-only fields.
class LuaUIEffectsTest : public Lua::Testing::LuaBindingTest {
 protected:
};

TEST_F(LuaUIEffectsTest, GradientColoursAndItsMeshStepOnBothForms) {
  Engine::GameObject* go = Engine::GameObject::CreateWithTransform<Engine::RectTransform>("G");
  go->AddComponent<Engine::Graphic>();
  auto* gradient = go->AddComponent<Game::UIGraphicGradient>();
  Global("g", gradient);
  // Plain tables with r, g, b and a convert to colours on assignment.
  Run("g.topColor = {r = 1, g = 0, b = 0, a = 1}; g.buttomColor = {r = 0, g = 0, b = 1, a = 1}");
  EXPECT_EQ(gradient->topColor(), Engine::Color(1, 0, 0, 1));
  EXPECT_FLOAT_EQ(Eval<float>("g.buttomColor.b"), 1.0f);

  // A UI vertex buffer made by the script: the first vertex (top) takes the top colour.
  Run("vh = Engine.VertexHelper.New(); vh:AddQuad({x = 0, y = 0}, {x = 10, y = 10}, {r = 1, g = 1, b = 1, a "
      "= 1})");
  Run("g:ApplyMeshEffect(vh)");
  // The quad ends up as two separate triangles of three vertices, hence 6.
  EXPECT_EQ(Eval<int>("vh.currentVertCount"), 6);
  EXPECT_FLOAT_EQ(Eval<float>("vh:GetColor(0).r"), 1.0f);

  Engine::Mesh mesh;
  // Heights run from 0 to 10: vertices 1 and 2 lie at the top and vertex 0 at the bottom, so
  // vertex 1 becomes pure red and vertex 0 pure blue.
  mesh.SetVertices({{0, 0, 0}, {0, 10, 0}, {10, 10, 0}});
  mesh.SetTriangles(std::vector<int>{0, 1, 2});
  Global("mesh", &mesh);
  Run("g:ApplyMeshEffect(mesh)");
  // The mesh had no colours before; the step has to supply one per vertex, and the size is
  // asserted before any is indexed.
  ASSERT_EQ(mesh.colors().size(), 3u);
  EXPECT_EQ(mesh.colors()[1], Engine::Color(1, 0, 0, 1));
  EXPECT_EQ(mesh.colors()[0], Engine::Color(0, 0, 1, 1));
  // A number fits neither the vertex buffer form nor the mesh form, so the call fails with the
  // full method name.
  EXPECT_THAT(Error("g:ApplyMeshEffect(1)"),
              HasSubstr("invalid arguments to method: Game.UIGraphicGradient.ApplyMeshEffect"));
}

TEST_F(LuaUIEffectsTest, ToolPlaysStopsAndShowsItsHandles) {
  Velmora::Scheduler::Start();
  std::vector<Game::GameObjectPool::LoadDone> pending;
  // Loads are collected and left unanswered, so handles stay in WaitLoad with no object for the
  // whole test.
  Game::GameObjectPool::Loader() = [&](const Velmora::AssetID&, Game::GameObjectPool::LoadDone done) {
    pending.push_back(std::move(done));
  };
  Engine::GameObject::Create("Pool")->AddComponent<Game::GameObjectPool>();
  Engine::GameObject* go = Engine::GameObject::Create("Tool");
  // Kept inactive until effectCfg is filled, because activation is when the tool takes in its
  // entries.
  go->SetActive(false);
  auto* tool = go->AddComponent<Game::UIEffectTool>();
  Game::UIEffectTool::EffectData entry;
  entry.effId = 7;
  tool->effectCfg = {entry};
  go->SetActive(true);
  Global("tool", tool);
  Global("parent", Engine::GameObject::Create("Parent"));

  Run("h = tool:Play(7)");  // no parent: the entry's (none)
  EXPECT_EQ(Eval<int>("h.effId"), 7);
  EXPECT_TRUE(Eval<bool>("h.obj == nil"));
  EXPECT_FLOAT_EQ(Eval<float>("h.playedTime"), 0.0f);
  EXPECT_TRUE(Eval<bool>("h.state == Game.UIEffectTool.PlayState.WaitLoad"));
  EXPECT_TRUE(Eval<bool>("tool:Play(8) == nil"));
  // Stopping a handle that still waits for its load removes it from the entry's playing list right
  // away.
  Run("tool:Stop(h)");
  EXPECT_TRUE(tool->dataDic.at(7)->playing->empty());
  // The script's reference stays usable after the stop, and effId can be written; obj, tried
  // further down, cannot.
  Run("h.effId = 9");
  EXPECT_EQ(Eval<int>("h.effId"), 9);

  // Effect 12 is not configured: direct plays need no entry and are kept in handleDic, apart from
  // the configured plays in dataDic.
  Run("d = tool:PlayByEffectId(12, parent)");
  ASSERT_EQ(tool->handleDic.size(), 1u);
  EXPECT_TRUE(Eval<bool>("tool:PlayByEffectId(12, nil) == nil"));
  Run("tool:PlayByEffectId(13, parent, true)");
  // The play with a nil parent was refused and added nothing, so the two accepted direct plays
  // make 2.
  EXPECT_EQ(tool->handleDic.size(), 2u);
  EXPECT_THAT(Error("h.obj = parent"), HasSubstr("obj"));
  // The loader refers to the local list of pending loads, so it has to be replaced before that
  // list goes out of scope.
  Game::GameObjectPool::Loader() = Game::GameObjectPool::DefaultLoader();
}

}  // namespace
