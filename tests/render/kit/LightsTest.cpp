/*
 * Checks how extra lights reach the shaders, as global values per slot or as values in one
 * renderer's property block, and how the top light projector publishes its matrix. A light
 * publishes when it is enabled, changed through its setters or refreshed, and its slot holds
 * whatever was written last. The projector works per frame and writes its matrix just when
 * something has changed, which the tests follow by counting global writes. Global shader values
 * outlive a test, so the fixture resets them before and after.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "render/kit/AdditionLight.h"
#include "render/kit/TopLightProjector.h"

namespace Orlith {
namespace {

using Engine::Color;
using Engine::Shader;

// The tolerance takes up the rounding of sines and cosines, which leave tiny remains where an
// exact 0 is expected.
void ExpectNear(const glm::vec4& a, const glm::vec4& b) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(a[i], b[i], 1e-4f) << "component " << i;
}

class LightsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Shader::ResetGlobals();
    // Tests count warnings over the whole console, so it has to start empty.
    Engine::Console::Clear();
  }
  void TearDown() override { Shader::ResetGlobals(); }

  // A light on slot `layer`, turned before it is enabled.
  AdditionLight* MakeLight(const char* name, int layer, const Color& c, float intensity,
                           const glm::vec3& euler) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    go->SetActive(false);
    go->transform()->SetEulerAngles(euler);
    auto* l = go->AddComponent<AdditionLight>();
    l->SetLayer(static_cast<AdditionLight::LightLayer>(layer));
    l->SetColor(c);
    l->SetIntensity(intensity);
    // Activation enables the light, so its first publication already has the final slot, colour
    // and direction.
    go->SetActive(true);
    return l;
  }
};

TEST_F(LightsTest, AnEnabledLightPublishesColourTimesIntensityAndItsBackwardDirection) {
  AdditionLight* l = MakeLight("L", 2, Color(0.5f, 0.25f, 1.0f, 1.0f), 2.0f, {90, 0, 0});  // facing down
  // Intensity scales alpha too: (0.5, 0.25, 1, 1) * 2 gives (1, 0.5, 2, 2). The direction points
  // back to the light, so one that shines down publishes (0, 1, 0).
  EXPECT_EQ(Shader::GetGlobalColor("ORL_GAdditionLightColor2"), Color(1.0f, 0.5f, 2.0f, 2.0f));
  ExpectNear(Shader::GetGlobalVector("ORL_GAdditionLightDir2"), glm::vec4(0, 1, 0, 0));

  // Turning while enabled publishes nothing until Refresh.
  l->transform()->SetEulerAngles({0, 0, 0});
  ExpectNear(Shader::GetGlobalVector("ORL_GAdditionLightDir2"), glm::vec4(0, 1, 0, 0));
  l->Refresh();
  // Without rotation the light faces +z, so its backward direction is (0, 0, -1).
  ExpectNear(Shader::GetGlobalVector("ORL_GAdditionLightDir2"), glm::vec4(0, 0, -1, 0));

  l->SetIntensity(0.5f);
  EXPECT_EQ(Shader::GetGlobalColor("ORL_GAdditionLightColor2"), Color(0.25f, 0.125f, 0.5f, 0.5f));
  // A change of slot publishes both colour and direction to the new slot at once, including the
  // intensity set before.
  l->SetLayer(AdditionLight::LightLayer::Light0);
  EXPECT_EQ(Shader::GetGlobalColor("ORL_GAdditionLightColor0"), Color(0.25f, 0.125f, 0.5f, 0.5f));
  ExpectNear(Shader::GetGlobalVector("ORL_GAdditionLightDir0"), glm::vec4(0, 0, -1, 0));
}

TEST_F(LightsTest, SharedSlotsTheLastEnabledWinsAndDisablingBlackensTheSlot) {
  AdditionLight* a = MakeLight("A", 1, Color::Red(), 1.0f, {0, 0, 0});
  AdditionLight* b = MakeLight("B", 1, Color::Green(), 1.0f, {0, 0, 0});
  EXPECT_EQ(Shader::GetGlobalColor("ORL_GAdditionLightColor1"), Color::Green());
  // Refresh writes the slot again, so A takes it back from B although B was enabled later.
  a->Refresh();
  EXPECT_EQ(Shader::GetGlobalColor("ORL_GAdditionLightColor1"), Color::Red());
  // Disabling one blackens the slot although the other is still on.
  b->SetEnabled(false);
  EXPECT_EQ(Shader::GetGlobalColor("ORL_GAdditionLightColor1"), Color::Black());
  EXPECT_TRUE(a->IsActiveAndEnabled());
  // Brings back the light that is still enabled, which is how a shared slot recovers after one of
  // its lights goes off.
  AdditionLight::RefreshAll();
  EXPECT_EQ(Shader::GetGlobalColor("ORL_GAdditionLightColor1"), Color::Red());
}

TEST_F(LightsTest, ExtraLightsAreNamedForTemplates) {
  // Has to run before the lookup and before AddComponent by name, as both depend on the registered
  // type.
  AdditionLight::RegisterComponentType();
  const Engine::ComponentType* type = Engine::ComponentRegistry::Find("Orlith.AdditionLight");
  ASSERT_NE(type, nullptr);
  EXPECT_NE(type->FindField("intensity"), nullptr);
  EXPECT_NE(type->FindField("layer"), nullptr);
  EXPECT_NE(
      dynamic_cast<AdditionLight*>(Engine::GameObject::Create("L")->AddComponent("Orlith.AdditionLight")),
      nullptr);
}

TEST_F(LightsTest, LightsFillAndCleanARenderersBlock) {
  Engine::GameObject* actor = Engine::GameObject::Create("Actor");
  auto* renderer = actor->AddComponent<Engine::Renderer>();
  auto* block = actor->AddComponent<RendererMaterialPropertyBlock>();
  AdditionLight* extra = MakeLight("Extra", 3, Color::Blue(), 3.0f, {0, 180, 0});
  // Turned by 180 degrees about y the light faces -z, so the block gets the direction (0, 0, 1),
  // and blue times 3 becomes (0, 0, 3, 3).
  extra->FillMaterialPropertyBlock(*block);

  Engine::GameObject* sunGo = Engine::GameObject::Create("Sun");
  sunGo->transform()->SetEulerAngles({90, 0, 0});
  auto* sun = sunGo->AddComponent<Engine::Light>();
  sun->SetColor(Color(1, 0.5f, 0.5f, 1));
  sun->SetIntensity(2.0f);
  LightExtension::FillMaterialPropertyBlock(*sun, *block);
  // Filling changes just the component's data; the renderer has it after the next step.
  Engine::World::Step(0.02f);

  Engine::MaterialPropertyBlock out;
  renderer->GetPropertyBlock(out);
  EXPECT_EQ(out.GetColor("ORL_GAdditionLightColor3"), Color(0, 0, 3, 3));
  ExpectNear(out.GetVector("ORL_GAdditionLightDir3"), glm::vec4(0, 0, 1, 0));
  EXPECT_EQ(out.GetColor("_LightColor0"), Color(2, 1, 1, 2));
  ExpectNear(out.GetVector("_WorldSpaceLightPos0"), glm::vec4(0, 1, 0, 0));

  // A point or spot light as the main light leaves the block alone.
  for (Engine::LightType type : {Engine::LightType::Point, Engine::LightType::Spot}) {
    // The colour changes along with the type, so a fill that was wrongly accepted would show up as
    // green.
    sun->SetType(type);
    sun->SetColor(Color::Green());
    LightExtension::FillMaterialPropertyBlock(*sun, *block);
    Color c;
    EXPECT_TRUE(block->GetColor(Shader::PropertyToID("_LightColor0"), c, -1));
    EXPECT_EQ(c, Color(2, 1, 1, 2));
  }
  // Still clean since the last step: the ignored fills did not even write the old values again.
  EXPECT_FALSE(block->Data(-1)->Dirty());

  LightExtension::CleanMaterialPropertyBlock(*block);
  // Both kinds of light have to be cleaned. A value left by either would keep the block in use,
  // and the renderer would not lose it in the step below.
  AdditionLight::CleanMaterialPropertyBlock(AdditionLight::LightLayer::Light3, *block);
  Engine::World::Step(0.02f);
  EXPECT_FALSE(renderer->HasPropertyBlock());
}

class TopLightTest : public LightsTest {
 protected:
  // Counts writes instead of comparing matrices, because publishing an unchanged matrix again
  // would not show in the value.
  int MatrixWrites() { return Shader::GlobalWriteCount("ORL_SceneTopLightWorld2ProjectorMatrix"); }
  glm::mat4 Matrix() { return Shader::GetGlobalMatrix("ORL_SceneTopLightWorld2ProjectorMatrix"); }
};

TEST_F(TopLightTest, TheProjectorIsOneHiddenObjectFacingDown) {
  TopLightProjector* p = TopLightProjector::Instance();
  EXPECT_EQ(TopLightProjector::Instance(), p);
  EXPECT_EQ(p->gameObject()->Name(), "P_TopLightProjector");
  EXPECT_EQ(p->gameObject()->hideFlags(), Engine::HideFlags::HideInHierarchy);
  const glm::vec3 f = p->transform()->Forward();
  EXPECT_NEAR(f.y, -1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(p->Range(), 15.0f);
  Engine::Object::Destroy(p->gameObject());
  // Lets the pending destruction go through, so that Instance has to build a new projector instead
  // of returning the dead one.
  Engine::World::Step(0.02f);
  EXPECT_NE(TopLightProjector::Instance(), nullptr);
  EXPECT_TRUE(TopLightProjector::Instance()->IsActiveAndEnabled());
}

TEST_F(TopLightTest, AStillTargetPublishesOnceAndAMoveRepublishes) {
  Engine::GameObject* player = Engine::GameObject::Create("Player");
  player->transform()->SetPosition({3, 1, 5});
  TopLightProjector::SetRange(10.0f);
  TopLightProjector::SetPosTracking(player);
  TopLightProjector::SetEnable(true);
  // The first frame publishes; the other four find the same position and range and must write
  // nothing.
  Engine::World::StepFrames(5, 0.02f);
  EXPECT_EQ(MatrixWrites(), 1);

  // The tracked point maps to the centre, a point 5 units ahead (below) to depth -10,
  // a point half the range aside to the edge.
  const glm::mat4 m = Matrix();
  ExpectNear(m * glm::vec4(3, 1, 5, 1), glm::vec4(0, 0, 0, 1));
  ExpectNear(m * glm::vec4(3, -4, 5, 1), glm::vec4(0, 0, -10, 1));
  // The point lies 8 - 3 = 5 aside, half the range of 10. Its sign depends on how the projector is
  // turned about its axis, so just the distance from the centre is checked.
  EXPECT_NEAR(std::abs((m * glm::vec4(8, 1, 5, 1)).x), 1.0f, 1e-4f);

  player->transform()->SetPosition({4, 1, 5});
  Engine::World::StepFrames(3, 0.02f);
  EXPECT_EQ(MatrixWrites(), 2);
  TopLightProjector::SetRange(20.0f);
  Engine::World::StepFrames(3, 0.02f);
  EXPECT_EQ(MatrixWrites(), 3);
}

TEST_F(TopLightTest, DisablingPublishesTheIdentityAndEnablingRepublishes) {
  Engine::GameObject* player = Engine::GameObject::Create("Player");
  TopLightProjector::SetPosTracking(player);
  Engine::World::Step(0.02f);
  EXPECT_EQ(MatrixWrites(), 1);
  TopLightProjector::SetEnable(false);
  // Checked before any step: disabling writes the identity at once, and this is the second write
  // counted below.
  EXPECT_EQ(Matrix(), glm::mat4(1.0f));
  Engine::World::StepFrames(3, 0.02f);
  EXPECT_EQ(MatrixWrites(), 2);
  TopLightProjector::SetEnable(true);
  Engine::World::Step(0.02f);
  EXPECT_EQ(MatrixWrites(), 3);
  EXPECT_NE(Matrix(), glm::mat4(1.0f));

  // Without a tracked object nothing is published.
  TopLightProjector::SetPosTracking(nullptr);
  // A new range would normally call for a new matrix, so the unchanged count shows that the
  // missing target is what prevents it.
  TopLightProjector::SetRange(12.0f);
  Engine::World::StepFrames(3, 0.02f);
  EXPECT_EQ(MatrixWrites(), 3);
}

TEST_F(TopLightTest, ARangeOfZeroOrLessIsIgnoredWithOneWarning) {
  Engine::GameObject* player = Engine::GameObject::Create("Player");
  TopLightProjector::SetPosTracking(player);
  Engine::World::Step(0.02f);
  // Three bad values in a row must give a single warning and leave the default range of 15 in
  // place.
  for (float bad : {0.0f, -3.0f, 0.0f}) TopLightProjector::SetRange(bad);
  Engine::World::Step(0.02f);
  EXPECT_FLOAT_EQ(TopLightProjector::Instance()->Range(), 15.0f);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Warning, "TopLightProjector: range"), 1u);
  EXPECT_EQ(MatrixWrites(), 1);
  // A range of 0 used as a divisor would put infinities or NaN into the matrix.
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_TRUE(std::isfinite(Matrix()[c][r]));
}

TEST_F(TopLightTest, IntensityAndPowerAreGlobalsWithoutAProjector) {
  TopLightProjector::SetIntensity(0.7f);
  TopLightProjector::SetPower(4.0f);
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("ORL_SceneTopLightIntensity"), 0.7f);
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("ORL_SceneTopLightPower"), 4.0f);
  int projectors = 0;
  // Each match adds 1. A count of 0 shows that the two setters did not create a projector on the
  // way, as Instance would.
  Engine::World::ForEachGameObject(
      [&](Engine::GameObject* go) { projectors += go->Name() == "P_TopLightProjector"; });
  EXPECT_EQ(projectors, 0);
}

}  // namespace
}  // namespace Orlith
