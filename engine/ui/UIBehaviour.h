#pragma once
// Base of the UI toolkit's components.

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

class UIBehaviour : public MonoBehaviour {
 public:
  // Active in the hierarchy and enabled.
  virtual bool IsActive() const { return IsActiveAndEnabled(); }
  // The object's transform when it is a rect transform, else null.
  RectTransform* rectTransform() const;

 protected:
  UIBehaviour() = default;
  UIBehaviour(const UIBehaviour& other) : MonoBehaviour(other) {}
};

}  // namespace Engine
