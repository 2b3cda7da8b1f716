// Reading 1,000 skill documents into skill assets, against a bare JSON parse of the
// same texts.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/skill/SkillAssetJson.h"
#include "bench/support/BenchReport.h"

namespace {

// Documents builds skill assets in memory and serialises them through SkillAssetJson::Write, and
// Texts keeps the resulting strings for the whole process. Both benchmarks loop over that one
// vector, so they read identical bytes and their ratio tells how many times longer a full read
// takes than a bare parse. RunAndReport divides the time of an iteration by the "units" counter,
// which is why both set it to the document count.
constexpr int kDocuments = 1000;

// A varied document: every feature kind, throw points, a curve and identifiers.
std::vector<std::string> Documents() {
  std::vector<std::string> docs;
  for (int d = 0; d < kDocuments; ++d) {
    Game::SkillAsset a;
    // Cycles through seven values, from 0.5 at d = 0 to 1.1 at d = 6, then starts again.
    a.time = 0.5f + static_cast<float>(d % 7) * 0.1f;
    a.isForceComplete = d % 2 == 0;
    a.forceCompleteTriggerData = {"Hit", 0.5f};
    auto& points = a.triggerPoints.emplace();
    for (int i = 0; i < 3; ++i) {
      Game::SkillAssetTriggerPoint p;
      p.param1 = "attack" + std::to_string(i);
      p.key = i == 2 ? "Hit" : "";
      points.push_back(p);
    }
    // Fills the fields the feature kinds share, with i choosing the variant: 0 has both an end
    // trigger and throw points, 1 has neither, 2 only throw points, 3 only an end trigger.
    auto base = [&](Game::SkillFeature& f, int i) {
      f.animTriggerData = {i % 2 ? "begin" : "Anim_attack0_", 0.1f * static_cast<float>(i)};
      f.hasEndTrigger = i % 3 == 0;
      f.endTriggerData = {"Hit", 0};
      f.hasThrowTriggerPoints = i % 2 == 0;
      Game::SkillAssetTriggerPoint t;
      t.key = "SkillFeatureAnimTriggered" + std::to_string(i);
      f.throwTriggerPoints = {t};
    };
    for (int i = 0; i < 4; ++i) {
      base(a.anims.emplace_back(), i);
      a.anims.back().animName = "attack" + std::to_string(i);
      base(a.effects.emplace_back(), i);
      a.effects.back().effectId = 1000 + i;
      a.effects.back().posAnchorOffset = {0, 1, 0.5f};
    }
    base(a.flyers.emplace_back(), 1);
    a.flyers.back().flyerId = Velmora::AssetID("flyer/arrow.prefab", "arrow");
    base(a.cameraEffects.emplace().emplace_back(), 2);
    a.cameraEffects->back().shakeCurve.keys = {{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}};
    base(a.luaFunctions.emplace().emplace_back(), 3);
    a.luaFunctions->back().functionName = "Shout";
    a.luaFunctions->back().functionParams = {"a", "b"};
    base(a.hitEvents.emplace().emplace_back(), 4);
    base(a.audioPlays.emplace().emplace_back(), 5);
    a.audioPlays->back().audioItem = "sound/slash";
    a.animName = "attack";
    docs.push_back(Game::SkillAssetJson::Write(a));
  }
  return docs;
}

const std::vector<std::string>& Texts() {
  // Built on the first call. Both benchmarks call Texts before their timed loop, so writing the
  // documents is never measured.
  static const std::vector<std::string> docs = Documents();
  return docs;
}

void BM_BareJsonParse(benchmark::State& state) {
  const auto& docs = Texts();
  for (auto _ : state)
    for (const auto& d : docs) {
      nlohmann::json j = nlohmann::json::parse(d);
      benchmark::DoNotOptimize(j);
    }
  state.counters["units"] = kDocuments;
}

void BM_ReadSkillDocuments(benchmark::State& state) {
  const auto& docs = Texts();
  std::string error;
  for (auto _ : state)
    for (const auto& d : docs) {
      // The asset is destroyed within the loop, so its release is timed, as the baseline's is for
      // its JSON value.
      auto a = Game::SkillAssetJson::Read(d, error);
      if (!a) state.SkipWithError(error.c_str());
      benchmark::DoNotOptimize(a);
    }
  state.counters["units"] = kDocuments;
}

// The report takes the median of the single repetitions, so these must reach the reporter and not
// just their aggregates.
BENCHMARK(BM_BareJsonParse)->Repetitions(5)->ReportAggregatesOnly(false);
BENCHMARK(BM_ReadSkillDocuments)->Repetitions(5)->ReportAggregatesOnly(false);

}  // namespace

int main(int argc, char** argv) {
  return velmora_bench::RunAndReport(
      argc, argv,
      {{"reading skill documents (ns per document; a bare nlohmann::json parse of the "
        "same text as baseline)",
        "BM_BareJsonParse", "BM_ReadSkillDocuments", "ns", nullptr}});
}
