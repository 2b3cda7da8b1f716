/*
 * Reads timeline text into tracks and clips and answers the timing questions a director asks of
 * them. FromTextAsset looks in a cache first and otherwise goes through FromText, which parses the
 * JSON, to FromJson, which builds the objects. FromJson finds the factory for each track and clip
 * by type name in one table shared by the whole program, so a type has to be registered before
 * data naming it is read. Malformed data ends in an exception that FromJson turns into a null
 * result and an error text.
 */
#include "engine/timeline/TimelineAsset.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Debug.h"
#include "engine/core/JsonNumbers.h"

namespace Engine {

namespace {

// The built-in kinds are entered by the constructor, so they are there before any lookup or
// registration can reach the tables. The transparent std::less<> lets HasTrack search with a
// string_view without building a string.
struct TypeTables {
  std::map<std::string, TimelineTypes::TrackFactory, std::less<>> tracks;
  std::map<std::string, TimelineTypes::ClipFactory, std::less<>> clips;
  TypeTables() {
    tracks["AnimationTrack"] = [] { return std::make_unique<AnimationTrack>(); };
    clips["AnimationPlayableAsset"] = [](const nlohmann::json& j,
                                         std::string& error) -> std::shared_ptr<PlayableAsset> {
      auto a = std::make_shared<AnimationPlayableAsset>();
      // A missing or null "clip" is accepted: the asset comes back with no animation clip, which
      // callers see as a null animationClip(). Only a null return means failure.
      if (auto c = j.find("clip"); c != j.end() && !c->is_null()) {
        if (!c->is_object() || !c->contains("name")) {
          error = "\"clip\" needs a \"name\"";
          return nullptr;
        }
        const auto name = c->find("name");
        const auto length = c->find("length");
        const auto loop = c->find("loop");
        if (!name->is_string() || (loop != c->end() && !loop->is_boolean())) {
          error = "\"clip\" needs a text \"name\" and a true or false \"loop\"";
          return nullptr;
        }
        float seconds = 1.0f;
        // JsonToFloat reports a bad number by throwing, while a clip factory reports through
        // `error` and null, so the exception is translated here. Without a "length" the clip is 1
        // second long.
        try {
          if (length != c->end()) seconds = JsonToFloat(*length, "\"length\" of \"clip\"");
        } catch (const JsonNumberError& e) {
          error = e.what();
          return nullptr;
        }
        a->clip = std::make_shared<AnimationClip>(name->get<std::string>(), seconds,
                                                  loop != c->end() && loop->get<bool>());
      }
      return a;
    };
  }
};

// A function-local static is built on first use, so a registration made during another file's
// static initialisation still finds complete tables.
TypeTables& Types() {
  static TypeTables t;
  return t;
}

// A missing key and an explicit null both give the fallback; a value of another type throws, and
// FromJson's handlers add the place to the message.
double NumberOr(const nlohmann::json& j, const char* key, double fallback) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return fallback;
  if (!it->is_number()) throw std::runtime_error(std::string("\"") + key + "\" is not a number");
  return it->get<double>();
}

}  // namespace

// Both ends belong to the clip, so without eases the weight is still 1 exactly at end(). The
// smaller ramp wins where the eases overlap. With start 2, duration 4, ease in 1 and ease out 2,
// the weight is 0.25 at t = 2.25 (0.25 / 1) and again at t = 5.5 (0.5 / 2). The `> 0` tests also
// keep a zero ease from dividing by zero.
float TimelineClip::EvaluateWeight(double t) const {
  if (t < start || t > end()) return 0.0f;
  double w = 1.0;
  if (easeInDuration > 0 && t < start + easeInDuration) w = std::min(w, (t - start) / easeInDuration);
  if (easeOutDuration > 0 && t > end() - easeOutDuration) w = std::min(w, (end() - t) / easeOutDuration);
  return static_cast<float>(std::clamp(w, 0.0, 1.0));
}

// A clip starting at 2 with duration 4 gives 0 at t = 1, 3 at t = 5 and 4 at t = 9. The inner max
// keeps the upper bound from falling below the lower one, which std::clamp does not allow.
double TimelineClip::ToLocalTime(double t) const {
  return std::clamp(t - start, 0.0, std::max(duration, 0.0));
}

AnimationClip* TimelineClip::animationClip() const {
  auto* a = Asset<AnimationPlayableAsset>();
  return a ? a->clip.get() : nullptr;
}

void TimelineClip::SetAnimationClip(AnimationClipPtr clip) {
  if (auto* a = Asset<AnimationPlayableAsset>()) a->clip = std::move(clip);
}

// Starts from 0, so an empty track ends at 0 and the result is never negative.
double TrackAsset::end() const {
  double e = 0;
  for (const auto& c : clips) e = std::max(e, c.end());
  return e;
}

// A fixed duration of 0 counts as set; only a negative one falls back to the latest track end.
double TimelineAsset::duration() const {
  if (fixedDuration >= 0) return fixedDuration;
  double e = 0;
  for (const auto& t : tracks) e = std::max(e, t->end());
  return e;
}

// The bindings hold raw pointers to tracks this asset owns, so they must not outlive it.
std::vector<PlayableBinding> TimelineAsset::outputs() const {
  std::vector<PlayableBinding> out;
  out.reserve(tracks.size());
  for (const auto& t : tracks) out.push_back({t->name, t.get()});
  return out;
}

// Names need not be unique; the first track in order wins.
TrackAsset* TimelineAsset::FindTrack(std::string_view trackName) const {
  for (const auto& t : tracks)
    if (t->name == trackName) return t.get();
  return nullptr;
}

std::shared_ptr<TimelineAsset> TimelineAsset::FromJson(const nlohmann::json& data, std::string name,
                                                       std::string& error) {
  auto asset = std::make_shared<TimelineAsset>();
  asset->name = std::move(name);
  // Says which part is being read, so the handler at the bottom can put the place in front of
  // whatever message was thrown.
  std::string where = "timeline";
  try {
    if (!data.is_object()) throw std::runtime_error("not an object");
    asset->fixedDuration = NumberOr(data, "duration", -1);
    const auto tracks = data.find("tracks");
    if (tracks == data.end() || !tracks->is_array()) throw std::runtime_error("\"tracks\" is not an array");
    int ti = 0;
    for (const auto& tj : *tracks) {
      const std::string type = tj.value("type", std::string());
      const std::string trackName = tj.value("name", std::string());
      where = "track " + std::to_string(ti++) + " '" + trackName + "'";
      const auto tf = Types().tracks.find(type);
      if (tf == Types().tracks.end()) throw std::runtime_error("unknown track type '" + type + "'");
      std::unique_ptr<TrackAsset> track = tf->second();
      track->name = trackName;
      track->muted = tj.value("muted", false);
      if (auto clips = tj.find("clips"); clips != tj.end()) {
        if (!clips->is_array()) throw std::runtime_error("\"clips\" is not an array");
        int ci = 0;
        for (const auto& cj : *clips) {
          TimelineClip clip;
          clip.displayName = cj.value("displayName", std::string());
          const std::string clipWhere =
              where + ", clip " + std::to_string(ci++) + " '" + clip.displayName + "'";
          // Narrows the place from the track to the clip, then rethrows the same exception so that
          // the outer handler builds the message.
          try {
            clip.start = NumberOr(cj, "start", 0);
            clip.duration = NumberOr(cj, "duration", 1);
            clip.easeInDuration = NumberOr(cj, "easeIn", 0);
            clip.easeOutDuration = NumberOr(cj, "easeOut", 0);
            if (clip.duration < 0) throw std::runtime_error("negative duration");
            const nlohmann::json assetData = cj.value("asset", nlohmann::json::object());
            // The data's own type comes first, then the track's default. A track without a default
            // yields an empty name here, which is reported as an unknown clip type unless one is
            // registered under it.
            std::string clipType = assetData.value("type", std::string(track->DefaultClipType()));
            const auto cf = Types().clips.find(clipType);
            if (cf == Types().clips.end()) throw std::runtime_error("unknown clip type '" + clipType + "'");
            std::string clipError;
            clip.asset = cf->second(assetData, clipError);
            if (!clip.asset) throw std::runtime_error(clipError.empty() ? "unreadable clip" : clipError);
          } catch (const std::exception&) {
            where = clipWhere;
            throw;
          }
          track->clips.push_back(std::move(clip));
        }
      }
      asset->tracks.push_back(std::move(track));
    }
  } catch (const std::exception& e) {
    error = where + ": " + e.what();
    return nullptr;
  }
  return asset;
}

std::shared_ptr<TimelineAsset> TimelineAsset::FromText(std::string_view text, std::string name,
                                                       std::string& error) {
  // With exceptions switched off, a syntax error comes back as a discarded value instead of a
  // throw.
  const nlohmann::json data = nlohmann::json::parse(text, nullptr, false);
  if (data.is_discarded()) {
    error = "timeline: not JSON";
    return nullptr;
  }
  return FromJson(data, std::move(name), error);
}

// Every caller with the same live text gets the same shared asset, so a change made through one is
// seen by the others. A failed read is not cached: the next call parses and logs again.
std::shared_ptr<TimelineAsset> TimelineAsset::FromTextAsset(const TextAsset* text) {
  if (IsNull(text)) return nullptr;
  // Keyed by the text's life record: a reloaded bundle gives a new text and a new read.
  static std::unordered_map<const ObjectLife*,
                            std::pair<std::weak_ptr<ObjectLife>, std::shared_ptr<TimelineAsset>>>
      cache;
  // Dead entries go before the lookup, since the key is a bare address and must not match on
  // behalf of a text that is gone. It also releases the cache's hold on their timelines.
  std::erase_if(cache,
                [](const auto& e) { return e.second.first.expired() || !e.second.first.lock()->alive; });
  if (auto it = cache.find(text->Life().get()); it != cache.end()) return it->second.second;
  std::string error;
  auto asset = FromText(text->text(), text->Name(), error);
  if (!asset) {
    Debug::LogError("Timeline '" + text->AssetPath() + "' could not be read: " + error);
    return nullptr;
  }
  cache[text->Life().get()] = {text->Life(), asset};
  return asset;
}

// Registering a name again replaces the earlier factory, built-in ones included; timelines already
// read keep their objects.
void TimelineTypes::RegisterTrack(std::string type, TrackFactory factory) {
  Types().tracks[std::move(type)] = std::move(factory);
}

void TimelineTypes::RegisterClip(std::string type, ClipFactory factory) {
  Types().clips[std::move(type)] = std::move(factory);
}

bool TimelineTypes::HasTrack(std::string_view type) {
  return Types().tracks.find(type) != Types().tracks.end();
}

}  // namespace Engine
