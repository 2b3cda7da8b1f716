/*
 * Loads the actors of a cut-scene, binds them to its tracks and runs the director. One coroutine
 * requests the actors, waits for them, binds the tracks, swaps the animation clips and then raises
 * the resources-ready event; a second one follows playback and stops it near the end. bindingDict
 * links the first two steps: BindTracks fills it from the director's asset and CheckStoryAnim
 * looks tracks up in it, so binding has to come first. The template codecs at the top read and
 * write the lists that both steps work from.
 */
#include "battle/timeline/TimelineHandle.h"

#include <unordered_map>

#include "engine/core/ComponentFields.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace Engine {

// Template forms of the scene-set actor and clip lists (see RegisterComponentType).
template <>
struct FieldCodec<Game::TimelineHandle::TrackInfo> {
  static void Read(const nlohmann::json& j, Game::TimelineHandle::TrackInfo& out, const FieldContext& ctx) {
    if (!j.is_object()) return;
    // The members may sit under "data" or directly in the entry; both forms are read.
    const nlohmann::json& d = j.contains("data") ? j.at("data") : j;
    FieldCodec<std::vector<std::string>>::Read(d.value("trackNames", nlohmann::json::array()),
                                               out.data.trackNames, ctx);
    FieldCodec<std::string>::Read(d.value("resourceKey", nlohmann::json("")), out.data.resourceKey, ctx);
    if (auto t = d.find("target"); t != d.end()) FieldCodec<Ref<GameObject>>::Read(*t, out.data.target, ctx);
  }
  static nlohmann::json Write(const Game::TimelineHandle::TrackInfo& v) {
    return {{"data", {{"trackNames", v.data.trackNames}, {"resourceKey", v.data.resourceKey}}}};
  }
};

template <>
struct FieldCodec<Game::TimelineHandle::ClipInfo> {
  static void Read(const nlohmann::json& j, Game::TimelineHandle::ClipInfo& out, const FieldContext&) {
    if (!j.is_object()) return;
    out.trackName = j.value("trackName", std::string());
    out.datas.clear();
    for (const auto& dj : j.value("datas", nlohmann::json::array())) {
      Game::TimelineHandle::ClipData d;
      d.clipName = dj.value("clipName", std::string());
      // An entry that is not an object becomes a null clip instead of being dropped, because the
      // position in the list is the profession: dropping the first of three would hand profession
      // 2 the clip of profession 3.
      for (const auto& cj : dj.value("clips", nlohmann::json::array()))
        d.clips.push_back(cj.is_object() ? std::make_shared<AnimationClip>(cj.value("name", std::string()),
                                                                           cj.value("length", 1.0f))
                                         : nullptr);
      out.datas.push_back(std::move(d));
    }
  }
  static nlohmann::json Write(const Game::TimelineHandle::ClipInfo& v) {
    nlohmann::json datas = nlohmann::json::array();
    for (const auto& d : v.datas) {
      nlohmann::json clips = nlohmann::json::array();
      for (const auto& c : d.clips) clips.push_back(c ? nlohmann::json(c->Name()) : nlohmann::json());
      datas.push_back({{"clipName", d.clipName}, {"clips", clips}});
    }
    return {{"trackName", v.trackName}, {"datas", datas}};
  }
};

}  // namespace Engine

namespace Game {

using Engine::Debug;
using Engine::PlayableDirector;
using Engine::PlayState;

// Events, bindings and running coroutines are not copied; the copy starts with none of its own.
TimelineHandle::TimelineHandle(const TimelineHandle& other)
    : MonoBehaviour(other),
      director(other.director),
      trackInfo(other.trackInfo),
      clipInfo(other.clipInfo),
      mFadeColor(other.mFadeColor),
      mDraw(other.mDraw) {
  // The list copy shares each wait with the original, so the copy lets go of it; an answer meant
  // for the original must not count as its own.
  for (auto& t : trackInfo) t.wait.reset();
}

// The GUI pass was given this object's address, so it has to be taken out before the object goes.
TimelineHandle::~TimelineHandle() { Engine::GuiPass::Remove(this); }

void TimelineHandle::RegisterComponentType() {
  Engine::ComponentRegistry::Register<TimelineHandle>("Game.TimelineHandle")
      .Field("director", &TimelineHandle::director)
      .Field("trackInfo", &TimelineHandle::trackInfo)
      .Field("clipInfo", &TimelineHandle::clipInfo);
}

void TimelineHandle::OnEnable() { Engine::GuiPass::Add(this); }
void TimelineHandle::OnDisable() { Engine::GuiPass::Remove(this); }

void TimelineHandle::RefreshAllResources(ResourceRequest func) {
  // A second refresh replaces the first: its waits are dropped with it.
  Engine::StopCoroutine(resources_);
  resources_ = Engine::StartCoroutine(this, LoadResources(std::move(func)));
}

// Sends every request before waiting for any, so the actors can load side by side. The waits are
// then taken in list order, and the total time is that of the slowest actor, not the sum.
Engine::Routine TimelineHandle::LoadResources(ResourceRequest func) {
  for (auto& info : trackInfo) {
    info.wait = std::make_shared<WaitForFuncResource>();
    if (func) func(info.data.resourceKey, info.wait.get(), info.data.target.Get());
  }
  for (size_t i = 0; i < trackInfo.size(); ++i) {
    // Looked up again after each frame: the scripts may change the list meanwhile.
    while (i < trackInfo.size() && trackInfo[i].wait && !trackInfo[i].wait->IsDone())
      co_await Engine::NextFrame{};
    if (i >= trackInfo.size()) break;
    TrackInfo& info = trackInfo[i];
    // An entry the scripts added in the meantime has no wait and keeps the actor it came with.
    if (info.wait) {
      info.resource = info.wait->Resources;
      info.prof = info.wait->Prof;
    }
  }
  // The order matters: CheckStoryAnim reads the bindings made here, and listeners of the event
  // find actors and clips in place.
  BindTracks();
  CheckStoryAnim(true);
  actionCheckResourceEnd.Invoke();
}

// Rebuilds the name table from the director's asset, then binds each actor's object to the tracks
// it lists. The table is emptied first, so without a director or asset CheckStoryAnim finds no
// track to change. Where two outputs share a name, the first one is kept.
void TimelineHandle::BindTracks() {
  bindingDict.clear();
  PlayableDirector* d = director.Get();
  if (!d || !d->playableAsset()) return;
  for (const auto& output : d->playableAsset()->outputs()) bindingDict.emplace(output.streamName, output);
  for (const auto& info : trackInfo) {
    Engine::Transform* actor = info.resource.Get();
    for (const auto& name : info.data.trackNames) {
      auto it = bindingDict.find(name);
      if (it == bindingDict.end()) continue;
      // An entry without an actor clears the binding of its tracks.
      d->SetGenericBinding(it->second.sourceObject, actor ? actor->gameObject() : nullptr);
    }
  }
}

// Matches timeline clips to clipInfo by track name and display name, then takes the variant of the
// profession found in trackInfo. A track that no entry lists counts as profession 1.
void TimelineHandle::CheckStoryAnim(bool real) {
  if (clipInfo.empty()) return;
  std::unordered_map<std::string,
                     std::unordered_map<std::string, const std::vector<Engine::AnimationClipPtr>*>>
      byTrack;
  // Several ClipInfo entries for one track are merged, and the first entry for a clip name wins.
  // The map points into clipInfo, which must not change while it is in use.
  for (const auto& ci : clipInfo)
    for (const auto& cd : ci.datas) byTrack[ci.trackName].emplace(cd.clipName, &cd.clips);
  for (const auto& ci : clipInfo) {
    auto bound = bindingDict.find(ci.trackName);
    if (bound == bindingDict.end() || !bound->second.sourceObject) continue;
    int prof = 1;
    for (const auto& info : trackInfo) {
      bool lists = false;
      for (const auto& n : info.data.trackNames) lists = lists || n == ci.trackName;
      if (lists) {
        prof = info.prof;
        break;
      }
    }
    const auto& clipsByName = byTrack[ci.trackName];
    for (auto& clip : bound->second.sourceObject->GetClips()) {
      if (!clip.animationClip()) continue;
      auto entry = clipsByName.find(clip.displayName);
      if (entry == clipsByName.end()) {
        Debug::LogError("TimelineHandle: no profession clips for clip '" + clip.displayName + "' of track '" +
                        ci.trackName + "'");
        continue;
      }
      const std::vector<Engine::AnimationClipPtr>& variants = *entry->second;
      // Professions count from 1 and the list from 0: profession 3 takes entry 2, and profession 0
      // gives -1, which the check below turns away.
      const int index = real ? prof - 1 : 0;
      // A profession outside the list (0, or past a short list) keeps the authored clip.
      if (index < 0 || index >= static_cast<int>(variants.size()) || !variants[static_cast<size_t>(index)]) {
        Debug::LogError("TimelineHandle: clip '" + clip.displayName + "' of track '" + ci.trackName +
                        "' has no entry for profession " + std::to_string(real ? prof : 1) + " (" +
                        std::to_string(variants.size()) + " listed)");
        continue;
      }
      clip.SetAnimationClip(variants[static_cast<size_t>(index)]);
    }
  }
}

void TimelineHandle::Play() {
  PlayableDirector* d = director.Get();
  if (!d) return;
  d->Play();
  StartWatch();
}

void TimelineHandle::Resume() {
  PlayableDirector* d = director.Get();
  if (!d) return;
  d->Resume();
  StartWatch();
}

void TimelineHandle::StartWatch() {
  // One watch at a time: a second Play or Resume replaces the running one.
  Engine::StopCoroutine(watch_);
  watch_ = Engine::StartCoroutine(this, Watch());
}

// Ends by itself when the director is gone or no longer playing, pauses included, which is why
// Resume starts a new watch. The director is looked up again each frame because it may be
// destroyed in between. A cut-scene of 5 s is stopped once its time passes 4.9 s.
Engine::Routine TimelineHandle::Watch() {
  while (true) {
    PlayableDirector* d = director.Get();
    if (!d || d->state() != PlayState::Playing) co_return;
    if (d->duration() - d->time() < 0.1) {
      Stop();
      co_return;
    }
    co_await Engine::NextFrame{};
  }
}

// Called by the scripts and by Watch at the end of the cut-scene.
void TimelineHandle::Stop() {
  PlayableDirector* d = director.Get();
  if (!d) return;
  d->Stop();
  // The watch is dropped before the event is raised; the other way round, a listener that calls
  // Play would have its new watch stopped here.
  Engine::StopCoroutine(watch_);
  watch_ = Engine::Coroutine();
  actionFinish.Invoke();
}

void TimelineHandle::Pause() {
  PlayableDirector* d = director.Get();
  if (!d) return;
  d->Pause();
  actionPause.Invoke();
}

void TimelineHandle::SetFadeTextureInfo(Engine::Color col, bool draw) {
  mFadeColor = col;
  mDraw = draw;
}

void TimelineHandle::OnGUI() {
  if (!mDraw) return;
  // A white texture over the whole screen takes on exactly the fade colour when tinted.
  Engine::GUI::DrawTexture(Engine::Rect(0, 0, static_cast<float>(Engine::Screen::Width()),
                                        static_cast<float>(Engine::Screen::Height())),
                           Engine::WhiteTexture(), Engine::ScaleMode::StretchToFill, true, 0.0f, mFadeColor);
}

void TimelineHandle::RemapReferences(const Engine::RefRemap& remap) {
  director = remap.Remap(director);
  for (auto& t : trackInfo) {
    t.data.target = remap.Remap(t.data.target);
    t.resource = remap.Remap(t.resource);
  }
}

}  // namespace Game
