#pragma once
// Components: what scene objects carry. The engine calls the life-cycle hooks in its
// fixed order (see World): Awake and OnEnable when the component first becomes active,
// Start before its first Update, then Update, LateUpdate and FixedUpdate each frame
// while it is enabled and its object is active, OnDisable and OnDestroy at the end.

#include <cstdint>
#include <string>

#include "engine/core/Object.h"

namespace Engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
class RefRemap;

class Component : public Object {
 public:
  Component();
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;

  // As in the engine, a component goes by its object's name: reading gives that name
  // (so logs and scripts show which object it is on) and writing renames the object.
  // Until it is attached it keeps a name of its own.
  const std::string& Name() const override;
  void SetName(std::string name) override;

  // Only behaviours can be switched off; the transform ignores SetEnabled.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  virtual bool CanDisable() const { return true; }

  template <class T>
  T* GetComponent() const;

  // --- Hooks the engine calls. Override the ones the component needs. ---
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  virtual void OnBeforeTransformParentChanged() {}
  virtual void OnTransformParentChanged() {}
  virtual void OnTransformChildrenChanged() {}
  virtual void OnRectTransformDimensionsChange() {}
  virtual void OnCanvasHierarchyChanged() {}
  virtual void OnCanvasGroupChanged() {}
  virtual void OnTriggerEnter(Collider*) {}
  virtual void OnTriggerStay(Collider*) {}
  virtual void OnTriggerExit(Collider*) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationFocus(bool) {}
  virtual void OnApplicationQuit() {}

  // After Instantiate: references that pointed into the original tree are moved to the
  // copy. Components holding such references override this.
  virtual void RemapReferences(const RefRemap&) {}

  bool WasAwoken() const { return awoken_; }
  bool WasStarted() const { return started_; }

 protected:
  // A copy keeps the enabled flag and the component's own fields, not its owner.
  Component(const Component& other);

 private:
  friend class GameObject;
  friend class World;
  friend class ComponentIndex;
  friend GameObject* Instantiate(const GameObject*, Transform*, bool);
  void DestroyNow() override;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableDelivered_ = false;  // OnEnable called and no OnDisable since
  bool startQueued_ = false;
  // Where the component stands in the component lists (see ComponentIndex.h): first
  // on its object (the transform), the lists it is in (bit i: list i), its object.
  bool indexFirst_ = false;
  std::uint16_t indexMask_ = 0;
  int updateSlot_ = -1;  // index in the world's update list
  int indexObject_ = 0;
};

// A component with its own step-wise routines (see Coroutine.h).
class MonoBehaviour : public Component {
 public:
  MonoBehaviour() = default;
  ~MonoBehaviour() override;

 protected:
  MonoBehaviour(const MonoBehaviour& other) : Component(other) {}
};

}  // namespace Engine
