#pragma once
// The cut-scene director: plays a timeline asset on its scene object. Play builds the
// playback graph (every clip's playback instance and every track's mixer) and starts
// the clock; each frame, in Update, the director advances its time by the frame's
// scaled time and evaluates: each track that is not muted hands its clips' weights and
// local times, with the object bound to its output, to its mixer. At the end of the
// timeline the wrap mode decides: Hold stays on the last frame, Loop starts again,
// None evaluates the last frame and stops. Pause keeps the graph and the time; Resume
// goes on from there; Stop drops the graph (a later Play makes new playback instances)
// and winds the time back to 0. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/timeline/TimelineAsset.h"

namespace Engine {

enum class PlayState { Stopped, Playing, Paused };
enum class DirectorWrapMode { Hold, Loop, None };

class PlayableDirector final : public MonoBehaviour {
 public:
  PlayableDirector() = default;
  PlayableDirector(const PlayableDirector& other);
  ~PlayableDirector() override;

  // Names the type "PlayableDirector" for templates, with the fields "playableAsset"
  // (a timeline text of the bundle, {"asset": name}), "playOnAwake" and "extrapolationMode".
  static void RegisterComponentType();

  const std::shared_ptr<TimelineAsset>& playableAsset() const { return asset_; }
  // A new asset stops what is playing.
  void SetPlayableAsset(std::shared_ptr<TimelineAsset> asset);
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  DirectorWrapMode extrapolationMode() const { return extrapolationMode_; }
  void SetExtrapolationMode(DirectorWrapMode mode) { extrapolationMode_ = mode; }

  PlayState state() const { return state_; }
  double time() const { return time_; }
  void SetTime(double t) { time_ = t < 0 ? 0 : t; }
  double duration() const { return asset_ ? asset_->duration() : 0.0; }
  bool playableGraphValid() const { return graphBuilt_; }
  // Changes whenever the graph is built or dropped: a mixer that calls out (to a script)
  // sees by it whether the graph it runs on is still the director's.
  unsigned long long graphGeneration() const { return generation_; }

  void Play();
  void Play(std::shared_ptr<TimelineAsset> asset);
  void Stop();
  void Pause();
  void Resume();
  // Evaluates at the current time now, building the graph when there is none.
  void Evaluate();
  // Drops the graph and builds a new one (new playback instances), keeping state and time.
  void RebuildGraph();

  // The object bound to a track's output (a scene object or a component), by the track.
  void SetGenericBinding(const TrackAsset* key, Object* value);
  Object* GetGenericBinding(const TrackAsset* key) const;
  void ClearGenericBinding(const TrackAsset* key);

  // Scene values clips refer to by name (exposed references).
  void SetReferenceValue(const std::string& id, Object* value);
  Object* GetReferenceValue(const std::string& id) const;

  // The playback instance of clip `index` of `track` in the current graph, and the
  // track's mixer; null when there is none.
  PlayableBehaviour* GetClipPlayable(const TrackAsset* track, int index) const;
  PlayableBehaviour* GetMixer(const TrackAsset* track) const;

  Action<PlayableDirector*> played;
  Action<PlayableDirector*> paused;
  Action<PlayableDirector*> stopped;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct TrackGraph {
    const TrackAsset* track = nullptr;
    std::unique_ptr<PlayableBehaviour> mixer;
    std::vector<std::unique_ptr<PlayableBehaviour>> clips;
    std::vector<PlayableInput> inputs;
    Ref<Object> binding;
  };
  struct Binding {
    const TrackAsset* key = nullptr;
    Ref<Object> value;
  };
  struct Reference {
    std::string id;
    Ref<Object> value;
  };

  void BuildGraph();
  void DestroyGraph();
  void EvaluateAt(double t);

  bool playOnAwake_ = false;
  DirectorWrapMode extrapolationMode_ = DirectorWrapMode::None;
  std::shared_ptr<TimelineAsset> asset_;
  PlayState state_ = PlayState::Stopped;
  double time_ = 0;
  bool graphBuilt_ = false;
  std::vector<TrackGraph> graph_;
  std::vector<Binding> bindings_;
  std::vector<Reference> references_;
  unsigned long long generation_ = 0;  // counts graph builds and drops
  int evaluating_ = 0;
  std::vector<std::vector<TrackGraph>> retired_;  // dropped during an evaluation
};

}  // namespace Engine
