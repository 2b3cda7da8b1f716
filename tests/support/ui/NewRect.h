#pragma once
// A rect for a test's UI: a new game object with a rect transform of `size`, under
// `parent` when one is given (kept at its local place, as the UI toolkit parents).

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace TestSupport {

inline Engine::RectTransform* NewRect(const std::string& name, const Engine::Vector2& size,
                                      Engine::Transform* parent = nullptr) {
  Engine::GameObject* go = Engine::GameObject::CreateWithTransform<Engine::RectTransform>(name);
  if (parent) go->transform()->SetParent(parent, false);
  auto* rt = go->TransformAs<Engine::RectTransform>();
  rt->SetSizeDelta(size);
  return rt;
}

}  // namespace TestSupport
