/*
 * Tests a day-night factor, 0 at full day and 1 at full night, and the components that blend
 * lights, quality strength, object groups and material properties by it. The clock tests set the
 * time of day, step the world and read the factor back. The blending tests switch the day-night
 * component off and set the factor by hand, then step so that the blending components pick it up.
 * World and shader globals are reset around each test, since the components find their shared
 * state there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "render/effects/DayAndNight.h"
#include "render/effects/MeshGhost.h"
#include "render/kit/AdditionLight.h"
#include "render/kit/Quality.h"

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::World;
using Game::DayAndNight;

// A scene with the day-night component (a straight curve: the factor is the phase).
class DayAndNightTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    Engine::Shader::ResetGlobals();
    dayAndNight = GameObject::Create("Sky")->AddComponent<DayAndNight>();
    dayAndNight->changeCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
  }
  void TearDown() override {
    World::Reset();
    Engine::Shader::ResetGlobals();
  }
  float At(int h, int m, int s = 0, int ms = 0) {
    Engine::WallClock::SetTimeOfDay(h, m, s, ms);
    // The factor is computed during a world step, so setting the clock alone would return the
    // previous value. The step length plays no part in it.
    World::Step(0.02f);
    return dayAndNight->LerpT();
  }
  // Sets the factor the lerps read this frame (the clock would overwrite it).
  void Factor(float t) {
    // The order matters little within one frame, but the component must be off before the step.
    // The blending components still read its factor while it is disabled.
    dayAndNight->SetEnabled(false);
    dayAndNight->SetLerpT(t);
    World::Step(0.02f);
  }

  DayAndNight* dayAndNight = nullptr;
};

TEST_F(DayAndNightTest, TheClockGivesThePhase) {
  struct Case {
    float speed;
    int h, m, s;
    float t;
  };
  // The offset is the time from one extreme to the other: speed × 1,800,000 ms, or half an hour at
  // speed 1. At speed 2 it is an hour, so 0:30 is halfway and gives 0.5; at speed 0.5 it is 15
  // minutes, so 0:15 already gives 0. Larger speeds thus make the cycle slower.
  const Case cases[] = {
      {1, 0, 0, 0, 1.0f},  {1, 0, 15, 0, 0.5f}, {1, 0, 30, 0, 0.0f},    {1, 0, 45, 0, 0.5f},
      {1, 1, 0, 0, 1.0f},  {2, 0, 0, 0, 1.0f},  {2, 0, 30, 0, 0.5f},    {2, 1, 0, 0, 0.0f},
      {2, 1, 30, 0, 0.5f}, {2, 2, 0, 0, 1.0f},  {0.5f, 0, 15, 0, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed << " at " << c.h << ":" << c.m);
    dayAndNight->speed = c.speed;
    EXPECT_NEAR(At(c.h, c.m, c.s), c.t, 1e-6f);
    // The offset follows the speed on each step, so changing the speed at run time takes effect.
    EXPECT_FLOAT_EQ(dayAndNight->offset, c.speed * 1800000.0f);
  }
  dayAndNight->speed = 1;
  // A factor of 0.5 is passed twice per cycle; one second more tells the falling half from the
  // rising one.
  EXPECT_LT(At(0, 15, 1), 0.5f) << "falling towards 00:30";
  EXPECT_GT(At(0, 45, 1), 0.5f) << "rising towards 01:00";
  // 900 ms of 1,800,000 is 0.0005, which leaves 0.9995.
  EXPECT_NEAR(At(0, 0, 0, 900), 1.0f - 900.0f / 1800000.0f, 1e-6f) << "milliseconds count";
}

TEST_F(DayAndNightTest, ASpeedOfZeroOrLessKeepsTheFactor) {
  // Sets a known factor of 0.5 at the default speed. At 0:40 that speed would give about 0.333, so
  // a value still at 0.5 shows that nothing was computed.
  At(0, 15);
  for (float speed : {0.0f, -1.0f}) {
    dayAndNight->speed = speed;
    const float t = At(0, 40);
    // A speed of 0 would make the offset 0, and dividing by it could produce NaN.
    EXPECT_FALSE(std::isnan(t));
    EXPECT_FLOAT_EQ(t, 0.5f) << speed;
  }
}

TEST_F(DayAndNightTest, TheLightLerpWritesOncePerChangeOfTheFactor) {
  GameObject* go = GameObject::Create("Moon");
  auto* light = go->AddComponent<Engine::Light>();
  auto* lerp = go->AddComponent<Game::EasyLightLerp>();
  lerp->dayColor = Color(1, 1, 1, 1);
  lerp->nightColor = Color(0, 0, 1, 1);
  lerp->dayIntensity = 2;
  lerp->nightIntensity = 0;
  // Halfway, red and green go from 1 to 0 and give 0.5, blue is 1 at both ends, and the intensity
  // between 2 and 0 is 1.
  Factor(0.5f);
  EXPECT_EQ(light->color(), Color(0.5f, 0.5f, 1, 1));
  EXPECT_FLOAT_EQ(light->intensity(), 1.0f);

  // A constant factor writes nothing more: a change made meanwhile stays.
  light->SetColor(Color::Red());
  World::StepFrames(3, 0.02f);
  EXPECT_EQ(light->color(), Color::Red());
  Factor(1.0f);
  EXPECT_EQ(light->color(), Color(0, 0, 1, 1));
  EXPECT_FLOAT_EQ(light->intensity(), 0.0f);
  Factor(2.0f);  // clamped
  EXPECT_EQ(light->color(), Color(0, 0, 1, 1));

  // Each part has its own switch: with colour off, the red set by hand survives while the
  // intensity still moves to its day value of 2.
  lerp->lerpColor = false;
  light->SetColor(Color::Red());
  Factor(0.0f);
  EXPECT_EQ(light->color(), Color::Red());
  EXPECT_FLOAT_EQ(light->intensity(), 2.0f);
}

TEST_F(DayAndNightTest, LerpsSkipWithoutTheirDayAndNightOrLight) {
  GameObject* go = GameObject::Create("Lamp");
  auto* light = go->AddComponent<Engine::Light>();
  go->AddComponent<Game::EasyLightLerp>();
  GameObject::Create("Bare")->AddComponent<Game::EasyLightLerp>();               // no light
  GameObject::Create("BareExtra")->AddComponent<Game::EasyAdditionLightLerp>();  // no extra light
  GameObject::Create("BareShader")->AddComponent<Game::EasyShaderLerp>();        // no renderer
  // The day-night object goes before any frame has run, so the components start without ever
  // finding one. The lamp must keep the red set next and its default intensity of 1.
  Engine::Object::DestroyImmediate(dayAndNight->gameObject());
  light->SetColor(Color::Red());
  World::StepFrames(2, 0.02f);
  EXPECT_EQ(light->color(), Color::Red());
  EXPECT_FLOAT_EQ(light->intensity(), 1.0f);
}

TEST_F(DayAndNightTest, TheQualityStrengthIsBlendedOnTheTaggedQuality) {
  GameObject* tier = GameObject::Create("Quality");
  tier->SetTag("Quality");
  auto* quality = tier->AddComponent<Orlith::Quality>();
  GameObject* go = GameObject::Create("Sun");
  go->AddComponent<Engine::Light>();
  auto* lerp = go->AddComponent<Game::EasyLightLerp>();
  lerp->dayStrength = 1;
  lerp->nightStrength = 0.2f;
  Factor(0.5f);
  // The test never assigns this reference; the component found the object by its tag.
  EXPECT_EQ(lerp->quality.Get(), quality);
  // From 1 to 0.2 at 0.5 gives 0.6. With the switch off below, a factor of 1 must not bring it to
  // 0.2.
  EXPECT_FLOAT_EQ(quality->Strength(), 0.6f);
  lerp->lerpStrength = false;
  Factor(1.0f);
  EXPECT_FLOAT_EQ(quality->Strength(), 0.6f);
}

TEST_F(DayAndNightTest, TheExtraLightLerpBlendsColourAndIntensity) {
  GameObject* go = GameObject::Create("Rim");
  auto* extra = go->AddComponent<Orlith::AdditionLight>();
  auto* lerp = go->AddComponent<Game::EasyAdditionLightLerp>();
  lerp->dayIntensity = 3;
  // Only the day intensity was set, so the rest relies on the defaults: white to black and a night
  // intensity of 0. A quarter of the way, that gives 0.75 per channel and 3 × 0.75 = 2.25.
  Factor(0.25f);
  EXPECT_EQ(extra->Color(), Color(0.75f, 0.75f, 0.75f, 1));
  EXPECT_FLOAT_EQ(extra->Intensity(), 2.25f);
}

TEST_F(DayAndNightTest, GroupsShowOnlyAtFullDayOrFullNight) {
  GameObject* sunny = GameObject::Create("Sunny");
  GameObject* starry = GameObject::Create("Starry");
  auto* lerp = GameObject::Create("Switch")->AddComponent<Game::EasyActiveLerp>();
  lerp->dayShow = {sunny};
  lerp->nightShow = {starry};
  dayAndNight->SetEnabled(false);
  // The factor is set before the first step so that the component starts on an in-between value;
  // both groups were created active, so the checks prove it hid them.
  dayAndNight->SetLerpT(0.3f);
  World::Step(0.02f);  // starts hidden, and 0.3 shows neither
  EXPECT_FALSE(sunny->ActiveSelf());
  EXPECT_FALSE(starry->ActiveSelf());
  struct Case {
    float t;
    bool day, night;
  };
  // The ends are compared exactly: 0.000001 already hides the day group, and 0.999 does not yet
  // show the night group.
  const Case cases[] = {
      {0.0f, true, false}, {1e-6f, false, false}, {0.999f, false, false}, {1.0f, false, true}};
  for (const Case& c : cases) {
    Factor(c.t);
    EXPECT_EQ(sunny->ActiveSelf(), c.day) << c.t;
    EXPECT_EQ(starry->ActiveSelf(), c.night) << c.t;
  }
}

TEST_F(DayAndNightTest, TheShaderLerpWritesEveryEntryOnItsMaterial) {
  GameObject* go = GameObject::Create("Water");
  auto shared = Engine::Material::Create("Water");
  // The renderer and its material must exist before the blending component is added, which takes
  // its material from them at that point.
  go->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(shared);
  auto* lerp = go->AddComponent<Game::EasyShaderLerp>();
  EXPECT_EQ(lerp->material, shared) << "the renderer's material by default";
  Game::ShaderColor tint;
  tint.propName = "_Tint";
  tint.dayValue = Color::White();
  tint.nightValue = Color::Black();
  Game::ShaderFloat gloss;
  gloss.propName = "_Gloss";
  gloss.dayValue = 1;
  gloss.nightValue = 3;
  Game::ShaderOffset flow;
  flow.propName = "_MainTex";
  flow.nightValue = {1, 0};
  Game::ShaderScale tiling;
  tiling.propName = "_MainTex";
  tiling.dayValue = {1, 1};
  tiling.nightValue = {3, 3};
  // The lists hold copies, so changing a local entry after this has no effect on the component.
  lerp->shaderData.colors = {tint};
  lerp->shaderData.floats = {gloss};
  lerp->shaderData.offsets = {flow};
  lerp->shaderData.scales = {tiling};

  Factor(0.5f);
  EXPECT_EQ(shared->GetColor("_Tint"), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_FLOAT_EQ(shared->GetFloat("_Gloss"), 2.0f);
  EXPECT_EQ(shared->GetTextureOffset("_MainTex"), glm::vec2(0.5f, 0));
  EXPECT_EQ(shared->GetTextureScale("_MainTex"), glm::vec2(2, 2));
  // This local entry is not the one in the component's list; it reaches the shared factor by
  // itself.
  EXPECT_FLOAT_EQ(gloss.Lerp(), 2.0f) << "the entry reads the current factor";

  // Restoring writes the day values although the factor is still 0.5. The material is shared, so
  // blended values would otherwise stay on it.
  lerp->OnRestore();
  EXPECT_EQ(shared->GetColor("_Tint"), Color::White());
  EXPECT_FLOAT_EQ(shared->GetFloat("_Gloss"), 1.0f);
  EXPECT_EQ(shared->GetTextureScale("_MainTex"), glm::vec2(1, 1));
}

TEST_F(DayAndNightTest, TheComponentsAreNamedForTemplates) {
  for (const char* name : {"Game.DayAndNight", "Game.EasyActiveLerp", "Game.EasyLightLerp",
                           "Game.EasyAdditionLightLerp", "Game.EasyShaderLerp", "Game.MeshGhost"})
    EXPECT_NE(Engine::ComponentRegistry::Find(name), nullptr) << name;
  GameObject* go = GameObject::Create("Lamp");
  // Adding by name returns the base type, so the cast also proves that the name is tied to the
  // right class.
  auto* lerp = dynamic_cast<Game::EasyLightLerp*>(go->AddComponent("Game.EasyLightLerp"));
  ASSERT_NE(lerp, nullptr);
  const Engine::ComponentType* type = Engine::ComponentRegistry::Find("Game.DayAndNight");
  ASSERT_NE(type, nullptr);
  EXPECT_NE(type->FindField("speed"), nullptr);
}

}  // namespace
