#pragma once
// Cameras: perspective or orthographic projection of the world onto the screen.
//
// Conventions, as the engine has them: the camera looks along its transform's +Z;
// screen points are in pixels from the bottom-left corner of the screen, and their z
// is the distance in world units in front of the camera (along its forward axis);
// viewport points are the same with x and y in [0, 1] over the camera's rect. The
// camera's transform scale does not affect the view. Main thread only.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Geometry.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

namespace Engine {

class Camera : public Component {
 public:
  // A callback the render pass calls with the camera it is rendering.
  using CameraHook = Delegate<"Engine.Camera.CameraHook", void(Camera*)>;

  Camera() = default;

  // Called for every camera the render pass renders (Graphics::RenderFrame and
  // Render): before it culls, before it draws (after the cull and the objects'
  // will-render notices) and after it has drawn, image effects included. Each runs
  // before the same notice reaches the camera object's own components; empty: none.
  static inline CameraHook onPreCull;
  static inline CameraHook onPreRender;
  static inline CameraHook onPostRender;

  // Registers "Camera" by name, with its settings as template fields.
  static void RegisterComponentType();

  // The first enabled camera on an active object tagged "MainCamera", or null.
  static Camera* Main();
  // Every enabled camera on an active object, lowest depth first.
  static std::vector<Camera*> AllCameras();

  bool Orthographic() const { return orthographic_; }
  void SetOrthographic(bool o) { orthographic_ = o; }
  // Half the vertical size of the view in world units, for orthographic cameras.
  float OrthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float s) { orthographicSize_ = s; }
  // Vertical field of view in degrees, for perspective cameras.
  float FieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float f) { fieldOfView_ = f; }
  float NearClipPlane() const { return near_; }
  void SetNearClipPlane(float n) { near_ = n; }
  float FarClipPlane() const { return far_; }
  void SetFarClipPlane(float f) { far_ = f; }
  float Depth() const { return depth_; }
  void SetDepth(float d) { depth_ = d; }
  int CullingMask() const { return cullingMask_; }
  void SetCullingMask(int m) { cullingMask_ = m; }

  // Width over height. Follows the pixel rect until set; ResetAspect follows it again.
  float Aspect() const;
  void SetAspect(float a) {
    aspect_ = a;
    aspectSet_ = a > 0;
  }
  void ResetAspect() { aspectSet_ = false; }

  // Normalised rect on the screen (0, 0, 1, 1 is the whole screen).
  const Rect& ViewportRect() const { return rect_; }
  void SetViewportRect(const Rect& r) { rect_ = r; }
  Rect PixelRect() const;
  int PixelWidth() const;
  int PixelHeight() const;

  // World to camera space (camera space looks down -Z, as the GPU expects).
  Matrix4x4 WorldToCameraMatrix() const;
  Matrix4x4 ProjectionMatrix() const;

  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  // From the near plane through the screen point (along forward for orthographic).
  Ray ScreenPointToRay(const Vector3& screen) const;
  Ray ViewportPointToRay(const Vector3& viewport) const;

  // What the camera renders into; null: the screen.
  RenderTexture* targetTexture() const { return target_.Get(); }
  void SetTargetTexture(RenderTexture* rt) { target_ = Ref<RenderTexture>(rt); }

  // Renders every object with this shader instead of its own (tag empty: all of them).
  void SetReplacementShader(Shader* shader, std::string tag) {
    replacementShader_ = shader;
    replacementTag_ = std::move(tag);
  }
  void ResetReplacementShader() {
    replacementShader_ = nullptr;
    replacementTag_.clear();
  }
  Shader* replacementShader() const { return replacementShader_; }
  const std::string& replacementTag() const { return replacementTag_; }

  // Flags of DepthTextureMode: the extra textures the camera renders for effects.
  int depthTextureMode() const { return depthTextureMode_; }
  void SetDepthTextureMode(int flags) { depthTextureMode_ = flags; }

  // The four corners of the view at distance `z` through the normalised `viewport`
  // rect, in the camera's local space (forward +Z): bottom-left, top-left, top-right,
  // bottom-right, as the engine orders them.
  std::array<Vector3, 4> CalculateFrustumCorners(const Rect& viewport, float z) const;

  // Renders this camera now, enabled or not (the engine's Camera.Render).
  void Render();

  // The camera being rendered by Graphics::RenderFrame, else null.
  static Camera* current();
  static void SetCurrent(Camera* cam);

 private:
  bool orthographic_ = false;
  float orthographicSize_ = 5.0f;
  float fieldOfView_ = 60.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  float depth_ = 0.0f;
  int cullingMask_ = -1;
  float aspect_ = 1.0f;
  bool aspectSet_ = false;
  Rect rect_{0, 0, 1, 1};
  Ref<RenderTexture> target_;
  Shader* replacementShader_ = nullptr;
  std::string replacementTag_;
  int depthTextureMode_ = 0;
};

struct DepthTextureMode {
  enum : int { None = 0, Depth = 1, DepthNormals = 2, MotionVectors = 4 };
};

}  // namespace Engine
