#pragma once
// Scene objects: a name, an active flag, a layer, a tag, a transform and components.
// The world owns every scene object; code holds raw pointers for the moment and
// Ref<GameObject> across frames. Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Engine {

class Scene;

class GameObject final : public Object {
 public:
  // A new active object at the scene root of `scene` (the active scene when null).
  static GameObject* Create(std::string name = "New Game Object", Scene* scene = nullptr);
  // The same, with a transform of type T (for example a rect transform).
  template <class T>
  static GameObject* CreateWithTransform(std::string name = "New Game Object", Scene* scene = nullptr) {
    GameObject* go = Create(std::move(name), scene);
    go->ReplaceTransform(std::make_unique<T>());
    return go;
  }
  ~GameObject() override;

  Transform* transform() const { return transform_; }
  template <class T>
  T* TransformAs() const {
    return dynamic_cast<T*>(transform_);
  }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  // Activating marks the whole tree active before any hook runs, so an Awake or OnEnable
  // sees the objects below its own active (GetComponentInChildren, Find).
  void SetActive(bool active);
  // SetActive(true) of several trees as one: every object is active before the first
  // hook, as the objects of a scene are when the scene is read.
  static void ActivateTogether(const std::vector<GameObject*>& roots);

  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = (layer >= 0 && layer < 32) ? layer : 0; }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  Scene* GetScene() const { return scene_; }

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    RegisterCloner<T>();
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = owned.get();
    if constexpr (std::is_base_of_v<Transform, T>) {
      ReplaceTransform(std::move(owned));
    } else {
      Attach(std::move(owned));
    }
    return raw;
  }
  // By registered type name (see ComponentRegistry); null when the name is unknown.
  Component* AddComponent(std::string_view typeName);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
    return nullptr;
  }
  Component* GetComponent(std::string_view typeName) const;
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->Children())
      if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* go = this; go;
         go = go->transform_->Parent() ? go->transform_->Parent()->gameObject() : nullptr)
      if (T* t = go->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Active objects only, as the engine's Find does.
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  template <class T>
  static T* FindObjectOfType();

  bool SurvivesSceneLoads() const;

  // Used by the component registry so that Instantiate can copy components of type T.
  template <class T>
  static void RegisterCloner();

 private:
  friend class World;
  friend class Transform;
  friend class Object;
  friend GameObject* Instantiate(const GameObject*, Transform*, bool);
  explicit GameObject(std::string name);

  void Attach(std::unique_ptr<Component> c);
  void ReplaceTransform(std::unique_ptr<Transform> t);
  void DestroyNow() override;
  // Recomputes the hierarchy flag below this object and runs the enable/disable hooks.
  void RefreshActive(bool parentActive);
  // Activation in two passes: the flags of the tree, collected in tree order, then the
  // Awake and OnEnable hooks of each object still active when its turn comes.
  void MarkActive(std::vector<Ref<GameObject>>& woken);
  static void RunActivationHooks(const std::vector<Ref<GameObject>>& woken);
  void SetSceneRecursive(Scene* scene);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_->Children())
      child->gameObject()->CollectInChildren<T>(out, includeInactive);
  }

  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  int layer_ = 0;
  std::string tag_ = "Untagged";
  Scene* scene_ = nullptr;
};

// Deep copy of `original` and its tree with components and their fields. The root's
// copy is named "<name>(Clone)". With a parent, worldPositionStays keeps the original's
// world pose, otherwise its local pose is used under the parent.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                        bool worldPositionStays = false);

// Maps objects of an original tree to their copies during Instantiate.
class RefRemap {
 public:
  virtual ~RefRemap() = default;
  virtual Object* Map(Object* original) const = 0;
  template <class T>
  Ref<T> Remap(const Ref<T>& r) const {
    if (!r) return r;
    Object* m = Map(r.Get());
    return m ? Ref<T>(static_cast<T*>(m)) : r;
  }
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace Engine

#include "engine/core/ComponentRegistry.h"

namespace Engine {

template <class T>
void GameObject::RegisterCloner() {
  ComponentRegistry::EnsureCloner<T>();
}

template <class T>
T* GameObject::FindObjectOfType() {
  T* found = nullptr;
  detail::ForEachLiveObject([&](GameObject* go) {
    if (!found && go->ActiveInHierarchy()) found = go->GetComponent<T>();
  });
  return found;
}

}  // namespace Engine
