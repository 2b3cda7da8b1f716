#pragma once
// Drawing without pixels. Graphics::RenderFrame is the engine's render pass: per
// enabled camera (lowest depth first), and for one camera on Camera::Render, in order:
// OnPreCull of the camera's components; OnWillRenderObject on the components of every
// enabled renderer (on an active object) the camera's culling mask takes in, looked up
// after the pre-cull so a hook may hide renderers; OnPreRender; the draw, recorded in
// the render log (per camera render: the scene environment in force and, per drawn
// renderer, its material ids, keywords, queues and property block); the OnRenderImage
// chain of its image effects with stand-in targets; OnPostRender. Blits are recorded
// with the target's size and format, the pass and a snapshot of the material's values,
// so a test reads what an effect drew. The frame loop renders after its before-render
// hooks once SetRenderEachFrame(true) is called (World::Reset turns it off again).
// SystemInfo holds the device capabilities that tests set. World::Reset empties the
// logs and restores the capabilities. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace Engine {

// Hooks a component on a camera's object takes part in its render with.
class CameraRenderHooks {
 public:
  virtual ~CameraRenderHooks() = default;
  virtual void OnPreCull() {}
  virtual void OnPreRender() {}
  virtual void OnPostRender() {}
};

// A component on a renderer's object is told before each camera draws it.
class RenderObjectHook {
 public:
  virtual ~RenderObjectHook() = default;
  virtual void OnWillRenderObject() = 0;
};

// A component on a camera's object that processes the rendered image: it must write
// `destination` from `source` (the chain passes the result on).
class ImageEffect {
 public:
  virtual ~ImageEffect() = default;
  virtual void OnRenderImage(RenderTexture* source, RenderTexture* destination) = 0;
};

struct BlitRecord {
  Ref<RenderTexture> source;       // null: no source texture
  Ref<RenderTexture> destination;  // null: the screen
  std::string sourceName;
  std::string destinationName;
  int width = 0;
  int height = 0;
  RenderTextureFormat format = RenderTextureFormat::Default;
  int pass = -1;  // -1: every pass of the material
  // The material's values at the time of the blit (null for a plain copy).
  std::shared_ptr<Material> material;
  std::string shaderName;
};

// The scene environment as one camera rendered with it.
struct EnvironmentRecord {
  AmbientMode ambientMode = AmbientMode::Skybox;
  float ambientIntensity = 0;
  Color ambientLight;
  Color ambientSkyColor;
  Color ambientEquatorColor;
  Color ambientGroundColor;
  Ref<Object> customReflection;
  bool fog = false;
  Color fogColor;
};

// One renderer as a camera drew it: per material slot the material's instance id (0
// for an empty slot), its keywords and its render queue. A camera's draws stand in
// drawing order: first the renderers of the geometry queues (the first material's
// queue up to 2500; -1, the shader's own, counts as geometry), by queue; then the
// transparent ones, by sorting layer id, sorting order and queue. Ties keep the
// scene walk's order.
struct DrawRecord {
  Ref<Renderer> renderer;
  std::string objectName;
  int sortingLayerID = 0;
  int sortingOrder = 0;
  std::vector<int> materialIds;
  std::vector<std::vector<std::string>> keywords;
  std::vector<int> queues;
  bool hasPropertyBlock = false;
  MaterialPropertyBlock propertyBlock;
};

// One UI graphic as its canvas drew it, in drawing order.
struct UIDrawRecord {
  Ref<Component> graphic;
  std::string objectName;
  std::string canvasName;  // the root canvas
  Ref<Material> material;
  int materialId = 0;
  std::vector<std::string> keywords;
  Ref<Object> texture;
  int depth = -1;          // absolute depth in the root canvas
  int relativeDepth = -1;  // depth in its own canvas
  float alpha = 1;         // the canvas renderer's inherited alpha
  int vertexCount = 0;
  Color color = Color::White();     // the canvas renderer's colour
  std::vector<Color> vertexColors;  // each vertex's colour times that colour
  bool rectClipping = false;
  Rect clipRect;
};

struct CameraRenderRecord {
  Ref<Camera> camera;  // null for the overlay canvases' record, named "Overlay"
  std::string cameraName;
  EnvironmentRecord environment;
  std::vector<DrawRecord> draws;
  // The canvases this camera draws (screen-space camera and world-space ones whose
  // camera it is), after the renderers.
  std::vector<UIDrawRecord> uiDraws;
  // The draw of the renderer on the object of that name, or null when it was not drawn.
  const DrawRecord* Find(const std::string& objectName) const;
  const UIDrawRecord* FindUI(const std::string& objectName) const;
};

class Graphics {
 public:
  // Copies `source` into `destination` (null: the screen) through `material`'s pass
  // (-1: all passes; no material: a plain copy). Marks the destination written.
  static void Blit(RenderTexture* source, RenderTexture* destination, Material* material = nullptr,
                   int pass = -1);
  // Renders every enabled camera once, then the overlay canvases (one record with no
  // camera, named "Overlay", when they drew anything).
  static void RenderFrame();
  // Where the UI draws come from: the UI toolkit installs it (null camera: overlay).
  using UIDrawSource = std::function<void(Camera* camera, std::vector<UIDrawRecord>& out)>;
  static void SetUIDrawSource(UIDrawSource source);

  static const std::vector<BlitRecord>& BlitLog();
  // The cameras RenderFrame rendered, in order, since the last clear.
  static const std::vector<Ref<Camera>>& RenderedCameras();
  // Every camera render since the last clear, in order.
  static const std::vector<CameraRenderRecord>& RenderLog();
  static void ClearLog();
  // Whether World::Step renders a frame after its before-render hooks.
  static void SetRenderEachFrame(bool on);

  // The back buffer: the target a camera without a target texture ends in. Its
  // written flag is cleared at the start of every RenderFrame.
  static RenderTexture* Screen();
};

class SystemInfo {
 public:
  static bool SupportsRenderTextureFormat(RenderTextureFormat format);
  static void SetRenderTextureFormatSupported(RenderTextureFormat format, bool supported);
  static bool supportsImageEffects();
  static void SetSupportsImageEffects(bool s);
  static bool supportsComputeShaders();
  static void SetSupportsComputeShaders(bool s);
  // 35 for an OpenGL ES 3 class device (the default), 50 for a desktop class one.
  static int graphicsShaderLevel();
  static void SetGraphicsShaderLevel(int level);

  // The device as the diagnostics read it; the defaults describe a mid-range phone.
  struct Device {
    std::string processorType = "ARMv8 AArch64";
    int processorCount = 8;
    int systemMemorySize = 4096;  // MB
    std::string graphicsDeviceName = "Stand-in GPU";
    std::string graphicsDeviceVersion = "OpenGL ES 3.2";
    int graphicsMemorySize = 1024;  // MB
    std::string operatingSystem = "Android OS 12";
    std::string deviceModel = "Stand-in Phone";
  };
  static const Device& device();
  static void SetDevice(Device device);
  static const std::string& processorType() { return device().processorType; }
  static int processorCount() { return device().processorCount; }
  static int systemMemorySize() { return device().systemMemorySize; }
  static const std::string& graphicsDeviceName() { return device().graphicsDeviceName; }
  static const std::string& graphicsDeviceVersion() { return device().graphicsDeviceVersion; }
  static int graphicsMemorySize() { return device().graphicsMemorySize; }
  static const std::string& operatingSystem() { return device().operatingSystem; }
  static const std::string& deviceModel() { return device().deviceModel; }
  // Back to the defaults: every format, image effects, level 35, no compute shaders, the
  // default device.
  static void Reset();
};

class GL {
 public:
  // The projection as the device wants it; the stand-in's device takes the matrix as
  // the engine builds it, for the screen and for render textures alike.
  static glm::mat4 GetGPUProjectionMatrix(const glm::mat4& proj, bool renderIntoTexture);
};

}  // namespace Engine
