#pragma once
// Cut-scene timelines as the engine's director plays them: a timeline asset holds
// tracks, a track holds clips on the time line, a clip holds a playable asset that
// makes the clip's playback instance (a PlayableBehaviour) when the director builds
// its graph. Each track may make a mixer: once a frame the director hands it every
// clip's instance with the clip's weight, local time and duration at that moment.
//
// Timelines are kept as "*.timeline.json" texts in bundles (checked by the bundle
// builder) and read by TimelineAsset::FromJson:
//
//   {"tracks": [{"type": "AnimationTrack", "name": "Hero",
//                "clips": [{"displayName": "Wave", "start": 0, "duration": 1.5,
//                           "easeIn": 0, "easeOut": 0, "asset": {"clip": {"name": "wave", "length": 1.5}}}]},
//               {"type": "FadeTextureTrack", "name": "Fade", "clips": [{"start": 0, "duration": 1,
//                           "asset": {"type": "FadeTextureClip", "StartColor": [0, 0, 0, 1]}}]}],
//    "duration": 3}
//
// "duration" is optional (the end of the last clip otherwise). A clip's "asset" has the
// track's default clip type unless it names one; other track and clip kinds join through
// TimelineTypes. Main thread only.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/animation/AnimationClip.h"

namespace Engine {

class PlayableDirector;
class PlayableBehaviour;
class TextAsset;
class TimelineClip;
class TrackAsset;

// One clip of a track as its mixer sees it in a frame.
struct PlayableInput {
  PlayableBehaviour* behaviour = nullptr;  // the clip's playback instance; null for built-in clips
  const TimelineClip* clip = nullptr;
  float weight = 0;      // 0 outside the clip, 1 inside, ramped over its ease in and out
  double localTime = 0;  // seconds into the clip
  double duration = 0;   // the clip's length in seconds
};

// What a mixer is handed each frame.
struct TrackFrame {
  PlayableDirector* director = nullptr;
  const TrackAsset* track = nullptr;
  Object* binding = nullptr;  // the object bound to the track's output, or null
  std::span<const PlayableInput> inputs;
  double time = 0;  // the director's time
};

class PlayableBehaviour {
 public:
  virtual ~PlayableBehaviour() = default;
  virtual void OnGraphStart() {}
  virtual void OnGraphStop() {}
  // Mixers: once a frame while their track is evaluated.
  virtual void ProcessFrame(const TrackFrame& /*frame*/) {}
};

// What a clip may do besides playing: the director's editor reads these.
enum class ClipCaps : unsigned {
  None = 0,
  Looping = 1,
  Extrapolation = 2,
  ClipIn = 4,
  SpeedMultiplier = 8,
  Blending = 16
};

class PlayableAsset {
 public:
  virtual ~PlayableAsset() = default;
  // The playback instance of one clip in a graph the director builds; null when the
  // clip needs none.
  virtual std::unique_ptr<PlayableBehaviour> CreatePlayable(PlayableDirector& owner) = 0;
  virtual ClipCaps clipCaps() const { return ClipCaps::None; }
};

// The built-in clip of animation tracks: an animation clip for the bound animator.
class AnimationPlayableAsset final : public PlayableAsset {
 public:
  AnimationClipPtr clip;
  std::unique_ptr<PlayableBehaviour> CreatePlayable(PlayableDirector&) override { return nullptr; }
  ClipCaps clipCaps() const override { return ClipCaps::Blending; }
};

class TimelineClip {
 public:
  std::string displayName;
  double start = 0;
  double duration = 1;
  double easeInDuration = 0;
  double easeOutDuration = 0;
  std::shared_ptr<PlayableAsset> asset;

  double end() const { return start + duration; }
  // The clip's weight at timeline time `t`: 0 outside [start, end], otherwise 1 ramped
  // linearly up over the ease in and down over the ease out.
  float EvaluateWeight(double t) const;
  // Seconds into the clip at timeline time `t`, kept within [0, duration].
  double ToLocalTime(double t) const;
  template <class T>
  T* Asset() const {
    return dynamic_cast<T*>(asset.get());
  }
  // The animation clip of an animation clip holder, or null.
  AnimationClip* animationClip() const;
  void SetAnimationClip(AnimationClipPtr clip);
};

class TrackAsset {
 public:
  virtual ~TrackAsset() = default;
  std::string name;
  bool muted = false;
  std::vector<TimelineClip> clips;

  const std::vector<TimelineClip>& GetClips() const { return clips; }
  std::vector<TimelineClip>& GetClips() { return clips; }
  double end() const;
  virtual std::string_view TypeName() const = 0;
  // The clip type a clip of this track has unless its data names another.
  virtual std::string_view DefaultClipType() const { return {}; }
  // The track's mixer for `inputCount` clips, or null for a track without one.
  virtual std::unique_ptr<PlayableBehaviour> CreateTrackMixer(PlayableDirector& /*owner*/,
                                                              int /*inputCount*/) {
    return nullptr;
  }
};

// The built-in animation track: binds to an animator (or its scene object).
class AnimationTrack final : public TrackAsset {
 public:
  std::string_view TypeName() const override { return "AnimationTrack"; }
  std::string_view DefaultClipType() const override { return "AnimationPlayableAsset"; }
};

// One output of a timeline: a track and the stream name bindings go by.
struct PlayableBinding {
  std::string streamName;
  TrackAsset* sourceObject = nullptr;
};

class TimelineAsset {
 public:
  std::string name;
  double fixedDuration = -1;  // < 0: the end of the last clip
  std::vector<std::unique_ptr<TrackAsset>> tracks;

  double duration() const;
  // One output per track, in track order, named after the track.
  std::vector<PlayableBinding> outputs() const;
  TrackAsset* FindTrack(std::string_view trackName) const;
  template <class T>
  T* AddTrack(const std::string& trackName) {
    auto t = std::make_unique<T>();
    t->name = trackName;
    T* raw = t.get();
    tracks.push_back(std::move(t));
    return raw;
  }

  // Null with `error` naming the failing track or clip when the data is malformed.
  static std::shared_ptr<TimelineAsset> FromJson(const nlohmann::json& data, std::string name,
                                                 std::string& error);
  static std::shared_ptr<TimelineAsset> FromText(std::string_view text, std::string name, std::string& error);
  // The timeline a bundle's text asset holds, read once per text asset; null (and an
  // error line naming the asset) when it is not a timeline.
  static std::shared_ptr<TimelineAsset> FromTextAsset(const TextAsset* text);
};

// The track and clip kinds timeline data may name.
class TimelineTypes {
 public:
  using TrackFactory = std::function<std::unique_ptr<TrackAsset>()>;
  // Reads a clip's asset from its data ("type" already taken); false with `error` set.
  using ClipFactory =
      std::function<std::shared_ptr<PlayableAsset>(const nlohmann::json& data, std::string& error)>;
  static void RegisterTrack(std::string type, TrackFactory factory);
  static void RegisterClip(std::string type, ClipFactory factory);
  static bool HasTrack(std::string_view type);
};

}  // namespace Engine
