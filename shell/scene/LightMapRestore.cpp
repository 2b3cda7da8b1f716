/*
 * Loads a level's light-map textures, appends them to the engine's global light-map list and
 * points the level's renderers at the slots they got. The first OnEnable queues one AsyncQueue job
 * per map, and a scheduler routine waits for the last one before it calls Attach and ReIndex.
 * Detach takes the maps out again and closes the gaps, so it walks the Live list and has each
 * other attached restore run Relocate and then ReIndex. Slot numbers therefore hold only until the
 * next Detach of any restore.
 */
#include "shell/scene/LightMapRestore.h"

#include <algorithm>
#include <memory>

#include "engine/core/ComponentFields.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Lightmaps.h"
#include "framework/schedule/OrlithScheduler.h"
#include "shell/scene/SceneLoaders.h"

namespace Engine {

template <>
struct FieldCodec<Game::LightMapRestore::LightmapEntry> {
  static void Read(const nlohmann::json& j, Game::LightMapRestore::LightmapEntry& out, const FieldContext&) {
    if (j.is_object() && j.contains("asset") && j["asset"].is_string())
      out.asset.SetAssetKey(j["asset"].get<std::string>());
  }
  // Only the asset key is saved; the texture and its slot exist at run time and are found anew by
  // loading and attaching.
  static nlohmann::json Write(const Game::LightMapRestore::LightmapEntry& e) {
    return {{"asset", e.asset.AssetKey()}};
  }
};

template <>
struct FieldCodec<Game::LightMapRestore::RendererEntry> {
  static void Read(const nlohmann::json& j, Game::LightMapRestore::RendererEntry& out,
                   const FieldContext& ctx) {
    // A missing key leaves the entry's default, so an entry without "index" keeps -1 and ReIndex
    // passes over it.
    if (!j.is_object()) return;
    if (auto v = j.find("renderer"); v != j.end()) FieldCodec<Ref<Renderer>>::Read(*v, out.renderer, ctx);
    if (auto v = j.find("scaleOffset"); v != j.end()) FieldCodec<glm::vec4>::Read(*v, out.scaleOffset, ctx);
    if (auto v = j.find("index"); v != j.end()) FieldCodec<int>::Read(*v, out.index, ctx);
  }
  static nlohmann::json Write(const Game::LightMapRestore::RendererEntry& e) {
    return {{"renderer", FieldCodec<Ref<Renderer>>::Write(e.renderer)},
            {"scaleOffset", FieldCodec<glm::vec4>::Write(e.scaleOffset)},
            {"index", e.index}};
  }
};

}  // namespace Engine

namespace Game {
namespace {

// Every live restore, so that a detach can re-index the others.
std::vector<Engine::Ref<LightMapRestore>>& Live() {
  static auto* live = [] {
    auto* l = new std::vector<Engine::Ref<LightMapRestore>>();  // lives for the process
    Engine::World::AddResetHook([l] { l->clear(); });
    return l;
  }();
  return *live;
}

// Reports the queue job finished exactly once: when the texture arrives, or when the
// lazy field that holds the callback goes away without answering.
struct QueueJobDone {
  // The job and its texture callback share one guard through a shared_ptr. If the callback is
  // dropped unanswered, the last copy's destructor completes the job, and the flag keeps a normal
  // answer from being counted again.
  bool done = false;
  void Complete() {
    if (done) return;
    done = true;
    AsyncQueue::AsyncComplete();
  }
  ~QueueJobDone() { Complete(); }
};

}  // namespace

void LightMapRestore::RegisterComponentType() {
  Engine::ComponentRegistry::Register<LightMapRestore>("Game.LightMapRestore")
      .Field("lightmaps", &LightMapRestore::lightmaps)
      .Field("renderers", &LightMapRestore::renderers);
}

void LightMapRestore::Awake() { Live().emplace_back(this); }

// The scale and offset do not depend on the slot, so they are set once here without waiting for
// the textures; the index follows in ReIndex.
void LightMapRestore::Start() {
  for (auto& r : renderers)
    if (Engine::Renderer* renderer = r.renderer.Get()) renderer->SetLightmapScaleOffset(r.scaleOffset);
}

// Being enabled while Loading needs no action: the waiting routine attaches at the end if the
// component is enabled by then.
void LightMapRestore::OnEnable() {
  if (state == State::Loaded) {
    Attach();
    ReIndex();
  } else if (state == State::Unloaded) {
    StartLoading();
  }
}

void LightMapRestore::OnDisable() { Detach(); }

// Detach does nothing if OnDisable has already detached. The erase also drops references whose
// component is gone.
void LightMapRestore::OnDestroy() {
  Detach();
  auto& live = Live();
  live.erase(
      std::remove_if(live.begin(), live.end(), [this](const auto& r) { return !r || r.Get() == this; }),
      live.end());
}

void LightMapRestore::StartLoading() {
  state = State::Loading;
  loadedCount_ = 0;
  QueueLoads();
}

// Jobs and callbacks hold a Ref and an index, not pointers into lightmaps, and check both again
// when they run, since the component may be gone by then. With no light maps the routine has
// nothing to wait for and goes straight to Loaded.
void LightMapRestore::QueueLoads() {
  Engine::Ref<LightMapRestore> self(this);
  for (std::size_t i = 0; i < lightmaps.size(); ++i) {
    AsyncQueue::ExeAsync([self, i] {
      auto guard = std::make_shared<QueueJobDone>();
      LightMapRestore* me = self.Get();
      // Completing here lets the queue go on to the next job although this one has nothing to
      // load.
      if (!me || i >= me->lightmaps.size()) {
        guard->Complete();
        return;
      }
      me->lightmaps[i].asset.GetAsset([self, i, guard](Engine::Texture2D* texture) {
        if (LightMapRestore* m = self.Get(); m && i < m->lightmaps.size()) {
          m->lightmaps[i].texture = texture;
          ++m->loadedCount_;
        }
        guard->Complete();
      });
    });
  }
  // On the kit's scheduler: hiding the level deactivates this object, which would end a
  // routine of its own.
  Orlith::Scheduler::RunCoroutine([](Engine::Ref<LightMapRestore> self) -> Engine::Routine {
    while (self && self->loadedCount_ < self->lightmaps.size()) co_await Engine::NextFrame{};
    // The wait also ends when the component is gone, so the reference has to be resolved again.
    LightMapRestore* me = self.Get();
    if (!me) co_return;
    me->state = State::Loaded;
    // A level hidden during the load stays Loaded but unattached; its next OnEnable attaches it.
    if (me->IsActiveAndEnabled()) {
      me->Attach();
      me->ReIndex();
    }
  }(self));
}

// Appends after whatever is in the global list: with 3 maps there already, our two entries get
// slots 3 and 4. The hasSetToLmData check keeps a second call from adding them twice.
void LightMapRestore::Attach() {
  if (state != State::Loaded || hasSetToLmData) return;
  std::vector<Engine::LightmapData> list = Engine::LightmapSettings::Lightmaps();
  for (auto& e : lightmaps) {
    Engine::LightmapData d;
    d.lightmapColor = e.texture;
    e.lightmapDataIndex = static_cast<int>(list.size());
    list.push_back(std::move(d));
  }
  Engine::LightmapSettings::SetLightmaps(std::move(list));
  Engine::LightmapSettings::SetMode(Engine::LightmapsMode::NonDirectional);
  hasSetToLmData = true;
}

// Translates an entry's index into lightmaps to the global slot: index 1 with our maps in slots 3
// and 4 gives the renderer 4. An index outside lightmaps leaves its renderer as it is.
void LightMapRestore::ReIndex() {
  if (!hasSetToLmData) return;
  for (auto& r : renderers) {
    if (r.index < 0 || r.index >= static_cast<int>(lightmaps.size())) continue;
    if (Engine::Renderer* renderer = r.renderer.Get())
      renderer->SetLightmapIndex(lightmaps[r.index].lightmapDataIndex);
  }
}

// From a list A, B, C, D with B ours, the list becomes A, C, D, and the restore owning C must move
// its renderers from slot 2 to 1. Our own renderers are left alone; the next ReIndex sets them.
void LightMapRestore::Detach() {
  if (!hasSetToLmData) return;
  std::vector<Engine::LightmapData> list = Engine::LightmapSettings::Lightmaps();
  std::vector<bool> removed(list.size(), false);
  for (auto& e : lightmaps) {
    if (e.lightmapDataIndex < 0) continue;
    // Our own slot when it still holds our map, else the first record of that map.
    int slot = e.lightmapDataIndex;
    // Skipping slots already marked lets two entries with the same texture give up two separate
    // records.
    auto holdsOurs = [&](int s) {
      return s >= 0 && s < static_cast<int>(list.size()) && !removed[s] && list[s].lightmapColor == e.texture;
    };
    if (!holdsOurs(slot)) {
      slot = -1;
      for (int s = 0; s < static_cast<int>(list.size()) && slot < 0; ++s)
        if (holdsOurs(s)) slot = s;
    }
    // Slots are only marked here and removed after the loop, so the numbers of the remaining
    // entries stay valid during the search.
    if (slot >= 0) removed[slot] = true;
    e.lightmapDataIndex = -1;
  }
  std::vector<Engine::LightmapData> kept;
  for (std::size_t s = 0; s < list.size(); ++s)
    if (!removed[s]) kept.push_back(std::move(list[s]));
  Engine::LightmapSettings::SetLightmaps(std::move(kept));
  hasSetToLmData = false;
  for (auto& other : Live()) {
    LightMapRestore* r = other.Get();
    // A restore that is not attached has no slots to correct; it gets fresh ones when it attaches.
    if (!r || r == this || !r->hasSetToLmData) continue;
    r->Relocate();
    r->ReIndex();
  }
}

// Searches by texture because the old numbers no longer fit. The taken marks give entries that
// share a texture different slots; an entry not found stays at -1, which Detach skips.
void LightMapRestore::Relocate() {
  const std::vector<Engine::LightmapData> list = Engine::LightmapSettings::Lightmaps();
  std::vector<bool> taken(list.size(), false);
  for (auto& e : lightmaps) {
    e.lightmapDataIndex = -1;
    for (std::size_t s = 0; s < list.size(); ++s)
      if (!taken[s] && list[s].lightmapColor == e.texture) {
        taken[s] = true;
        e.lightmapDataIndex = static_cast<int>(s);
        break;
      }
  }
}

void LightMapRestore::RemapReferences(const Engine::RefRemap& remap) {
  for (auto& r : renderers) r.renderer = remap.Remap(r.renderer);
}

}  // namespace Game
