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

struct Capabilities {
  std::set<RenderTextureFormat> unsupported;
  bool imageEffects = true;
  bool compute = false;
  int shaderLevel = 35;
};

struct RenderState {
  std::vector<BlitRecord> blits;
  std::vector<Ref<Camera>> cameras;
  std::vector<CameraRenderRecord> renders;
  std::shared_ptr<RenderTexture> screen;
  Capabilities caps;
};

RenderState& State() {
  static RenderState* s = [] {
    auto* p = new RenderState();  // lives for the process; Reset empties it
    World::AddResetHook([p] {
      *p = RenderState{};
      World::SetRenderPass(nullptr);
    });
    return p;
  }();
  return *s;
}

// A hook as the pass found it: called later only while its component lives.
template <class T>
struct FoundHook {
  Ref<Component> component;
  T* hook = nullptr;
};

// The enabled components of `go` that implement T, in the object's order.
template <class T>
void EnabledHooks(const GameObject* go, ScratchList<FoundHook<T>>& out) {
  const ComponentList<T>& list = ComponentList<T>::Get();
  const auto [first, last] = list.RangeOf(go);
  for (std::size_t i = first; i < last; ++i) {
    Component* c = list[i].component;
    if (c->IsActiveAndEnabled()) out.push_back({Ref<Component>(c), list.At(i)});
  }
}

// Calls `call(hook)` on each enabled T of `go`, as they were when the call began.
template <class T, class F>
void CallHooks(const GameObject* go, F&& call) {
  ScratchList<FoundHook<T>> hooks;
  EnabledHooks<T>(go, hooks);
  for (std::size_t i = 0; i < hooks.size(); ++i) {
    if (!hooks[i].component) continue;
    T* hook = hooks[i].hook;
    CallGuarded([&] { call(hook); });
  }
}

void RunImageEffects(Camera* cam) {
  RenderTexture* finalTarget = cam->targetTexture() ? cam->targetTexture() : Graphics::Screen();
  ScratchList<FoundHook<ImageEffect>> effects;
  EnabledHooks<ImageEffect>(cam->gameObject(), effects);
  if (effects.empty()) {
    finalTarget->MarkWritten();
    return;
  }
  const int w = finalTarget->width() > 0 ? finalTarget->width() : cam->PixelWidth();
  const int h = finalTarget->height() > 0 ? finalTarget->height() : cam->PixelHeight();
  RenderTexture* source = RenderTexture::GetTemporary(w, h, 24, finalTarget->format());
  source->SetName("CameraImage");
  source->MarkWritten();
  for (size_t i = 0; i < effects.size(); ++i) {
    const bool last = i + 1 == effects.size();
    RenderTexture* dest = last ? finalTarget : RenderTexture::GetTemporary(w, h, 24, finalTarget->format());
    if (effects[i].component) {
      ImageEffect* effect = effects[i].hook;
      CallGuarded([&] { effect->OnRenderImage(source, dest); });
    }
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
  rec.sourceName = source ? source->Name() : std::string();
  rec.destinationName = destination ? destination->Name() : std::string("Screen");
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

DrawRecord RecordDraw(Renderer* r) {
  DrawRecord d;
  d.renderer = Ref<Renderer>(r);
  d.objectName = r->gameObject()->Name();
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

// The enabled renderers the camera's culling mask takes in, in the scene walk's order
// (so the renderers of one object stand together).
void VisibleRenderers(const Camera* cam, ScratchList<Ref<Renderer>>& out) {
  const ComponentList<Renderer>& renderers = ComponentList<Renderer>::Get();
  for (std::size_t i = 0; i < renderers.size(); ++i) {
    Renderer* r = renderers.At(i);
    if (r->IsActiveAndEnabled() && (cam->CullingMask() & (1 << r->gameObject()->Layer())) != 0)
      out.push_back(Ref<Renderer>(r));
  }
}

void RenderCamera(Camera* cam) {
  RenderState& s = State();
  Ref<Camera> alive(cam);
  Camera::SetCurrent(cam);
  CallHooks<CameraRenderHooks>(cam->gameObject(), [](CameraRenderHooks* h) { h->OnPreCull(); });
  if (!alive) return;
  ScratchList<Ref<Renderer>> visible;
  VisibleRenderers(cam, visible);
  const GameObject* told = nullptr;
  for (std::size_t i = 0; i < visible.size(); ++i) {
    // A hook may have destroyed a renderer (and its object) since the cull.
    Renderer* r = visible[i].Get();
    if (!r || r->gameObject() == told) continue;
    told = r->gameObject();
    CallHooks<RenderObjectHook>(told, [](RenderObjectHook* h) { h->OnWillRenderObject(); });
  }
  if (!alive) return;
  CallHooks<CameraRenderHooks>(cam->gameObject(), [](CameraRenderHooks* h) { h->OnPreRender(); });
  if (!alive) return;
  CameraRenderRecord rec;
  rec.camera = alive;
  rec.cameraName = cam->gameObject()->Name();
  rec.environment = CurrentEnvironment();
  for (std::size_t i = 0; i < visible.size(); ++i) {
    // A hook may have hidden or destroyed a renderer since the cull.
    if (Renderer* r = visible[i].Get(); r && r->IsActiveAndEnabled()) rec.draws.push_back(RecordDraw(r));
  }
  s.renders.push_back(std::move(rec));
  s.cameras.push_back(alive);
  RunImageEffects(cam);
  CallHooks<CameraRenderHooks>(cam->gameObject(), [](CameraRenderHooks* h) { h->OnPostRender(); });
}

}  // namespace

const DrawRecord* CameraRenderRecord::Find(const std::string& objectName) const {
  for (const DrawRecord& d : draws)
    if (d.objectName == objectName) return &d;
  return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
  std::vector<Camera*> out;
  EnabledCamerasByDepth(out);
  return out;
}

void Camera::Render() {
  Camera* previous = Camera::current();
  RenderCamera(this);
  Camera::SetCurrent(previous);
}

void Graphics::RenderFrame() {
  RenderState& s = State();
  if (!s.screen || s.screen->width() != Engine::Screen::Width() ||
      s.screen->height() != Engine::Screen::Height())
    s.screen.reset();
  // A fresh back buffer each frame: nothing drawn yet.
  Screen()->ClearWritten();
  ScratchList<Ref<Camera>> cameras;
  EnabledCamerasByDepth(cameras);
  for (std::size_t i = 0; i < cameras.size(); ++i) {
    if (Camera* cam = cameras[i].Get()) RenderCamera(cam);
  }
  Camera::SetCurrent(nullptr);
}

void Graphics::SetRenderEachFrame(bool on) {
  State();  // its reset hook turns the pass off again
  World::SetRenderPass(on ? std::function<void()>(&Graphics::RenderFrame) : nullptr);
}

const std::vector<CameraRenderRecord>& Graphics::RenderLog() { return State().renders; }

const std::vector<BlitRecord>& Graphics::BlitLog() { return State().blits; }
const std::vector<Ref<Camera>>& Graphics::RenderedCameras() { return State().cameras; }
void Graphics::ClearLog() {
  State().blits.clear();
  State().cameras.clear();
  State().renders.clear();
}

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

glm::mat4 GL::GetGPUProjectionMatrix(const glm::mat4& proj, bool) { return proj; }

}  // namespace Engine
