/*
 * Plays a timeline by building one graph entry per track, with a slot per clip and a mixer, and
 * handing the mixers the clips' weights and local times. Update advances the clock, EvaluateAt
 * runs the mixers, and Stop tears the graph down and rewinds. Mixers can call back into the
 * director, so generation_ changes with each build or teardown, and evaluating_ tells DestroyGraph
 * to keep a graph that is still in use.
 */
#include "engine/timeline/PlayableDirector.h"

#include <cmath>

#include "engine/assets/AssetObjects.h"
#include "engine/core/ComponentFields.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Engine {

// A template names its timeline as a text of the bundle ({"asset": "intro.timeline"}).
template <>
struct FieldCodec<std::shared_ptr<TimelineAsset>> {
  // An explicit null clears `out`. A reference that does not resolve to a text leaves it as it
  // was, silently in a check-only read and with a logged error otherwise.
  static void Read(const nlohmann::json& j, std::shared_ptr<TimelineAsset>& out, const FieldContext& ctx) {
    if (j.is_null()) {
      out.reset();
      return;
    }
    Object* o = ctx.resolve ? ctx.resolve(j) : nullptr;
    auto* text = dynamic_cast<TextAsset*>(o);
    if (!text && ctx.checkOnly) return;
    if (!text) {
      Debug::LogError("PlayableDirector: timeline " + j.dump() + " is not a text of the bundle");
      return;
    }
    out = TimelineAsset::FromTextAsset(text);
  }
  static nlohmann::json Write(const std::shared_ptr<TimelineAsset>& a) {
    return a ? nlohmann::json(a->name) : nlohmann::json();
  }
};

// A copy takes the settings only. Clock, play state, graph and bindings start afresh, because the
// playables were created for the other director.
PlayableDirector::PlayableDirector(const PlayableDirector& other)
    : MonoBehaviour(other),
      playOnAwake_(other.playOnAwake_),
      extrapolationMode_(other.extrapolationMode_),
      asset_(other.asset_) {}

PlayableDirector::~PlayableDirector() = default;

void PlayableDirector::RegisterComponentType() {
  ComponentRegistry::Register<PlayableDirector>("PlayableDirector")
      .Field("playableAsset", &PlayableDirector::asset_)
      .Field("playOnAwake", &PlayableDirector::playOnAwake_)
      .Field("extrapolationMode", &PlayableDirector::extrapolationMode_);
}

void PlayableDirector::SetPlayableAsset(std::shared_ptr<TimelineAsset> asset) {
  if (asset == asset_) return;
  // Stops before the swap, because the graph holds pointers to the old asset's tracks and clips.
  // Setting the same asset again returns above and leaves playback running.
  Stop();
  asset_ = std::move(asset);
}

void PlayableDirector::Awake() {
  if (playOnAwake_ && asset_) Play();
}

void PlayableDirector::Play(std::shared_ptr<TimelineAsset> asset) {
  SetPlayableAsset(std::move(asset));
  Play();
}

// From Paused this continues at the current time with the graph it has, as Resume does; from
// Stopped it builds a graph if none is there.
void PlayableDirector::Play() {
  if (!asset_) return;
  if (state_ == PlayState::Playing) return;
  if (!graphBuilt_) BuildGraph();
  state_ = PlayState::Playing;
  played.Invoke(this);
}

void PlayableDirector::Pause() {
  if (state_ != PlayState::Playing) return;
  state_ = PlayState::Paused;
  paused.Invoke(this);
}

void PlayableDirector::Resume() {
  if (state_ != PlayState::Paused) return;
  state_ = PlayState::Playing;
  played.Invoke(this);
}

void PlayableDirector::Stop() {
  // Read before the teardown changes both values. The graph flag counts too, because Evaluate can
  // build a graph while the state is Stopped, and its end is also announced.
  const bool wasRunning = state_ != PlayState::Stopped || graphBuilt_;
  DestroyGraph();
  state_ = PlayState::Stopped;
  time_ = 0;
  if (wasRunning) stopped.Invoke(this);
}

void PlayableDirector::Evaluate() {
  if (!asset_) return;
  if (!graphBuilt_) BuildGraph();
  EvaluateAt(time_);
}

// Time and play state are kept, so playback goes on with playables made from the asset's present
// tracks.
void PlayableDirector::RebuildGraph() {
  if (!asset_) return;
  DestroyGraph();
  BuildGraph();
}

void PlayableDirector::Update() {
  if (state_ != PlayState::Playing || !asset_) return;
  time_ += Time::DeltaTime();
  const double length = duration();
  if (time_ < length) {
    EvaluateAt(time_);
    return;
  }
  switch (extrapolationMode_) {
    case DirectorWrapMode::Hold:
      // The state stays Playing, so later updates land here again and repeat the last frame.
      time_ = length;
      EvaluateAt(time_);
      break;
    case DirectorWrapMode::Loop:
      // Keeps the overshoot: with a length of 4, a time of 4.5 continues at 0.5. The length test
      // avoids fmod by zero, which gives NaN.
      time_ = length > 0 ? std::fmod(time_, length) : 0.0;
      EvaluateAt(time_);
      break;
    case DirectorWrapMode::None:
      // The final frame must come before Stop, which destroys the graph and rewinds.
      EvaluateAt(length);
      Stop();
      break;
  }
}

// Bypasses Stop: the playables get OnGraphStop, but `stopped` is not raised.
void PlayableDirector::OnDestroy() { DestroyGraph(); }

void PlayableDirector::BuildGraph() {
  graph_.clear();
  graphBuilt_ = true;
  ++generation_;
  if (!asset_) return;
  graph_.reserve(asset_->tracks.size());
  for (const auto& track : asset_->tracks) {
    TrackGraph& g = graph_.emplace_back();
    g.track = track.get();
    g.binding = Ref<Object>(GetGenericBinding(track.get()));
    const int n = static_cast<int>(track->clips.size());
    g.clips.reserve(track->clips.size());
    g.inputs.resize(track->clips.size());
    for (int i = 0; i < n; ++i) {
      const TimelineClip& clip = track->clips[static_cast<size_t>(i)];
      // A clip without an asset still takes a slot, with a null playable, so an index means the
      // same clip in `clips`, `inputs` and GetClipPlayable.
      g.clips.push_back(clip.asset ? clip.asset->CreatePlayable(*this) : nullptr);
      g.inputs[static_cast<size_t>(i)].behaviour = g.clips.back().get();
      g.inputs[static_cast<size_t>(i)].clip = &clip;
      g.inputs[static_cast<size_t>(i)].duration = clip.duration;
    }
    g.mixer = track->CreateTrackMixer(*this, n);
  }
  // A separate loop, so that the whole graph exists before the first OnGraphStart. Clips start
  // before their track's mixer; DestroyGraph stops the mixer first.
  for (auto& g : graph_) {
    for (auto& c : g.clips)
      if (c) c->OnGraphStart();
    if (g.mixer) g.mixer->OnGraphStart();
  }
}

void PlayableDirector::DestroyGraph() {
  if (!graphBuilt_) return;
  // Cleared before any OnGraphStop runs, so a nested DestroyGraph returns at once; the new
  // generation tells a running EvaluateAt that its graph is gone.
  graphBuilt_ = false;
  ++generation_;
  // Moved out first: a behaviour's OnGraphStop may reach back into the director.
  std::vector<TrackGraph> old = std::move(graph_);
  graph_.clear();
  for (auto& g : old) {
    if (g.mixer) g.mixer->OnGraphStop();
    for (auto& c : g.clips)
      if (c) c->OnGraphStop();
  }
  // A mixer that stops the director from its ProcessFrame is still running: its graph
  // goes when the evaluation ends.
  if (evaluating_ > 0) retired_.push_back(std::move(old));
}

void PlayableDirector::EvaluateAt(double t) {
  // A mixer may stop, replay or rebuild the director from its ProcessFrame (a custom
  // event reaching a script): the evaluation ends with the graph it started on.
  const unsigned long long generation = generation_;
  ++evaluating_;
  // Runs on the early return too, and frees retired graphs only when the outermost evaluation
  // ends. If a mixer calls Evaluate, the count goes from 1 to 2 and back to 1, so the outer
  // mixer's graph survives.
  struct Done {
    PlayableDirector* d;
    ~Done() {
      if (--d->evaluating_ == 0) d->retired_.clear();
    }
  } done{this};
  for (size_t gi = 0; gi < graph_.size(); ++gi) {
    TrackGraph& g = graph_[gi];
    if (g.track->muted || !g.mixer) continue;
    for (PlayableInput& in : g.inputs) {
      in.weight = in.clip->EvaluateWeight(t);
      in.localTime = in.clip->ToLocalTime(t);
    }
    TrackFrame frame;
    frame.director = this;
    frame.track = g.track;
    frame.binding = g.binding.Get();
    frame.inputs = g.inputs;
    frame.time = t;
    PlayableBehaviour* mixer = g.mixer.get();
    mixer->ProcessFrame(frame);
    // Must come before the loop uses `graph_` or `g` again, as either may have changed during the
    // call.
    if (generation_ != generation) return;
  }
}

// A null value overwrites the entry instead of removing it, which is how ClearGenericBinding
// works. Graph entries hold their own binding from build time, so they are updated as well and the
// next frame sees the change.
void PlayableDirector::SetGenericBinding(const TrackAsset* key, Object* value) {
  if (!key) return;
  bool found = false;
  for (auto& b : bindings_)
    if (b.key == key) {
      b.value = Ref<Object>(value);
      found = true;
    }
  if (!found) bindings_.push_back({key, Ref<Object>(value)});
  for (auto& g : graph_)
    if (g.track == key) g.binding = Ref<Object>(value);
}

Object* PlayableDirector::GetGenericBinding(const TrackAsset* key) const {
  for (const auto& b : bindings_)
    if (b.key == key) return b.value.Get();
  return nullptr;
}

void PlayableDirector::ClearGenericBinding(const TrackAsset* key) { SetGenericBinding(key, nullptr); }

// A known id is overwritten in place, so setting it twice does not add a second entry.
void PlayableDirector::SetReferenceValue(const std::string& id, Object* value) {
  for (auto& r : references_)
    if (r.id == id) {
      r.value = Ref<Object>(value);
      return;
    }
  references_.push_back({id, Ref<Object>(value)});
}

Object* PlayableDirector::GetReferenceValue(const std::string& id) const {
  for (const auto& r : references_)
    if (r.id == id) return r.value.Get();
  return nullptr;
}

// Null for a track outside the current graph, an index out of range or a clip without an asset. Do
// not keep the pointer across Stop, RebuildGraph or a change of asset, which drop the graph.
PlayableBehaviour* PlayableDirector::GetClipPlayable(const TrackAsset* track, int index) const {
  for (const auto& g : graph_)
    if (g.track == track && index >= 0 && index < static_cast<int>(g.clips.size()))
      return g.clips[static_cast<size_t>(index)].get();
  return nullptr;
}

// The pointer follows the same lifetime as a clip playable's, and is null when the track made no
// mixer.
PlayableBehaviour* PlayableDirector::GetMixer(const TrackAsset* track) const {
  for (const auto& g : graph_)
    if (g.track == track) return g.mixer.get();
  return nullptr;
}

}  // namespace Engine
