/*
 * Queues a layout pass for an element whose settings, enabled state or parent changed, and
 * registers the fields a template can set.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/ComponentFields.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Engine {

void LayoutElement::SetDirty() {
  // A disabled element still dirties its root: its sizes just stopped counting.
  if (!gameObject() || !gameObject()->ActiveInHierarchy()) return;
  LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void LayoutElement::RegisterComponentType() {
  // Each name is bound straight to its data member, not to a setter, so a value stored through
  // this table does not pass through Set and its SetDirty call.
  ComponentRegistry::Register<LayoutElement>("LayoutElement")
      .Field("ignoreLayout", &LayoutElement::ignoreLayout_)
      .Field("minWidth", &LayoutElement::minWidth_)
      .Field("minHeight", &LayoutElement::minHeight_)
      .Field("preferredWidth", &LayoutElement::preferredWidth_)
      .Field("preferredHeight", &LayoutElement::preferredHeight_)
      .Field("flexibleWidth", &LayoutElement::flexibleWidth_)
      .Field("flexibleHeight", &LayoutElement::flexibleHeight_)
      .Field("layoutPriority", &LayoutElement::layoutPriority_);
}

}  // namespace Engine
