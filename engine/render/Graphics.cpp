#include "engine/render/Graphics.h"

#include <algorithm>
#include <set>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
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
  std::shared_ptr<RenderTexture> screen;
  Capabilities caps;
};

RenderState& State() {
  static RenderState* s = [] {
    auto* p = new RenderState();  // lives for the process; Reset empties it
    World::AddResetHook([p] { *p = RenderState{}; });
    return p;
  }();
  return *s;
}

template <class T>
std::vector<T*> EnabledHooks(GameObject* go) {
  std::vector<T*> out;
  for (const auto& c : go->Components())
    if (auto* hook = dynamic_cast<T*>(c.get()); hook && c->IsActiveAndEnabled()) out.push_back(hook);
  return out;
}

void RunImageEffects(Camera* cam) {
  RenderTexture* finalTarget = cam->targetTexture() ? cam->targetTexture() : Graphics::Screen();
  std::vector<ImageEffect*> effects = EnabledHooks<ImageEffect>(cam->gameObject());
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
    CallGuarded([&] { effects[i]->OnRenderImage(source, dest); });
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

void Graphics::RenderFrame() {
  RenderState& s = State();
  if (!s.screen || s.screen->width() != Engine::Screen::Width() ||
      s.screen->height() != Engine::Screen::Height())
    s.screen.reset();
  // A fresh back buffer each frame: nothing drawn yet.
  Screen()->ClearWritten();

  std::vector<Renderer*> renderers;
  World::ForEachGameObject([&](GameObject* go) {
    if (!go->ActiveInHierarchy()) return;
    for (Renderer* r : go->GetComponents<Renderer>())
      if (r->IsActiveAndEnabled()) renderers.push_back(r);
  });

  for (Camera* cam : Camera::AllCameras()) {
    Ref<Camera> alive(cam);
    Camera::SetCurrent(cam);
    for (CameraRenderHooks* h : EnabledHooks<CameraRenderHooks>(cam->gameObject()))
      CallGuarded([&] { h->OnPreCull(); });
    if (!alive) continue;
    for (CameraRenderHooks* h : EnabledHooks<CameraRenderHooks>(cam->gameObject()))
      CallGuarded([&] { h->OnPreRender(); });
    std::set<GameObject*> told;
    for (Renderer* r : renderers) {
      GameObject* go = r->gameObject();
      if ((cam->CullingMask() & (1 << go->Layer())) == 0 || !told.insert(go).second) continue;
      for (RenderObjectHook* h : EnabledHooks<RenderObjectHook>(go))
        CallGuarded([&] { h->OnWillRenderObject(); });
    }
    if (!alive) continue;
    s.cameras.push_back(alive);
    RunImageEffects(cam);
    for (CameraRenderHooks* h : EnabledHooks<CameraRenderHooks>(cam->gameObject()))
      CallGuarded([&] { h->OnPostRender(); });
  }
  Camera::SetCurrent(nullptr);
}

const std::vector<BlitRecord>& Graphics::BlitLog() { return State().blits; }
const std::vector<Ref<Camera>>& Graphics::RenderedCameras() { return State().cameras; }
void Graphics::ClearLog() {
  State().blits.clear();
  State().cameras.clear();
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
