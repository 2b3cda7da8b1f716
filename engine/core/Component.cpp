/*
 * Implements a component's ties to its object and the switching on and off of its hooks. Name and
 * activity are answered through the owning object when there is one. SetEnabled consults
 * enableDelivered_ so that it does not repeat an OnEnable or OnDisable already delivered.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentIndex.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Engine {

Component::Component() = default;
// The owner, life-cycle flags and index fields keep their defaults, so a copy starts unattached
// and not yet awoken.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
Component::~Component() {
  if (indexMask_ != 0) ComponentIndex::Detached(this);
}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::Name() const { return gameObject_ ? gameObject_->Name() : Object::Name(); }

void Component::SetName(std::string name) {
  if (gameObject_)
    gameObject_->SetName(std::move(name));
  else
    Object::SetName(std::move(name));
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->ActiveInHierarchy() && !IsDestroying();
}

void Component::SetEnabled(bool enabled) {
  if (!CanDisable() || enabled_ == enabled) return;
  enabled_ = enabled;
  if (!gameObject_ || !gameObject_->ActiveInHierarchy() || !awoken_) return;
  if (enabled && !enableDelivered_) {
    // Set before the hook runs, so an OnEnable that disables its own component still gets its
    // OnDisable.
    enableDelivered_ = true;
    OnEnable();
    if (!started_) World::Get().QueueStart(this);
  } else if (!enabled && enableDelivered_) {
    enableDelivered_ = false;
    OnDisable();
  }
}

void Component::DestroyNow() {
  // The world runs OnDisable/OnDestroy and removes the component from its object.
}

MonoBehaviour::~MonoBehaviour() = default;

}  // namespace Engine
