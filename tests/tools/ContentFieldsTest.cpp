// Components placed in levels built by the bundle builder behave as they do made in
// code: the fields they read when they are created are there, and every field a scene
// sets has a template form the builder checks.
#include <functional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "render/effects/DayAndNight.h"
#include "render/effects/MeshGhost.h"
#include "render/kit/AdditionLight.h"
#include "shell/world/TransformByTarget.h"
#include "tests/tools/BuiltLevelFixture.h"

namespace {

using BuiltLevel::Find;
using BuiltLevel::Spit;
using ::testing::HasSubstr;

// Adds nothing to the fixture but a suite name, which also becomes part of the temporary folder's
// name.
class ContentFieldsTest : public BuiltLevel::Fixture {};

// Each row: a level, then what a frame or two later shows that the component saw its
// fields when it was created.
TEST_F(ContentFieldsTest, ComponentsThatReadTheirFieldsWhenCreatedSeeThemInABuiltLevel) {
  // One level per row. The check runs after LoadLevel has stepped the first frame, and captures
  // nothing: it finds its objects by name in the active scene.
  struct Row {
    const char* what;
    const char* scene;
    std::vector<std::pair<std::string, std::string>> files;
    std::function<void()> check;
  } rows[] = {
      {"a follower with findType MainCamera follows the camera listed after it",
       R"({"objects": [
          {"name": "Follower", "components": [{"type": "TransformByTarget", "fields": {"findType": "MainCamera"}}]},
          {"name": "Eye", "tag": "MainCamera", "transform": {"position": [3, 4, 5]},
           "components": [{"type": "Camera"}]}]})",
       {},
       [] {
         // A second frame, after the one LoadLevel stepped.
         Engine::World::Step(0.016f);
         EXPECT_EQ(Find("Follower")->transform()->Position(), Engine::Vector3(3, 4, 5));
       }},
      {"a follower made from a built template follows the camera at once",
       R"({"objects": [{"name": "Eye", "tag": "MainCamera", "transform": {"position": [3, 4, 5]}}]})",
       {{"Follower.prefab.json", R"({"name": "Follower", "components": [{"type": "TransformByTarget",
           "fields": {"findType": "MainCamera", "syncPositionY": false}}]})"}},
       [] {
         auto* original =
             Engine::AssetBundle::GetAllLoadedAssetBundles().front()->LoadAsset<Engine::GameObject>(
                 "Follower");
         ASSERT_NE(original, nullptr);
         // The loaded template is not part of the scene; only its clone is followed through the
         // next frame.
         Engine::GameObject* clone = Engine::Instantiate(original);
         Engine::World::Step(0.016f);
         // With syncPositionY off, x and z come from the camera and y stays at 0.
         EXPECT_EQ(clone->transform()->Position(), Engine::Vector3(3, 0, 5));
       }},
      {"the dead band's square is stored when created: a 0.4 move is not followed, a 0.6 one is",
       R"({"objects": [{"name": "Pair", "children": [
          {"name": "Leader", "transform": {"position": [1, 0, 0]}},
          {"name": "Follower", "components": [{"type": "TransformByTarget",
           "fields": {"target": "Leader", "syncPositionPrecision": 0.5}}]}]}]})",
       {},
       [] {
         Engine::World::Step(0.016f);
         Engine::Transform* follower = Find("Pair/Follower")->transform();
         Engine::Transform* leader = Find("Pair/Leader")->transform();
         EXPECT_EQ(follower->Position(), Engine::Vector3(1, 0, 0));
         // The leader is now 0.4 away: 0.16 is below the stored square of 0.5, which is 0.25. Had
         // the square been taken before the field was set, this move would not be held back by it.
         leader->SetPosition({1.4f, 0, 0});
         Engine::World::Step(0.016f);
         EXPECT_EQ(follower->Position(), Engine::Vector3(1, 0, 0));
         // The distance counts from the follower, still at 1, and not from the leader's last
         // place: 0.6 squared is 0.36, above 0.25. The leader's own step was only 0.2.
         leader->SetPosition({1.6f, 0, 0});
         Engine::World::Step(0.016f);
         // Once the band is left the follower goes all the way, not just to the band's edge.
         EXPECT_FLOAT_EQ(follower->Position().x, 1.6f);
       }},
      {"the shader lerp keeps the scene's material when it wakes, and the curve shapes the factor",
       R"({"objects": [
          {"name": "Sky", "components": [{"type": "Game.DayAndNight", "fields": {"speed": 1,
           "changeCurve": {"keys": [{"time": 0, "value": 0, "outTangent": 1},
                                    {"time": 1, "value": 1, "inTangent": 1}]}}}]},
          {"name": "Lamp", "components": [{"type": "Renderer"}, {"type": "Game.EasyShaderLerp", "fields": {
           "material": {"asset": "glow"},
           "shaderData": {"floats": [{"propName": "_Glow", "dayValue": 0, "nightValue": 2}],
                          "colors": [{"propName": "_Tint", "dayValue": [1, 1, 1, 1], "nightValue": [0, 0, 1, 1]}],
                          "offsets": [{"propName": "_MainTex", "dayValue": [0, 0], "nightValue": [1, 0]}],
                          "scales": [{"propName": "_MainTex", "dayValue": [1, 1], "nightValue": [3, 3]}]}}}]},
          {"name": "Sun", "components": [{"type": "Light"}, {"type": "Game.EasyLightLerp", "fields": {
           "dayColor": [1, 1, 0, 1], "nightColor": [0, 0, 1, 1], "lerpStrength": false}}]},
          {"name": "Torch", "components": [{"type": "Orlith.AdditionLight"}, {"type": "Game.EasyAdditionLightLerp",
           "fields": {"dayColor": [0, 1, 0], "nightColor": [1, 0, 0], "lerpIntensity": false}}]},
          {"name": "Lantern", "components": [{"type": "Light", "fields": {"color": [0.25, 0.5, 1, 1]}},
           {"type": "Orlith.AdditionLight", "fields": {"color": [1, 0.5, 0.25, 1], "intensity": 2}}]},
          {"name": "Ghosts", "components": [{"type": "Game.MeshGhost", "fields": {"material": {"asset": "glow"}}}]}]})",
       {{"glow.mat.json", R"({"shader": "Standard", "floats": {"_Glow": 9}})"}},
       [] {
         Engine::World::Step(0.016f);
         // 00:15 with speed 1: phase 0.5, and the curve is the straight line.
         EXPECT_FLOAT_EQ(Game::DayAndNight::Singleton()->LerpT(), 0.5f);
         auto* lerp = Find("Lamp")->GetComponent<Game::EasyShaderLerp>();
         ASSERT_TRUE(lerp->material);
         EXPECT_EQ(lerp->material->Name(), "glow");
         // Halfway between the day value 0 and the night value 2. The 9 written in the material
         // file is overwritten.
         EXPECT_FLOAT_EQ(lerp->material->GetFloat("_Glow"), 1.0f);
         // All the lerps use the same factor of 0.5, so each value below is the plain mean of its
         // day and night values, such as (1 + 3) / 2 = 2 for the scale.
         EXPECT_EQ(lerp->material->GetColor("_Tint"), Engine::Color(0.5f, 0.5f, 1, 1));
         EXPECT_EQ(lerp->material->GetTextureOffset("_MainTex"), glm::vec2(0.5f, 0));
         EXPECT_EQ(lerp->material->GetTextureScale("_MainTex"), glm::vec2(2, 2));
         EXPECT_EQ(Find("Sun")->GetComponent<Engine::Light>()->color(), Engine::Color(0.5f, 0.5f, 0.5f, 1));
         // The torch's colours are given as three numbers, and the alpha comes out as 1.
         EXPECT_EQ(Find("Torch")->GetComponent<Orlith::AdditionLight>()->Color(),
                   Engine::Color(0.5f, 0.5f, 0, 1));
         // Nothing lerps the lantern, so its values are those of the scene. Two lights on one
         // object each keep their own colour.
         EXPECT_EQ(Find("Lantern")->GetComponent<Engine::Light>()->color(), Engine::Color(0.25f, 0.5f, 1, 1));
         const auto* lantern = Find("Lantern")->GetComponent<Orlith::AdditionLight>();
         EXPECT_EQ(lantern->Color(), Engine::Color(1, 0.5f, 0.25f, 1));
         EXPECT_FLOAT_EQ(lantern->Intensity(), 2.0f);
         Engine::Material* ghostMaterial = Find("Ghosts")->GetComponent<Game::MeshGhost>()->material.Get();
         // Both components hold the one loaded material and not copies of it, so what the lerp
         // writes also shows on the ghosts.
         EXPECT_EQ(ghostMaterial, lerp->material.get());
       }},
  };
  for (auto& row : rows) {
    SCOPED_TRACE(row.what);
    // The rows share one test, so the world and the loaded bundle are cleared by hand between
    // them. SetUp alone would not unload the last row's bundle, which has the same name.
    TearDown();
    SetUp();
    // Set after the reset and before the load, because the first frame already runs inside
    // LoadLevel.
    Engine::WallClock::SetTimeOfDay(0, 15, 0);
    // LoadLevel has reported the failure itself; the check would dereference objects that are not
    // there.
    if (!LoadLevel(row.scene, row.files)) continue;
    // The client only warns about a field it does not know and goes on, so a misspelt one would
    // leave the row testing a default value.
    EXPECT_EQ(Engine::Console::Count(Engine::LogType::Warning, "is unknown on"), 0u);
    row.check();
  }
}

TEST_F(ContentFieldsTest, TheBuilderRefusesMalformedCurvesAndRecordListsNamingTheField) {
  // Each row is the text of a component's fields and a part of the refusal it must get. Key times
  // have to rise along the list, and a wrap mode is taken by name only: the number 3 is refused
  // just like an unknown word.
  struct Case {
    const char* fields;
    const char* mentions;
  } cases[] = {
      {R"({"changeCurve": [0, 1]})", "the value is not a curve"},
      {R"({"changeCurve": {"keys": [{"time": 1, "value": 0}, {"time": 0.5, "value": 1}]}})",
       "key 1 (time 0.500000) does not come after key 0"},
      {R"({"changeCurve": {"keys": [{"time": 0, "vaule": 1}]}})",
       "\"keys\": entry 0: there is no member 'vaule'"},
      {R"({"changeCurve": {"keys": [{"time": 0, "inTangent": "steep"}]}})",
       "member 'inTangent' is not a number"},
      {R"({"changeCurve": {"keys": [], "postWrapMode": "Sideways"}})", "\"postWrapMode\" is not a wrap mode"},
      {R"({"changeCurve": {"keys": [], "preWrapMode": 3}})", "\"preWrapMode\" is not a wrap mode"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields);
    // The row's text is spliced in as the whole "fields" object, so it must be complete JSON by
    // itself.
    const auto r = BuildLevel(std::string(R"({"objects": [{"name": "Sky", "components": [
        {"type": "Game.DayAndNight", "fields": )") +
                              c.fields + "}]}]}");
    EXPECT_FALSE(r.ok);
    // The first part of the message is the same for every row: file, field, type and object. The
    // row's own part follows it.
    EXPECT_THAT(r.error,
                HasSubstr("Level.scene.json: Template field 'changeCurve' of Game.DayAndNight of 'Sky': "));
    EXPECT_THAT(r.error, HasSubstr(c.mentions));
  }

  // An enumeration by its name; a name it does not have is refused with the ones it has.
  const auto follower = BuildLevel(R"({"objects": [{"name": "Follower", "components": [
      {"type": "TransformByTarget", "fields": {"findType": "Player"}}]}]})");
  // BuildLevel is used and not LoadLevel, which would report the expected refusal as a failure.
  EXPECT_FALSE(follower.ok);
  EXPECT_THAT(follower.error,
              HasSubstr("Template field 'findType' of TransformByTarget of 'Follower': the value is "
                        "not one of MainCamera, None: \"Player\""));

  // A field the type does not have is a misspelling the client would skip.
  const auto misspelt = BuildLevel(R"({"objects": [{"name": "Follower", "components": [
      {"type": "TransformByTarget", "fields": {"findTyp": "MainCamera"}}]}]})");
  EXPECT_FALSE(misspelt.ok);
  EXPECT_THAT(misspelt.error,
              HasSubstr("Template field 'findTyp' is unknown on TransformByTarget of 'Follower'"));

  // These rows fill shaderData, whose members are lists of records. Entries are counted from 0, so
  // the bad colour in the second record is entry 1; it has five numbers, more than a colour takes.
  const Case lists[] = {
      {R"({"floats": {"propName": "_A"}})", "member 'floats': the value is not a list"},
      {R"({"floats": [{"propName": "_A", "dayValue": "dusk"}]})",
       "member 'floats': entry 0: member 'dayValue': the value is not a number: \"dusk\""},
      {R"({"colors": [{"propName": "_A"}, {"propName": "_B", "nightValue": [0, 0, 0, 1, 5]}]})",
       "member 'colors': entry 1: member 'nightValue': the value is not a colour"},
      {R"({"offsets": [{"name": "_A"}]})", "member 'offsets': entry 0: there is no member 'name'"},
      {R"({"scales": [7]})", "member 'scales': entry 0: the value is not an object"},
      {R"({"tints": []})", "there is no member 'tints'"},
  };
  for (const auto& c : lists) {
    SCOPED_TRACE(c.fields);
    // In a template as in a scene.
    Spit(src / "level/Lamp.prefab.json", std::string(R"({"name": "Lamp", "components": [
        {"type": "Game.EasyShaderLerp", "fields": {"shaderData": )") +
                                             c.fields + "}}]}");
    // BuildLevel writes only its own files and clears nothing, so the template written just above
    // is built along with this empty scene. Each row overwrites that template.
    const auto r = BuildLevel(R"({"objects": []})");
    EXPECT_FALSE(r.ok);
    // The same wording as for a scene, with the template's file name in front.
    EXPECT_THAT(
        r.error,
        HasSubstr("Lamp.prefab.json: Template field 'shaderData' of Game.EasyShaderLerp of 'Lamp': "));
    EXPECT_THAT(r.error, HasSubstr(c.mentions));
  }
}

}  // namespace
