/*
 * Renders cameras without producing pixels: it runs the render hooks in order and logs what would
 * be drawn. A frame goes through the enabled cameras by depth; for one camera the path is cull,
 * object hooks, recording and sorting of draws, UI draws, image effects, then post-render hooks.
 * The logs, the back buffer and the device capabilities share one process-wide state, which
 * World's reset hook empties. Hooks may destroy objects in the middle of a render, so loops work
 * on copied entries and check that each still lives before using it.
 */
#include "engine/render/Graphics.h"

#include <algorithm>
#include <set>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/RenderLists.h"
#include "engine/render/Renderer.h"

namespace Engine {
namespace {

// Formats are kept as a set of exceptions, so a format nobody has mentioned counts as supported.
struct Capabilities {
  std::set<RenderTextureFormat> unsupported;
  bool imageEffects = true;
  bool compute = false;
  int shaderLevel = 35;
  SystemInfo::Device device;
};

struct RenderState {
  std::vector<BlitRecord> blits;
  std::vector<Ref<Camera>> cameras;
  std::vector<CameraRenderRecord> renders;
  std::shared_ptr<RenderTexture> screen;
  Capabilities caps;
  Graphics::UIDrawSource uiSource;  // kept across Reset: the UI toolkit installs it once
};

RenderState& State() {
  static RenderState* s = [] {
    auto* p = new RenderState();  // lives for the process; Reset empties it
    World::AddResetHook([p] {
      // The UI source is moved out first because the assignment below replaces the whole state,
      // and it is installed only once.
      Graphics::UIDrawSource ui = std::move(p->uiSource);
      *p = RenderState{};
      p->uiSource = std::move(ui);
      World::SetRenderPass(nullptr);
    });
    return p;
  }();
  return *s;
}

using Entry = ComponentIndex::Entry;

// Whether a copied entry's component still lives: nothing listed has gone since the
// copy was taken at `gone`, or it is still in its list.
bool StillThere(const ComponentIndex& list, const Entry& e, std::uint64_t gone) {
  // The cheap count comparison comes first, so the list is searched only after some component has
  // gone.
  return ComponentIndex::GoneCount() == gone || list.Holds(e);
}

// The entries of the enabled components of `go` that implement T, in the object's order.
template <class T>
void EnabledHooks(const GameObject* go, ScratchList<Entry>& out) {
  const ComponentList<T>& list = ComponentList<T>::Get();
  // The range is half-open; an object without a T gives first == last and adds nothing.
  const auto [first, last] = list.RangeOf(go->GetInstanceID());
  for (std::size_t i = first; i < last; ++i)
    if (list[i].component->IsActiveAndEnabled()) out.push_back(list[i]);
}

// Calls `call(hook)` on each enabled T of `go` as they were when the call began, but
// not on one destroyed meanwhile.
template <class T, class F>
void CallHooks(const GameObject* go, F&& call) {
  ScratchList<Entry> hooks;
  EnabledHooks<T>(go, hooks);
  // Taken after the copy and before the first hook runs, so a removal by one hook is noticed
  // before the next is called. Only survival is checked again: a hook disabled by an earlier one
  // still gets its call.
  const std::uint64_t gone = ComponentIndex::GoneCount();
  for (std::size_t i = 0; i < hooks.size(); ++i) {
    const Entry e = hooks[i];
    if (!StillThere(ComponentList<T>::Get(), e, gone)) continue;
    T* hook = static_cast<T*>(e.item);
    CallGuarded([&] { call(hook); });
  }
}

// Passes the camera image through the effects, each reading what the one before it wrote. With two
// effects A and B, A reads CameraImage and writes a temporary, then B reads that temporary and
// writes the final target. Without effects the final target is simply marked written.
void RunImageEffects(Camera* cam) {
  RenderTexture* finalTarget = cam->targetTexture() ? cam->targetTexture() : Graphics::Screen();
  ScratchList<Entry> effects;
  EnabledHooks<ImageEffect>(cam->gameObject(), effects);
  const std::uint64_t gone = ComponentIndex::GoneCount();
  if (effects.empty()) {
    finalTarget->MarkWritten();
    return;
  }
  // A target without a positive size falls back to the camera's own pixel size.
  const int w = finalTarget->width() > 0 ? finalTarget->width() : cam->PixelWidth();
  const int h = finalTarget->height() > 0 ? finalTarget->height() : cam->PixelHeight();
  RenderTexture* source = RenderTexture::GetTemporary(w, h, 24, finalTarget->format());
  source->SetName("CameraImage");
  // Nothing is rasterized, so the flag is set by hand to make this count as the drawn camera
  // image.
  source->MarkWritten();
  for (size_t i = 0; i < effects.size(); ++i) {
    const bool last = i + 1 == effects.size();
    RenderTexture* dest = last ? finalTarget : RenderTexture::GetTemporary(w, h, 24, finalTarget->format());
    if (const Entry e = effects[i]; StillThere(ComponentList<ImageEffect>::Get(), e, gone)) {
      auto* effect = static_cast<ImageEffect*>(e.item);
      CallGuarded([&] { effect->OnRenderImage(source, dest); });
    }
    // The source here is a temporary in every round: the final target becomes `source` only after
    // the last effect, when the loop ends, so it is never released.
    RenderTexture::ReleaseTemporary(source);
    source = dest;
  }
}

}  // namespace

void Graphics::Blit(RenderTexture* source, RenderTexture* destination, Material* material, int pass) {
  RenderState& s = State();
  BlitRecord rec;
  rec.source = Ref<RenderTexture>(source);
  rec.destination = Ref<RenderTexture>(destination);
  // Names are copied as text, so the record stays readable after the textures are gone.
  rec.sourceName = source ? source->Name() : std::string();
  rec.destinationName = destination ? destination->Name() : std::string("Screen");
  // The record keeps a null destination for the screen, but size, format and the written mark come
  // from the back buffer.
  RenderTexture* target = destination ? destination : Screen();
  rec.width = target->width();
  rec.height = target->height();
  rec.format = target->format();
  rec.pass = pass;
  if (material) {
    rec.material = Material::CreateCopy(*material);
    rec.shaderName = material->GetShader() ? material->GetShader()->Name() : std::string();
  }
  target->MarkWritten();
  s.blits.push_back(std::move(rec));
}

namespace {

// Colours and numbers are copied, so later changes to the settings leave earlier records alone.
// The reflection is a reference to the object itself, not a snapshot of it.
EnvironmentRecord CurrentEnvironment() {
  EnvironmentRecord e;
  e.ambientMode = RenderSettings::ambientMode();
  e.ambientIntensity = RenderSettings::ambientIntensity();
  e.ambientLight = RenderSettings::ambientLight();
  e.ambientSkyColor = RenderSettings::ambientSkyColor();
  e.ambientEquatorColor = RenderSettings::ambientEquatorColor();
  e.ambientGroundColor = RenderSettings::ambientGroundColor();
  e.customReflection = Ref<Object>(RenderSettings::customReflection());
  e.fog = RenderSettings::fog();
  e.fogColor = RenderSettings::fogColor();
  return e;
}

// Ids, keywords and queues are parallel lists with one entry per material slot. An empty slot adds
// 0, an empty keyword list and -1, which keeps the indices aligned.
DrawRecord RecordDraw(Renderer* r) {
  DrawRecord d;
  d.renderer = Ref<Renderer>(r);
  d.objectName = r->gameObject()->Name();
  d.sortingLayerID = r->SortingLayerID();
  d.sortingOrder = r->SortingOrder();
  for (const auto& m : r->sharedMaterials()) {
    d.materialIds.push_back(m ? m->GetInstanceID() : 0);
    d.keywords.emplace_back();
    if (m) d.keywords.back().assign(m->Keywords().begin(), m->Keywords().end());
    d.queues.push_back(m ? m->RenderQueue() : -1);
  }
  d.hasPropertyBlock = r->HasPropertyBlock();
  r->GetPropertyBlock(d.propertyBlock);
  return d;
}

constexpr int kGeometryQueue = 2000;
// The limit is inclusive: queue 2500 is still opaque, 2501 is transparent.
constexpr int kLastOpaqueQueue = 2500;

// The first slot alone decides where the whole renderer goes: queues {-1, 3000} give 2000, so it
// sorts as opaque. A renderer with no slots also gets 2000.
int DrawQueue(const DrawRecord& d) {
  const int q = d.queues.empty() ? -1 : d.queues.front();
  return q < 0 ? kGeometryQueue : q;
}

// Opaque before transparent; only the transparent queues sort by layer and order, as
// only there does a later draw show over an earlier one by blending.
void SortForDrawing(std::vector<DrawRecord>& draws) {
  // The sort must be stable, as ties keep the order of the scene walk. For example, queue 3000 on
  // layer 1, 2450, 3100 on layer 0 and 2000 come out as 2000, 2450, 3100, 3000: layer outranks
  // queue among the transparent ones.
  std::stable_sort(draws.begin(), draws.end(), [](const DrawRecord& a, const DrawRecord& b) {
    const int qa = DrawQueue(a), qb = DrawQueue(b);
    const bool ta = qa > kLastOpaqueQueue, tb = qb > kLastOpaqueQueue;
    if (ta != tb) return tb;
    if (ta) {
      if (a.sortingLayerID != b.sortingLayerID) return a.sortingLayerID < b.sortingLayerID;
      if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    }
    return qa < qb;
  });
}

// The entries of the enabled renderers the camera's culling mask takes in, in the
// scene walk's order (so the renderers of one object stand together).
void VisibleRenderers(const Camera* cam, ScratchList<Entry>& out) {
  // The mask has one bit per layer: layer 5 tests bit 32, and a mask of -1 takes in every layer.
  // Position plays no part, so renderers outside the camera's view are listed too.
  const ComponentList<Renderer>& renderers = ComponentList<Renderer>::Get();
  for (std::size_t i = 0; i < renderers.size(); ++i) {
    const Renderer* r = renderers.At(i);
    if (r->IsActiveAndEnabled() && (cam->CullingMask() & (1 << r->gameObject()->Layer())) != 0)
      out.push_back(renderers[i]);
  }
}

// Calls a static camera hook (a copy: the hook may replace itself); false when the
// camera did not survive it.
bool CallCameraHook(const Camera::CameraHook& hook, const Ref<Camera>& alive) {
  if (!hook) return true;
  const Camera::CameraHook call = hook;  // NOLINT(performance-unnecessary-copy-initialization)
  call(alive.Get());
  return static_cast<bool>(alive);
}

// If the camera is destroyed before the draws are recorded, the render stops there and leaves no
// entry in the logs. The camera is made current before the first hook, so hooks can find it
// through Camera::current.
void RenderCamera(Camera* cam) {
  RenderState& s = State();
  Ref<Camera> alive(cam);
  Camera::SetCurrent(cam);
  if (!CallCameraHook(Camera::onPreCull, alive)) return;
  CallHooks<CameraRenderHooks>(cam->gameObject(), [](CameraRenderHooks* h) { h->OnPreCull(); });
  if (!alive) return;
  const ComponentList<Renderer>& renderers = ComponentList<Renderer>::Get();
  ScratchList<Entry> visible;
  VisibleRenderers(cam, visible);
  const std::uint64_t gone = ComponentIndex::GoneCount();
  const GameObject* told = nullptr;
  for (std::size_t i = 0; i < visible.size(); ++i) {
    // A hook may have destroyed a renderer (and its object) since the cull.
    const Entry e = visible[i];
    if (!StillThere(renderers, e, gone)) continue;
    const GameObject* go = e.component->gameObject();
    // An object with several renderers is told once. This relies on its renderers standing next to
    // each other in the list: entries for A, A, B notify A and then B.
    if (go == told) continue;
    told = go;
    CallHooks<RenderObjectHook>(go, [](RenderObjectHook* h) { h->OnWillRenderObject(); });
  }
  if (!alive) return;
  if (!CallCameraHook(Camera::onPreRender, alive)) return;
  CallHooks<CameraRenderHooks>(cam->gameObject(), [](CameraRenderHooks* h) { h->OnPreRender(); });
  if (!alive) return;
  CameraRenderRecord rec;
  rec.camera = alive;
  rec.cameraName = cam->gameObject()->Name();
  rec.environment = CurrentEnvironment();
  for (std::size_t i = 0; i < visible.size(); ++i) {
    // A hook may have hidden or destroyed a renderer since the cull.
    const Entry e = visible[i];
    if (!StillThere(renderers, e, gone)) continue;
    // Enabled state is tested again because the hooks ran after the cull. The reverse does not
    // hold: a renderer enabled by those hooks is not in `visible` and is left out.
    if (auto* r = static_cast<Renderer*>(e.item); r->IsActiveAndEnabled()) rec.draws.push_back(RecordDraw(r));
  }
  SortForDrawing(rec.draws);
  if (s.uiSource) s.uiSource(cam, rec.uiDraws);
  // Logged before the image effects run, so an effect can already find this render in the log.
  s.renders.push_back(std::move(rec));
  s.cameras.push_back(alive);
  RunImageEffects(cam);
  if (!CallCameraHook(Camera::onPostRender, alive)) return;
  CallHooks<CameraRenderHooks>(cam->gameObject(), [](CameraRenderHooks* h) { h->OnPostRender(); });
}

}  // namespace

const UIDrawRecord* CameraRenderRecord::FindUI(const std::string& objectName) const {
  for (const UIDrawRecord& d : uiDraws)
    if (d.objectName == objectName) return &d;
  return nullptr;
}

// Returns the first match in drawing order, so an object with several renderers yields its
// earliest draw. The pointer leads into `draws` and lasts no longer than that record.
const DrawRecord* CameraRenderRecord::Find(const std::string& objectName) const {
  for (const DrawRecord& d : draws)
    if (d.objectName == objectName) return &d;
  return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
  ScratchList<ComponentIndex::Entry> cameras;
  EnabledCamerasByDepth(cameras);
  std::vector<Camera*> out;
  out.reserve(cameras.size());
  for (std::size_t i = 0; i < cameras.size(); ++i) out.push_back(static_cast<Camera*>(cameras[i].item));
  return out;
}

// The previous camera is restored, so a render started from inside another camera's hook leaves
// the outer one current afterwards.
void Camera::Render() {
  Camera* previous = Camera::current();
  RenderCamera(this);
  Camera::SetCurrent(previous);
}

void Graphics::RenderFrame() {
  RenderState& s = State();
  // A changed screen size drops the old back buffer, and Screen() below creates one that fits.
  // Engine::Screen is spelled out because a plain Screen here means the member function.
  if (!s.screen || s.screen->width() != Engine::Screen::Width() ||
      s.screen->height() != Engine::Screen::Height())
    s.screen.reset();
  // A fresh back buffer each frame: nothing drawn yet.
  Screen()->ClearWritten();
  // The list is fixed before the first camera renders: a camera enabled during the frame waits for
  // the next one, and one disabled meanwhile is still rendered.
  ScratchList<Entry> cameras;
  EnabledCamerasByDepth(cameras);
  const std::uint64_t gone = ComponentIndex::GoneCount();
  for (std::size_t i = 0; i < cameras.size(); ++i) {
    const Entry e = cameras[i];
    if (StillThere(ComponentList<Camera>::Get(), e, gone)) RenderCamera(static_cast<Camera*>(e.item));
  }
  Camera::SetCurrent(nullptr);
  if (s.uiSource) {
    CameraRenderRecord overlay;
    overlay.cameraName = "Overlay";
    // The null camera asks for the overlay canvases; the record keeps a default environment and no
    // renderer draws.
    s.uiSource(nullptr, overlay.uiDraws);
    if (!overlay.uiDraws.empty()) s.renders.push_back(std::move(overlay));
  }
}

void Graphics::SetUIDrawSource(UIDrawSource source) { State().uiSource = std::move(source); }

void Graphics::SetRenderEachFrame(bool on) {
  State();  // its reset hook turns the pass off again
  World::SetRenderPass(on ? std::function<void()>(&Graphics::RenderFrame) : nullptr);
}

// This is the live log, so a later render may move its records; pointers into them should not be
// kept across renders.
const std::vector<CameraRenderRecord>& Graphics::RenderLog() { return State().renders; }

const std::vector<BlitRecord>& Graphics::BlitLog() { return State().blits; }
const std::vector<Ref<Camera>>& Graphics::RenderedCameras() { return State().cameras; }
void Graphics::ClearLog() {
  State().blits.clear();
  State().cameras.clear();
  State().renders.clear();
}

// Created on first use and owned by the state. A size change or a world reset lets go of it, so
// fetch it again instead of storing the pointer.
RenderTexture* Graphics::Screen() {
  RenderState& s = State();
  if (!s.screen) {
    s.screen = RenderTexture::Create(Engine::Screen::Width(), Engine::Screen::Height(), 24);
    s.screen->SetName("Screen");
  }
  return s.screen.get();
}

bool SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat f) {
  return State().caps.unsupported.count(f) == 0;
}
void SystemInfo::SetRenderTextureFormatSupported(RenderTextureFormat f, bool supported) {
  if (supported)
    State().caps.unsupported.erase(f);
  else
    State().caps.unsupported.insert(f);
}
bool SystemInfo::supportsImageEffects() { return State().caps.imageEffects; }
void SystemInfo::SetSupportsImageEffects(bool v) { State().caps.imageEffects = v; }
bool SystemInfo::supportsComputeShaders() { return State().caps.compute; }
void SystemInfo::SetSupportsComputeShaders(bool v) { State().caps.compute = v; }
int SystemInfo::graphicsShaderLevel() { return State().caps.shaderLevel; }
void SystemInfo::SetGraphicsShaderLevel(int level) { State().caps.shaderLevel = level; }
void SystemInfo::Reset() { State().caps = Capabilities{}; }
const SystemInfo::Device& SystemInfo::device() { return State().caps.device; }
void SystemInfo::SetDevice(Device device) { State().caps.device = std::move(device); }

glm::mat4 GL::GetGPUProjectionMatrix(const glm::mat4& proj, bool) { return proj; }

}  // namespace Engine
