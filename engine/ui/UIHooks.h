#pragma once
// The interfaces through which components on a graphic's object take part in its
// rebuild, and through which masks reach what they clip. The toolkit asks every
// component that implements one, enabled or not, so each checks its own state.

#include <glm/glm.hpp>

#include "engine/render/Geometry.h"

namespace Engine {

class Camera;
class GameObject;
class Material;
class RectTransform;
class VertexHelper;

// Maps the material a graphic would draw with to the one it renders with. Called in
// component order, each modifier receiving what the one before returned.
class IMaterialModifier {
 public:
  virtual ~IMaterialModifier() = default;
  virtual Material* GetModifiedMaterial(Material* baseMaterial) = 0;
};

// Changes a graphic's mesh after the graphic has filled it, in component order.
class IMeshModifier {
 public:
  virtual ~IMeshModifier() = default;
  virtual void ModifyMesh(VertexHelper& vh) = 0;
};

// Something a rectangular mask clips. Rectangles are in the local space of the root
// canvas of the clippable's canvas.
class IClippable {
 public:
  virtual ~IClippable() = default;
  virtual GameObject* ClipGameObject() const = 0;
  virtual RectTransform* ClipRectTransform() const = 0;
  // Finds the mask again (after a move, a mask switched on or off).
  virtual void RecalculateClipping() = 0;
  // Hides the clippable when it falls outside `clipRect` (or the rect is invalid).
  virtual void Cull(const Rect& clipRect, bool validRect) = 0;
  virtual void SetClipRect(const Rect& clipRect, bool validRect) = 0;
};

// Narrows which rays over a graphic's rectangle hit it: the raycaster asks every
// enabled filter on the graphic's object, and any refusal lets the ray pass through.
class ICanvasRaycastFilter {
 public:
  virtual ~ICanvasRaycastFilter() = default;
  // `eventCamera` is null for an overlay canvas.
  virtual bool AcceptsRaycast(const glm::vec2& screenPoint, const Camera* eventCamera) = 0;
};

}  // namespace Engine
