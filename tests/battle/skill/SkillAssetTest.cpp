/*
 * Checks how a skill document becomes an asset and back again: derived keys, the error mask,
 * visiting order, refusal of bad values and loading out of a bundle. Most tests run a table of
 * cases; good documents go through the SkillTest::Doc helper, while bad ones go straight to
 * SkillAssetJson::Read so that its message can be examined. An array left out of a document stays
 * unset in the asset, and that state has to survive writing and reading. The bundle test takes the
 * same reader through the engine's synchronous and asynchronous loads.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFormat.h"
#include "engine/assets/DataAssets.h"
#include "tests/battle/skill/SkillFixture.h"

namespace {

using Game::SkillAsset;
using Game::SkillAssetJson;
using Game::SkillAssetTriggerPoint;
using Game::SkillFeature;

class SkillAssetTest : public SkillTest::SkillFixture {};

// A non-empty key wins. Otherwise the key is "Anim_" + param1 + "_" + param2, with null or missing
// parameters counting as empty, so "{}" still yields "Anim__".
TEST_F(SkillAssetTest, TriggerPointKeys) {
  struct Case {
    const char* json;
    const char* key;
  };
  const Case cases[] = {
      {R"({"type": 0, "param1": "attack", "param2": null, "key": ""})", "Anim_attack_"},
      {R"({"type": 0, "param1": "attack", "param2": null, "key": "Hit"})", "Hit"},
      {R"({"param1": "hit", "param2": "2"})", "Anim_hit_2"},
      {R"({})", "Anim__"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    auto a = SkillTest::Doc(std::string(R"({"triggerPoints": [)") + c.json + "]}");
    // Guards the front() below: a document that failed to parse or lost its point ends the test
    // here.
    ASSERT_TRUE(a && a->triggerPoints && a->triggerPoints->size() == 1);
    EXPECT_EQ(a->triggerPoints->front().Key(), c.key);
  }
  // The derived key follows a changed parameter and is never stored.
  SkillAssetTriggerPoint p;
  p.SetParam1("attack");
  EXPECT_EQ(p.Key(), "Anim_attack_");
  // The key was already read once with only param1 set, so this also catches a cached value.
  p.SetParam2("1");
  EXPECT_EQ(p.Key(), "Anim_attack_1");
  SkillAsset a;
  a.triggerPoints.emplace().push_back(p);
  // A written "Anim_attack_1" would be read back as an explicit key and would then win over any
  // later change of the parameters.
  EXPECT_EQ(SkillAssetJson::Write(a).find("Anim_attack"), std::string::npos);
}

// The bit tested is errId & 31. For 33 that is bit 1, which mask 2 has; for 32 it is bit 0, which
// mask 2 lacks. Negative ids work the same way: -1 gives bit 31, the only one set in INT_MIN, and
// INT_MIN as an id gives bit 0.
TEST_F(SkillAssetTest, ErrorIgnoreTestsTheLowFiveBits) {
  struct Case {
    int mask, errId;
    bool ignored;
  };
  const Case cases[] = {{2, 33, true},       {2, 1, true},        {2, 0, false},        {2, 32, false},
                        {INT_MIN, -1, true}, {INT_MIN, 31, true}, {INT_MIN, 30, false}, {1, INT_MIN, true}};
  for (const Case& c : cases) {
    SkillAsset a;
    a.errorIgnore = c.mask;
    EXPECT_EQ(a.IsErrorIgnore(c.errId), c.ignored) << c.mask << " " << c.errId;
  }
}

// Two anims, one effect, no flyers, camera animations absent, a hit event; throw points
// on the effect and the hit event, none of the asset's own.
const char* kVisitDoc = R"({
  "anims": [{"animName": "a"}, {"animName": "b"}],
  "effects": [{"effectId": 7, "hasThrowTriggerPoints": true,
               "throwTriggerPoints": [{"key": "SkillFeatureEffectTriggered"}]}],
  "flyers": [],
  "cameraEffects": [{"shakeCurve": {"keys": [[0, 0, 1, 1], [1, 1, 1, 1]], "preWrapMode": 2}}],
  "hitEvents": [{"triggerMode": 2, "hasThrowTriggerPoints": true,
                 "throwTriggerPoints": [{"param1": "x"}, {"key": "late"}]},
                {"hasThrowTriggerPoints": false, "throwTriggerPoints": [{"key": "hidden"}]}]
})";

// Flattens both traversals into one list, features first and trigger points after, so that a
// single comparison covers order, indices and keys.
std::vector<std::string> Visits(const SkillAsset& a) {
  std::vector<std::string> out;
  a.ForeachFeature([&](const SkillFeature& f, int i) { out.push_back(f.TypeName() + std::to_string(i)); });
  a.ForeachTriggerPoint([&](const SkillAssetTriggerPoint& p) { out.push_back(p.Key()); });
  return out;
}

TEST_F(SkillAssetTest, VisitOrderWithAbsentArraysSurvivesARoundTrip) {
  auto a = SkillTest::Doc(kVisitDoc);
  ASSERT_TRUE(a);
  // Indices restart at 0 for each kind. "hidden" is absent because its hit event has
  // hasThrowTriggerPoints false, although the point itself is in the document.
  const std::vector<std::string> expected = {"SkillFeatureAnim0",
                                             "SkillFeatureAnim1",
                                             "SkillFeatureEffect0",
                                             "SkillFeatureCameraEffect0",
                                             "SkillFeatureHitEvent0",
                                             "SkillFeatureHitEvent1",
                                             "SkillFeatureEffectTriggered",
                                             "Anim_x_",
                                             "late"};
  EXPECT_EQ(Visits(*a), expected);
  EXPECT_FALSE(a->cameraAnims.has_value());
  EXPECT_FALSE(a->triggerPoints.has_value());
  // Two keys, (0, 0) and (1, 1), with all tangents 1 make a straight line, hence 0.5 at 0.5.
  EXPECT_FLOAT_EQ((*a->cameraEffects)[0].shakeCurve.Evaluate(0.5f), 0.5f);
  EXPECT_EQ((*a->cameraEffects)[0].shakeCurve.preWrapMode, Engine::WrapMode::Loop);

  const std::string written = SkillAssetJson::Write(*a);
  auto b = SkillTest::Doc(written);
  ASSERT_TRUE(b);
  EXPECT_EQ(Visits(*b), expected);
  EXPECT_FALSE(b->cameraAnims.has_value());
  EXPECT_FALSE(b->luaFunctions.has_value());
  // Compared with the first written text and not with kVisitDoc, which leaves out fields such as
  // "time" that the writer adds.
  EXPECT_EQ(SkillAssetJson::Write(*b), written);
  // Stored order: the document's fields come in the order of the asset's fields.
  EXPECT_LT(written.find("\"time\""), written.find("\"forceCompleteTriggerData\""));
  EXPECT_LT(written.find("\"anims\""), written.find("\"hitEvents\""));
  EXPECT_LT(written.find("\"hitEvents\""), written.find("\"errorIgnore\""));
}

// Messages carry the full path to the value with zero-based indices: effects[1] is named when the
// first effect is fine and the second is not. Only a part of the message is matched, so
// surrounding detail may vary.
TEST_F(SkillAssetTest, BadDocumentsNameTheFailingField) {
  struct Case {
    const char* json;
    const char* error;
  };
  // The large numbers sit just past a limit: 18446744073709551615 is 2^64 - 1 and would wrap to -1
  // in 32 bits, 4294967296 is 2^32 and would wrap to 0, and -2147483649 is one below INT_MIN. An
  // effectId of 1e300 fails earlier, as not being an integer, and -1e39 exceeds a float's range of
  // about 3.4e38.
  const Case cases[] = {
      {"{\"time\": ", "parse error"},
      {"[1, 2]", "not a JSON object"},
      {R"({"time": "soon"})", "time: number expected"},
      {R"({"anims": 3})", "anims: array expected"},
      {R"({"effects": [{}, {"effectId": "x"}]})", "effects[1].effectId: integer expected"},
      {R"({"flyers": [{"posAnchor": 15}]})", "flyers[0].posAnchor: unknown enumeration value"},
      {R"({"materials": [{"material": 3}]})",
       "materials[0].material: {\"bundle\", \"asset\"} or null expected"},
      {R"({"anims": [{"throwTriggerPoints": [{"key": 1}]}]})",
       "anims[0].throwTriggerPoints[0].key: string expected"},
      // Numbers the field's type cannot hold: refused, never wrapped or narrowed.
      {R"({"errorIgnore": 18446744073709551615})", "errorIgnore: the value is out of range"},
      {R"({"errorIgnore": -2147483649})", "errorIgnore: the value is out of range"},
      {R"({"effects": [{"effectId": 4294967296}]})", "effects[0].effectId: the value is out of range"},
      {R"({"effects": [{"effectId": 1e300}]})", "effects[0].effectId: integer expected"},
      {R"({"hitEvents": [{"triggerMode": 9223372036854775808}]})",
       "hitEvents[0].triggerMode: the value is out of range"},
      {R"({"time": 1e300})", "time: outside the range of a float"},
      {R"({"forceCompleteTriggerData": {"delayTime": -1e39}})",
       "forceCompleteTriggerData.delayTime: outside the range of a float"},
      {R"({"effects": [{"posAnchorOffset": [0, 1e300, 0]}]})",
       "effects[0].posAnchorOffset: outside the range of a float"},
      {R"({"cameraEffects": [{"shakeCurve": {"keys": [[0, -1e300]]}}]})",
       "cameraEffects[0].shakeCurve.keys[0]: outside the range of a float"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so a message left by one document cannot satisfy the next.
    std::string error;
    EXPECT_EQ(SkillAssetJson::Read(c.json, error), nullptr) << c.json;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.json << " gave " << error;
  }
}

TEST_F(SkillAssetTest, LoadsFromABundleWithItsRunTimeStateReset) {
  // The payloads below are tagged with the skill type's name, so the type is registered before the
  // bundle is loaded.
  Game::SkillAssetJson::RegisterDataAssetType();
  Engine::BundleContents c;
  c.name = "actor/skill/fireball.asset";
  c.assets.push_back(
      {"assets/actor/skill/Fireball.skill", "Fireball", Engine::AssetKind::Data,
       Engine::DataAssets::Payload(SkillAsset::kDataTypeName,
                                   R"({"time": 1.5, "errorIgnore": 3, "anims": [{"animName": "cast"}],
                                                      "flyers": [{"flyer": {"bundle": "flyer/arrow.prefab", "asset": "arrow"}}]})")});
  // Holds a fractional effectId, so the bundle itself opens while this one asset fails to parse.
  c.assets.push_back(
      {"assets/actor/skill/Broken.skill", "Broken", Engine::AssetKind::Data,
       Engine::DataAssets::Payload(SkillAsset::kDataTypeName, R"({"effects": [{"effectId": 1.5}]})")});
  Engine::AssetBundle* b = Engine::AssetBundle::LoadFromMemory(Engine::WriteBundle(c));
  ASSERT_NE(b, nullptr);
  auto* a = b->LoadAsset<SkillAsset>("Fireball");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Name(), "Fireball");
  EXPECT_FLOAT_EQ(a->Time(), 1.5f);
  // Mask 3 has bits 0 and 1 set, so error 1 is ignored.
  EXPECT_TRUE(a->IsErrorIgnore(1));
  EXPECT_FALSE(a->anims[0].Inited());
  // The document's bundle and asset names are kept as an id; the object they refer to is still
  // empty.
  EXPECT_EQ(a->flyers[0].flyerId.AssetName(), "arrow");
  EXPECT_FALSE(a->flyers[0].flyer);  // resolved by the manager, never stored
  // The requested type has to match: the right name with another type finds nothing, while the
  // right type returns the object already loaded and not a second copy.
  EXPECT_EQ(b->LoadAsset("Fireball", typeid(Engine::TextAsset)), nullptr);
  EXPECT_EQ(b->LoadAsset("Fireball", typeid(SkillAsset)), a);

  auto req = b->LoadAssetAsync("Broken", typeid(SkillAsset));
  Engine::World::Step(SkillTest::kDt);
  // A failed load still finishes: the request is done, its asset is null, and the reader's field
  // path arrives in the error.
  ASSERT_TRUE(req->IsDone());
  EXPECT_EQ(req->asset(), nullptr);
  EXPECT_NE(req->Error().find("effects[0].effectId: integer expected"), std::string::npos) << req->Error();
  b->Unload(true);
}

}  // namespace
