#pragma once
// Small components that change how a UI graphic is drawn or hit.
// - Mesh effects: vertical and horizontal triangle gradients, the framework's gradient
//   (per quad corner, or across the whole mesh) and flips about the rectangle's centre.
//   Each tests its own state, since the graphic asks every effect, enabled or not.
// - UIGradientImageHorizontal: a graphic drawing a multi-stop horizontal gradient.
// - UIGraphicMaterialAnimFloat: one material copy per graphic, shared by every such
//   component on it, whose float property follows `value` each frame. The copies are
//   counted by user: the last user's release (on disable or destroy) drops the copy.
// - Raycast blocks: graphics that draw nothing and only stop pointer rays, over their
//   rectangle or inside a 2D polygon.
// Main thread only.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Material.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIHooks.h"

namespace Game {

class UIGraphicGradient : public Engine::BaseMeshEffect {
 public:
  UIGraphicGradient() = default;
  UIGraphicGradient(const UIGraphicGradient& o)
      : BaseMeshEffect(o), _topColor(o._topColor), _buttomColor(o._buttomColor), _colorScale(o._colorScale) {}

  // Stored only: the colours show at the next mesh rebuild.
  const Engine::Color& topColor() const { return _topColor; }
  void SetTopColor(const Engine::Color& c) { _topColor = c; }
  const Engine::Color& buttomColor() const { return _buttomColor; }
  void SetButtomColor(const Engine::Color& c) { _buttomColor = c; }

  void ModifyMesh(Engine::VertexHelper& vh) override;
  using BaseMeshEffect::ModifyMesh;
  static void RegisterComponentType();

  Engine::Color _topColor = Engine::Color::White();
  Engine::Color _buttomColor = Engine::Color::White();
  float _colorScale = 0;
};

class UIGraphicGradientHorizontal : public Engine::BaseMeshEffect {
 public:
  UIGraphicGradientHorizontal() = default;
  UIGraphicGradientHorizontal(const UIGraphicGradientHorizontal& o)
      : BaseMeshEffect(o), _rightColor(o._rightColor), _leftColor(o._leftColor), _colorScale(o._colorScale) {}

  const Engine::Color& rightColor() const { return _rightColor; }
  void SetRightColor(const Engine::Color& c) { _rightColor = c; }
  const Engine::Color& leftColor() const { return _leftColor; }
  void SetLeftColor(const Engine::Color& c) { _leftColor = c; }

  void ModifyMesh(Engine::VertexHelper& vh) override;
  using BaseMeshEffect::ModifyMesh;
  static void RegisterComponentType();

  Engine::Color _rightColor = Engine::Color::White();
  Engine::Color _leftColor = Engine::Color::White();
  float _colorScale = 0;
};

class UIGradientImageHorizontal : public Engine::MaskableGraphic {
 public:
  struct SplitsLine {
    Engine::Color color = Engine::Color::White();
    float per = 0;  // 0..1 across the width, rising along the array
  };

  UIGradientImageHorizontal() = default;
  UIGradientImageHorizontal(const UIGradientImageHorizontal& o)
      : MaskableGraphic(o), left(o.left), right(o.right), splits(o.splits) {}

  Engine::Object* mainTexture() const override { return nullptr; }
  static void RegisterComponentType();

  Engine::Color left = Engine::Color::White();
  Engine::Color right = Engine::Color::White();
  std::vector<SplitsLine> splits;

 protected:
  void OnPopulateMesh(Engine::VertexHelper& vh) override;
};

class UIGraphicMaterialAnimFloat : public Engine::MonoBehaviour, public Engine::IMaterialModifier {
 public:
  UIGraphicMaterialAnimFloat() = default;
  UIGraphicMaterialAnimFloat(const UIGraphicMaterialAnimFloat& o)
      : MonoBehaviour(o), propName(o.propName), value(o.value) {}

  Engine::Material* GetModifiedMaterial(Engine::Material* base) override { return GetRenderMaterial(base); }
  // The shared copy while the component is enabled; the base material otherwise.
  Engine::Material* GetRenderMaterial(Engine::Material* base);
  // The graphic's copy, made from `base` for its first user; each call is one user.
  static Engine::Material* GetMaterial(Engine::Graphic* graphic, Engine::Material* base);
  // One user of the graphic's copy leaves; the last one drops it.
  static void ReleaseGraphicMat(Engine::Graphic* graphic);
  // Users of the graphic's copy (0: none), and copies held, for tests and diagnostics.
  static int MaterialUsers(const Engine::Graphic* graphic);
  static int MaterialCount();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
  static void RegisterComponentType();

  std::string propName;
  float value = 0;
  Engine::Ref<Engine::Material> matCache;
  int propId = -1;
  Engine::Ref<Engine::Graphic> grapCache;

 private:
  void Release();
  void ResolveProp();
  std::string resolvedName_;
  bool holdsCopy_ = false;
};

// A graphic that draws nothing and takes every ray over its rectangle.
class UIBlock : public Engine::Graphic, public Engine::ICanvasRaycastFilter {
 public:
  UIBlock() = default;
  UIBlock(const UIBlock& o) : Graphic(o) {}
  bool AcceptsRaycast(const glm::vec2&, const Engine::Camera*) override { return true; }
  Engine::Object* mainTexture() const override { return nullptr; }
  Engine::Material* materialForRendering() const override { return nullptr; }
  static void RegisterComponentType();

 protected:
  void OnPopulateMesh(Engine::VertexHelper& vh) override { vh.Clear(); }
};

}  // namespace Game

namespace Velmora {

class UIGradient : public Engine::BaseMeshEffect {
 public:
  enum class GradientMode { Global = 0, Local = 1 };
  enum class GradientDir { Vertical = 0, Horizontal = 1, DiagonalLeftToRight = 2, DiagonalRightToLeft = 3 };

  UIGradient() = default;
  UIGradient(const UIGradient& o)
      : BaseMeshEffect(o),
        gradientMode(o.gradientMode),
        gradientDir(o.gradientDir),
        overwriteAllColor(o.overwriteAllColor),
        vertex1(o.vertex1),
        vertex2(o.vertex2) {}

  void Start() override {
    if (!graphic) graphic = BaseMeshEffect::graphic();
  }
  void RemapReferences(const Engine::RefRemap& map) override { graphic = map.Remap(graphic); }
  void ModifyMesh(Engine::VertexHelper& vh) override;
  using BaseMeshEffect::ModifyMesh;
  static void RegisterComponentType();

  Engine::Ref<Engine::Graphic> graphic;
  GradientMode gradientMode = GradientMode::Global;
  GradientDir gradientDir = GradientDir::Vertical;
  bool overwriteAllColor = false;
  Engine::Color vertex1 = Engine::Color::White();
  Engine::Color vertex2 = Engine::Color::Black();
};

class UIFlippable : public Engine::BaseMeshEffect {
 public:
  UIFlippable() = default;
  UIFlippable(const UIFlippable& o) : BaseMeshEffect(o), horizontal(o.horizontal), veritical(o.veritical) {}

  bool Horizontal() const { return horizontal; }
  void SetHorizontal(bool h) { horizontal = h; }
  bool Vertical() const { return veritical; }
  void SetVertical(bool v) { veritical = v; }

  void ModifyMesh(Engine::VertexHelper& vh) override;
  using BaseMeshEffect::ModifyMesh;
  static void RegisterComponentType();

  bool horizontal = false;
  bool veritical = false;
};

class UIBlock : public Engine::Graphic, public Engine::ICanvasRaycastFilter {
 public:
  UIBlock() = default;
  UIBlock(const UIBlock& o) : Graphic(o) {}
  bool AcceptsRaycast(const glm::vec2&, const Engine::Camera*) override { return true; }
  Engine::Object* mainTexture() const override { return nullptr; }
  Engine::Material* materialForRendering() const override { return nullptr; }
  static void RegisterComponentType();

 protected:
  void OnPopulateMesh(Engine::VertexHelper& vh) override { vh.Clear(); }
};

// Takes a ray only inside the polygon collider on its object (added when missing).
class UIBlockPolygon : public Engine::Graphic, public Engine::ICanvasRaycastFilter {
 public:
  UIBlockPolygon() = default;
  UIBlockPolygon(const UIBlockPolygon& o) : Graphic(o) {}
  void Awake() override;
  bool AcceptsRaycast(const glm::vec2& screenPoint, const Engine::Camera* eventCamera) override;
  Engine::Object* mainTexture() const override { return nullptr; }
  Engine::Material* materialForRendering() const override { return nullptr; }
  static void RegisterComponentType();

  Engine::Ref<Engine::PolygonCollider2D> polygon;

 protected:
  void OnPopulateMesh(Engine::VertexHelper& vh) override { vh.Clear(); }
};

}  // namespace Velmora
