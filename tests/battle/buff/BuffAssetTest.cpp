/*
 * Checks how buff documents in JSON turn into assets, first directly through the parser and then
 * through the data asset registry. A good document gives stages in document order, with defaults
 * for whatever is left out. A bad one gives no asset and an error text that leads to the offending
 * field. Type registration has to come before reading through the registry, which picks the reader
 * by type name.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/buff/BuffAsset.h"
#include "engine/assets/DataAssets.h"

namespace {

// The first two stages share a key on purpose, and the third is an empty object that shows the
// defaults. The number 3 for the anchor becomes RightHand, and a missing anchor becomes Center.
TEST(BuffAssetTest, ReadsStagesWithTheirDefaults) {
  std::string error;
  auto asset = Game::BuffAsset::FromJson(R"({"buffStages": [
      {"key": "burn", "hasEffect": true, "effectId": 11, "anchorType": 3,
       "hasRendererEffect": true, "rendererEffectData": {"materialNames": ["glow", ""], "animationClipName": "pulse"}},
      {"key": "burn", "hasAnim": true, "animName": "hurt", "animSpeedScale": 0.5, "isContinuous": true},
      {}]})",
                                         error);
  ASSERT_NE(asset, nullptr) << error;
  ASSERT_EQ(asset->buffStages.size(), 3u);
  const Game::BuffStage& a = asset->buffStages[0];
  EXPECT_EQ(a.effectId, 11);
  EXPECT_EQ(a.anchorType, Game::BuffAnchorType::RightHand);
  EXPECT_EQ(a.rendererEffectData.materialNames, (std::vector<std::string>{"glow", ""}));
  EXPECT_EQ(a.rendererEffectData.animationClipName, "pulse");
  EXPECT_FLOAT_EQ(asset->buffStages[1].animSpeedScale, 0.5f);
  const Game::BuffStage& empty = asset->buffStages[2];
  EXPECT_EQ(empty.anchorType, Game::BuffAnchorType::Center);
  EXPECT_FLOAT_EQ(empty.animSpeedScale, 1.0f);
  EXPECT_FALSE(empty.hasEffect || empty.hasAnim || empty.hasRendererEffect);

  std::vector<const Game::BuffStage*> stages;
  // Keys need not be unique: GetStages collects both "burn" stages, while GetStage returns the
  // first match. The results point into the asset's own vector, so they are valid only as long as
  // the asset lives and its stages are not moved.
  asset->GetStages("burn", stages);
  EXPECT_EQ(stages.size(), 2u);
  EXPECT_EQ(asset->GetStage("burn"), &asset->buffStages[0]);
  EXPECT_EQ(asset->GetStage("none"), nullptr);
}

// The reason is searched for within the error, so text around it is allowed. The index in the path
// is checked as well: a bad second stage after an empty first one must be reported as
// buffStages[1].
TEST(BuffAssetTest, RefusesMalformedDocumentsWithAReason) {
  struct Case {
    const char* doc;
    const char* reason;
  };
  // An anchor of 5 and one of 1e300 fail differently: 5 fits an integer but names no anchor, while
  // 1e300 is already refused as a number. The value 18446744073709551615 is the largest unsigned
  // 64-bit integer, which a conversion to int without a check could turn into -1.
  const Case cases[] = {
      {"[1]", "not a JSON object"},
      {"{", "not a JSON object"},
      {R"({"buffStages": 3})", "\"buffStages\" is not an array"},
      {R"({"buffStages": [1]})", "buffStages[0] is not an object"},
      {R"({"buffStages": [{"effectId": "x"}]})", "buffStages[0].effectId is not a number"},
      // Numbers an int or a float cannot hold are refused by name, never converted.
      {R"({"buffStages": [{}, {"effectId": 1e300}]})", "buffStages[1].effectId is out of range"},
      {R"({"buffStages": [{"effectId": -1e300}]})", "buffStages[0].effectId is out of range"},
      {R"({"buffStages": [{"effectId": 18446744073709551615}]})", "buffStages[0].effectId is out of range"},
      {R"({"buffStages": [{"anchorType": 1e300}]})", "buffStages[0].anchorType is out of range"},
      {R"({"buffStages": [{"anchorType": -1e300}]})", "buffStages[0].anchorType is out of range"},
      {R"({"buffStages": [{"anchorType": 5}]})", "buffStages[0].anchorType is not an anchor type"},
      {R"({"buffStages": [{"animSpeedScale": 1e300}]})",
       "buffStages[0].animSpeedScale is outside the range of a float"},
      {R"({"buffStages": [{"animSpeedScale": "fast"}]})", "buffStages[0].animSpeedScale is not a number"},
      {R"({"buffStages": [{"key": 3}]})", "buffStages[0].key is not a string"},
      {R"({"buffStages": [{"hasEffect": 1}]})", "buffStages[0].hasEffect is not a boolean"},
      {R"({"buffStages": [{"rendererEffectData": 2}]})", "buffStages[0].rendererEffectData is not an object"},
      {R"({"buffStages": [{"rendererEffectData": {"materialNames": [1]}}]})",
       "buffStages[0].rendererEffectData.materialNames holds a value that is not a string"},
  };
  for (const Case& c : cases) {
    // The error starts empty for each case, so a reason left by the previous document cannot
    // satisfy the check.
    std::string error;
    EXPECT_EQ(Game::BuffAsset::FromJson(c.doc, error), nullptr) << c.doc;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.doc << " -> " << error;
  }
  std::string error;
  // A document without "buffStages" is accepted and gives an asset with no stages; only a value of
  // the wrong kind under that name is refused.
  auto none = Game::BuffAsset::FromJson("{}", error);
  ASSERT_NE(none, nullptr);
  EXPECT_TRUE(none->buffStages.empty());
}

TEST(BuffAssetTest, BundlesHoldBuffAssetsAsDataAssets) {
  Game::BuffAsset::RegisterDataAssetType();
  std::string error;
  auto asset = Engine::DataAssets::Read(
      Engine::DataAssets::Payload(Game::BuffAsset::kDataTypeName, R"({"buffStages": [{"key": "k"}]})"),
      error);
  // The registry returns a general asset, and the cast yields null if the payload was read as
  // another type, so the next line covers a failed read and a wrong type together.
  auto* buff = dynamic_cast<Game::BuffAsset*>(asset.get());
  ASSERT_NE(buff, nullptr) << error;
  EXPECT_EQ(buff->buffStages.at(0).key, "k");
}

}  // namespace
