/*
 * Checks how a property block component collects shader values for one renderer and hands them
 * over when a frame steps. Values are kept per property id under an index, where -1 is the global
 * data, and a send takes place only if something changed. The fixture puts renderer and component
 * on one object; the tests change values, call Frame, then read the renderer's copy and its count
 * of sends. Two tests without the fixture cover the property name helpers and the setters for
 * global shader values.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "render/kit/RendererMaterialPropertyBlock.h"
#include "render/kit/ShaderPropertyIds.h"

namespace Orlith {
namespace {

using Engine::Color;

class PropertyBlockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Engine::GameObject* go = Engine::GameObject::Create("Actor");
    renderer = go->AddComponent<Engine::Renderer>();
    block = go->AddComponent<RendererMaterialPropertyBlock>();
  }
  // What the renderer holds after the next frame.
  Engine::MaterialPropertyBlock Applied() {
    // A fresh block is filled on each call, so nothing from an earlier read can show up in a later
    // one.
    Engine::MaterialPropertyBlock out;
    renderer->GetPropertyBlock(out);
    return out;
  }
  void Frame() { Engine::World::Step(0.02f); }

  Engine::Renderer* renderer = nullptr;
  RendererMaterialPropertyBlock* block = nullptr;
  // This initializer runs when the fixture is constructed, before SetUp resets the world, so the
  // id has to stay valid across that reset.
  const int color = ShaderPropertyIds::Get("_TintColor");
};

// Two sends in four frames: the first for red, the second for the new _Cutoff. The repeated values
// and the removal of an unset vector leave the last two frames without one.
TEST_F(PropertyBlockTest, EqualValuesDoNotApplyAgain) {
  block->SetColor(color, Color::Red(), -1);
  Frame();
  block->SetColor(color, Color::Red(), -1);
  block->SetFloat("_Cutoff", 0.5f, -1);
  Frame();
  block->SetFloat("_Cutoff", 0.5f, -1);
  block->RemoveVector("_NeverSet", -1);  // removing what is not there changes nothing
  Frame();
  Frame();
  EXPECT_EQ(renderer->PropertyBlockSetCount(), 2);
  EXPECT_EQ(Applied().GetColor(color), Color::Red());
  EXPECT_FLOAT_EQ(Applied().GetFloat("_Cutoff"), 0.5f);
}

TEST_F(PropertyBlockTest, AnIndexOverridesTheGlobalValueAndTheGlobalPassAppliesIndexZero) {
  block->SetColor(color, Color::Red(), -1);
  block->SetFloat("_Glow", 2.0f, 0);
  Frame();
  EXPECT_EQ(Applied().GetColor(color), Color::Red());
  EXPECT_FLOAT_EQ(Applied().GetFloat("_Glow"), 2.0f);  // index 0's own value rides along

  // Setting index 2 sends the global values merged with that index's own, so blue replaces red and
  // the _Glow of index 0 drops out.
  block->SetColor(color, Color::Blue(), 2);
  Frame();
  EXPECT_EQ(Applied().GetColor(color), Color::Blue());
  EXPECT_FALSE(Applied().HasFloat(ShaderPropertyIds::Get("_Glow")));  // index 2's block: no index 0 values

  // Two indices changed in one frame: both apply renderer-wide, the last one wins.
  const int before = renderer->PropertyBlockSetCount();
  block->SetColor(color, Color::Green(), 1);
  block->SetColor(color, Color::White(), 2);
  Frame();
  // The renderer holds a single block, so the second send of the frame replaces green with white.
  EXPECT_EQ(renderer->PropertyBlockSetCount(), before + 2);
  EXPECT_EQ(Applied().GetColor(color), Color::White());
}

TEST_F(PropertyBlockTest, RemovingEverythingSendsNoBlock) {
  Engine::RenderTexture tex(4, 4);
  block->SetColor(color, Color::Red(), -1);
  block->SetTexture("_MainTex", &tex, -1);
  block->SetMatrix("_M", glm::mat4(2.0f), -1);
  Frame();
  EXPECT_TRUE(renderer->HasPropertyBlock());
  EXPECT_EQ(Applied().GetTexture("_MainTex"), &tex);
  block->RemoveColor(color, -1);
  block->RemoveTexture("_MainTex", -1);
  block->RemoveMatrix("_M", -1);
  // The removals count as one send, which takes the block off the renderer instead of leaving an
  // empty one on it.
  Frame();
  EXPECT_FALSE(renderer->HasPropertyBlock());
  EXPECT_EQ(renderer->PropertyBlockSetCount(), 2);

  block->SetColor(color, Color::Red(), 3);
  Frame();
  // Clean must also reach data held under an index, here 3, and not just the global data.
  block->Clean();
  Frame();
  EXPECT_FALSE(renderer->HasPropertyBlock());
}

TEST_F(PropertyBlockTest, ChangesWaitWhileDelayedAndApplyTogether) {
  // The delay is a counter, not a flag: after two adds, one removal leaves 1 and the next frame
  // still sends nothing.
  block->AddDelayActive();
  block->AddDelayActive();
  block->SetColor(color, Color::Red(), -1);
  block->SetVector("_ReflParams", glm::vec4(1, 2, 3, 4), -1);
  Frame();
  block->RemoveDelayActive();
  Frame();
  EXPECT_EQ(renderer->PropertyBlockSetCount(), 0);
  block->RemoveDelayActive();
  // Without the floor the count would be -1, and a later AddDelayActive would bring it only back
  // to 0 and hold nothing.
  block->RemoveDelayActive();  // never below 0
  EXPECT_EQ(block->DelayActiveCount(), 0);
  Frame();
  // The colour and the vector set during the delay arrive in one send.
  EXPECT_EQ(renderer->PropertyBlockSetCount(), 1);
  EXPECT_EQ(Applied().GetVector("_ReflParams"), glm::vec4(1, 2, 3, 4));
}

TEST_F(PropertyBlockTest, GetColorReadsOnlyTheIndexAsked) {
  // Black is put in first to show that a failed read overwrites the output with white.
  Color c = Color::Black();
  EXPECT_FALSE(block->GetColor(color, c, -1));
  EXPECT_EQ(c, Color::White());
  block->SetColor(color, Color::Red(), -1);
  EXPECT_TRUE(block->GetColor(color, c, -1));
  EXPECT_EQ(c, Color::Red());
  // A per-index request does not fall back to the global data.
  c = Color::Black();
  EXPECT_FALSE(block->GetColor(color, c, 1));
  EXPECT_EQ(c, Color::White());
  EXPECT_EQ(block->Data(1), nullptr);  // reading made no data
}

TEST_F(PropertyBlockTest, WithoutARendererNothingAppliesUntilOneIsThere) {
  Engine::GameObject* bare = Engine::GameObject::Create("Bare");
  auto* b = bare->AddComponent<RendererMaterialPropertyBlock>();
  b->SetColor(color, Color::Red(), -1);
  Frame();
  // A failed lookup must not be remembered, since the renderer added next has to be found by the
  // same call.
  EXPECT_EQ(b->RendererCache(), nullptr);
  auto* r = bare->AddComponent<Engine::Renderer>();
  EXPECT_EQ(b->RendererCache(), r);
  // Applies the global data by hand without a frame. The colour set before the renderer existed
  // must still be stored.
  b->ActivityProperty(-1);
  Engine::MaterialPropertyBlock out;
  r->GetPropertyBlock(out);
  EXPECT_EQ(out.GetColor(color), Color::Red());
}

TEST(ShaderPropertyNamesTest, IdsAndNames) {
  EXPECT_EQ(ShaderPropertyIds::Get("_Color"), Engine::Shader::PropertyToID("_Color"));
  // A literal and a std::string must lead to the same id, and that id is the engine's own.
  EXPECT_EQ(ShaderPropertyIds::Get("_Color"), ShaderPropertyIds::Get(std::string("_Color")));
  struct Case {
    std::string got;
    const char* want;
  };
  // The number is appended as it is, without a range check: 12 and 5 exceed the maximum count of 4
  // and -1 is negative, yet each yields a name.
  const Case cases[] = {
      {ShaderPropertyName::GetAdditionLightColor(5), "ORL_GAdditionLightColor5"},
      {ShaderPropertyName::GetAdditionLightColor(0), "ORL_GAdditionLightColor0"},
      {ShaderPropertyName::GetAdditionLightDir(3), "ORL_GAdditionLightDir3"},
      {ShaderPropertyName::GetAdditionLightDir(12), "ORL_GAdditionLightDir12"},
      {ShaderPropertyName::GetAdditionLightKeyworld(1), "ORL_ADDITION_LIGHT1"},
      {ShaderPropertyName::GetAdditionLightKeyworld(-1), "ORL_ADDITION_LIGHT-1"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
  EXPECT_EQ(ShaderPropertyName::MaxAdditionLightCount, 4);
}

TEST(ShaderPropertyNamesTest, ParamHandlerSetsGlobalsByName) {
  // This test has no fixture, so it clears the global values itself, before and after, to keep
  // them from other tests.
  Engine::Shader::ResetGlobals();
  ShaderParamHandler::SetGlobalFloat("_KitF", 3.0f);
  ShaderParamHandler::SetGlobalColor("_KitC", Color::Red());
  ShaderParamHandler::SetGlobalMatrix("_KitM", glm::mat4(4.0f));
  ShaderParamHandler::EnableKeyword("ORL_SHADOW_ON", true);
  EXPECT_FLOAT_EQ(Engine::Shader::GetGlobalFloat("_KitF"), 3.0f);
  EXPECT_EQ(Engine::Shader::GetGlobalColor("_KitC"), Color::Red());
  EXPECT_EQ(Engine::Shader::GetGlobalMatrix("_KitM"), glm::mat4(4.0f));
  EXPECT_TRUE(Engine::Shader::IsKeywordEnabled("ORL_SHADOW_ON"));
  // The second argument sets the state, so false switches the keyword off again.
  ShaderParamHandler::EnableKeyword("ORL_SHADOW_ON", false);
  EXPECT_FALSE(Engine::Shader::IsKeywordEnabled("ORL_SHADOW_ON"));
  Engine::Shader::ResetGlobals();
}

}  // namespace
}  // namespace Orlith
