#pragma once
// The game's side of a cut-scene: the component beside a cut-scene director. The
// scripts drive it: RefreshAllResources asks them for the actors the tracks animate
// (one request per TrackInfo), binds each actor to its tracks once it has arrived, picks
// the animation clips that match each actor's profession and raises the resources-ready
// event; Play, Pause, Resume and Stop drive the director, and a watch task stops the
// cut-scene (raising the finish event) as soon as less than 0.1 s of it is left. The
// custom tracks (TimelineTracks.h) raise their events through actionCustom and hand it
// the screen fade colour, which it draws in the GUI pass. Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Action.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Delegate.h"
#include "engine/core/DelegateEvent.h"
#include "engine/core/GameObject.h"
#include "engine/gui/Gui.h"
#include "engine/timeline/PlayableDirector.h"

namespace Game {

// The callbacks of cut-scene events: a custom event's key, and the end, pause and
// resource-check notices.
using TimelineSettingHandler = Engine::Delegate<"Game.TimelineSettingHandler", void(std::string param)>;
using TimelineHandler = Engine::Delegate<"Game.TimelineHandler", void()>;

class TimelineHandle final : public Engine::MonoBehaviour, public Engine::IGuiDrawer {
 public:
  // The wait handed to the scripts with each resource request: they set the actor's
  // transform (Resources) and its 1-based profession (Prof); done once Resources is set.
  class WaitForFuncResource final : public Engine::Object {
   public:
    WaitForFuncResource() : Object("WaitForFuncResource") {}
    Engine::Ref<Engine::Transform> Resources;
    int Prof = 0;
    bool IsDone() const { return static_cast<bool>(Resources); }

   private:
    void DestroyNow() override {}
  };

  struct ResourceData {
    std::vector<std::string> trackNames;  // the tracks the actor is bound to
    std::string resourceKey;              // passed to the scripts
    Engine::Ref<Engine::GameObject> target;
  };
  struct TrackInfo {
    ResourceData data;
    Engine::Ref<Engine::Transform> resource;  // the actor, once supplied
    int prof = 0;                             // its profession, once supplied
    std::shared_ptr<WaitForFuncResource> wait;
    int Prof() const { return prof; }
  };
  struct ClipData {
    std::string clipName;                         // the timeline clip's display name
    std::vector<Engine::AnimationClipPtr> clips;  // one per profession, profession 1 first
  };
  struct ClipInfo {
    std::string trackName;
    std::vector<ClipData> datas;
  };

  using ResourceRequest = std::function<void(std::string, WaitForFuncResource*, Engine::GameObject*)>;

  TimelineHandle() = default;
  TimelineHandle(const TimelineHandle& other);
  ~TimelineHandle() override;

  // Names the type "Game.TimelineHandle" for templates, with the fields "director",
  // "trackInfo" ([{"data": {"trackNames": [...], "resourceKey": k, "target": path}}]) and
  // "clipInfo" ([{"trackName": t, "datas": [{"clipName": c, "clips": [{"name", "length"}]}]}]).
  static void RegisterComponentType();

  Engine::Ref<Engine::PlayableDirector> director;
  std::map<std::string, Engine::PlayableBinding> bindingDict;
  Engine::Event<TimelineHandler> actionCheckResourceEnd;
  Engine::Event<TimelineHandler> actionFinish;
  Engine::Event<TimelineHandler> actionPause;
  Engine::Event<TimelineSettingHandler> actionCustom;
  std::vector<TrackInfo> trackInfo;
  std::vector<ClipInfo> clipInfo;
  Engine::Color mFadeColor;
  bool mDraw = false;

  void RefreshAllResources(ResourceRequest func);
  void Play();
  void Stop();
  void Pause();
  void Resume();
  void SetFadeTextureInfo(Engine::Color col, bool draw = true);
  // Sets each bound animation clip to the entry of its actor's profession (entry 0
  // when `real` is false).
  void CheckStoryAnim(bool real);

  bool IsWatching() const { return watch_.IsRunning(); }
  bool IsLoadingResources() const { return resources_.IsRunning(); }

  void OnEnable() override;
  // A copied template follows, shows or binds the copy's own objects.
  void RemapReferences(const Engine::RefRemap& remap) override;
  void OnDisable() override;
  void OnGUI() override;

 private:
  Engine::Routine LoadResources(ResourceRequest func);
  Engine::Routine Watch();
  void StartWatch();
  void BindTracks();

  Engine::Coroutine watch_;
  Engine::Coroutine resources_;
};

}  // namespace Game
