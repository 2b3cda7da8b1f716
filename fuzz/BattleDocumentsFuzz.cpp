// The battle documents: skill documents, buff documents and cut-scene timelines (with the
// game's track kinds), read directly, and the data-asset reader that meets the first two
// in a downloaded bundle.
//
// Input: a first line "skill", "buff" or "timeline" and the document after it; any other
// input is a data-asset payload (its type line, such as "Game.BuffAsset", and the
// document), read as the engine reads it and loaded from a bundle holding it.
//
// Promises: a refusal gives a reason; an accepted skill document writes back to a
// document that reads to the same text; an accepted document never holds a number its
// field's type cannot: a buff stage's integer outside 32 bits, a skill's "errorIgnore"
// or effect number outside 32 bits, is refused, not wrapped; an accepted timeline plays.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "battle/buff/BuffAsset.h"
#include "battle/skill/SkillAssetJson.h"
#include "battle/timeline/TimelineTracks.h"
#include "engine/animation/Animator.h"
#include "engine/assets/DataAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "fuzz/support/ContentFuzz.h"
#include "fuzz/support/FuzzSupport.h"

namespace {

using nlohmann::json;

// Whether `j` is a number an int cannot hold (as the readers cut fractions toward zero).
bool OutsideInt(const json& j) {
  if (j.is_number_unsigned()) return j.get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX);
  if (j.is_number_integer()) {
    const auto v = j.get<std::int64_t>();
    return v < INT32_MIN || v > INT32_MAX;
  }
  if (j.is_number_float()) {
    const double t = std::trunc(j.get<double>());
    return !(t >= static_cast<double>(INT32_MIN) && t <= static_cast<double>(INT32_MAX));
  }
  return false;
}

json Parse(std::string_view text) { return json::parse(text, nullptr, false); }

void CheckSkill(std::string_view document) {
  std::string error;
  auto asset = Game::SkillAssetJson::Read(document, error);
  if (!asset) {
    FUZZ_CHECK(!error.empty(), "a skill document refused without a reason");
    return;
  }
  const json doc = Parse(document);
  if (auto it = doc.find("errorIgnore"); it != doc.end())
    FUZZ_CHECK(!OutsideInt(*it), "an \"errorIgnore\" outside 32 bits was taken: " + it->dump());
  if (auto effects = doc.find("effects"); effects != doc.end() && effects->is_array())
    for (const auto& e : *effects)
      if (auto id = e.find("effectId"); e.is_object() && id != e.end())
        FUZZ_CHECK(!OutsideInt(*id), "an effect number outside 32 bits was taken: " + id->dump());
  const std::string written = Game::SkillAssetJson::Write(*asset);
  std::string again;
  auto reread = Game::SkillAssetJson::Read(written, again);
  FUZZ_CHECK(reread != nullptr, "a written skill document does not read back: " + again);
  FUZZ_CHECK(Game::SkillAssetJson::Write(*reread) == written, "a skill document does not round-trip");
}

void CheckBuff(std::string_view document) {
  std::string error;
  auto asset = Game::BuffAsset::FromJson(document, error);
  if (!asset) {
    FUZZ_CHECK(!error.empty(), "a buff document refused without a reason");
    return;
  }
  const json doc = Parse(document);
  const auto stages = doc.find("buffStages");
  if (stages == doc.end() || !stages->is_array()) return;
  FUZZ_CHECK(asset->buffStages.size() == stages->size(), "stages lost or added");
  for (std::size_t i = 0; i < stages->size(); ++i) {
    const json& s = (*stages)[i];
    for (const char* key : {"effectId", "anchorType"})
      if (auto v = s.find(key); v != s.end())
        FUZZ_CHECK(!OutsideInt(*v),
                   std::string("a stage's \"") + key + "\" outside 32 bits was taken: " + v->dump());
    const auto anchor = static_cast<int>(asset->buffStages[i].anchorType);
    FUZZ_CHECK(anchor >= 0 && anchor <= 4, "an anchor type outside the enumeration was taken");
    FUZZ_CHECK(std::isfinite(asset->buffStages[i].animSpeedScale), "a speed scale that is not finite");
  }
}

void CheckTimeline(std::string_view document) {
  Engine::World::Reset();
  std::string error;
  auto asset = Engine::TimelineAsset::FromText(document, "fuzz", error);
  if (!asset) {
    FUZZ_CHECK(!error.empty(), "a timeline refused without a reason");
    return;
  }
  auto* director = Engine::GameObject::Create("Director")->AddComponent<Engine::PlayableDirector>();
  auto* animator = Engine::GameObject::Create("Actor")->AddComponent<Engine::Animator>();
  for (const auto& track : asset->tracks) director->SetGenericBinding(track.get(), animator->gameObject());
  director->Play(asset);
  const double duration = asset->duration();
  for (const double t : {0.0, duration / 2, duration}) {
    director->SetTime(std::isfinite(t) ? t : 0.0);
    director->Evaluate();
  }
  director->Stop();
}

void CheckDataAsset(std::string_view payload, const std::uint8_t* data, std::size_t size) {
  std::string error;
  std::unique_ptr<Engine::Asset> asset = Engine::DataAssets::Read(payload, error);
  FUZZ_CHECK(asset != nullptr || !error.empty(), "a data asset refused without a reason");
  std::string_view type, document;
  if (Engine::DataAssets::Split(payload, type, document)) {
    if (type == Game::BuffAsset::kDataTypeName) CheckBuff(document);
    if (type == Game::SkillAsset::kDataTypeName) CheckSkill(document);
  }
  FuzzSupport::FuzzContent(Engine::AssetKind::Data, false, data, size);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSupport::RegisterContentTypes();
  Game::SkillAssetJson::RegisterDataAssetType();
  Game::BuffAsset::RegisterDataAssetType();
  Game::RegisterTimelineTrackTypes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = FuzzSupport::Bytes(data, size);
  const std::size_t eol = input.find('\n');
  const std::string_view head = input.substr(0, eol);
  const std::string_view rest = eol == std::string_view::npos ? std::string_view() : input.substr(eol + 1);
  if (head == "skill")
    CheckSkill(rest);
  else if (head == "buff")
    CheckBuff(rest);
  else if (head == "timeline")
    CheckTimeline(rest);
  else
    CheckDataAsset(input, data, size);
  return 0;
}
