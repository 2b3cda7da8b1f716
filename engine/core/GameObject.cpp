/*
 * Builds scene objects, switches them on and off, finds them and copies whole trees. Activation
 * has two passes: MarkActive sets the flags of a tree and collects its objects, then
 * RunActivationHooks delivers Awake and OnEnable and queues Start. Instantiate links and fills its
 * copies while they are inactive and then enters the same path through RefreshActive. Each
 * component's awoken_, enableDelivered_ and started_ flags record which hooks it has had, so
 * nested activations do not repeat them. Slot 0 of components_ holds the transform, which these
 * hook loops skip.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/ComponentIndex.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

// A list for one activation, taken from and given back to a free list: objects switched
// on every frame (pooled ones) allocate nothing once warm, and an activation started from
// a hook of another takes a list of its own.
template <class T>
class ScratchList {
 public:
  ScratchList() {
    std::vector<std::vector<T>>& free = Free();
    if (!free.empty()) {
      list = std::move(free.back());
      free.pop_back();
    }
  }
  ~ScratchList() {
    // clear() destroys the elements but keeps the capacity, which is what makes the next use free
    // of allocation.
    list.clear();
    Free().push_back(std::move(list));
  }
  ScratchList(const ScratchList&) = delete;
  ScratchList& operator=(const ScratchList&) = delete;
  std::vector<T> list;

 private:
  static std::vector<std::vector<T>>& Free() {
    static std::vector<std::vector<T>> free;
    return free;
  }
};

void Activate(Component* c) {
  if (!c->IsDestroying()) World::Get().RegisterForUpdates(c);
}

}  // namespace

namespace detail {
void ForEachLiveObject(const std::function<void(GameObject*)>& fn) { World::ForEachGameObject(fn); }
}  // namespace detail

// The transform is put in directly with its hook flags already set, so it gets neither Awake nor
// OnEnable. It must be the first component: ReplaceTransform overwrites slot 0 and Instantiate
// copies the others from slot 1.
GameObject::GameObject(std::string name) : Object(std::move(name)) {
  auto t = std::make_unique<Transform>();
  t->gameObject_ = this;
  t->awoken_ = true;
  t->enableDelivered_ = true;
  transform_ = t.get();
  components_.push_back(std::move(t));
  ComponentIndex::Attached(transform_);
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Scene* scene) {
  return World::Get().NewGameObject(std::move(name), scene);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  ComponentIndex::Attached(raw);
  if (!activeInHierarchy_) return;  // Awake waits until the object is first active
  // Set before the hook runs, so an activation started from inside Awake does not call Awake a
  // second time.
  raw->awoken_ = true;
  Activate(raw);
  CallGuarded([&] { raw->Awake(); });
  // Tested after Awake, which may have disabled or destroyed the component, or switched the object
  // off and on so that OnEnable was already delivered.
  if (raw->enabled_ && !raw->enableDelivered_ && !raw->IsDestroying()) {
    raw->enableDelivered_ = true;
    CallGuarded([&] { raw->OnEnable(); });
    World::Get().QueueStart(raw);
  }
}

// Swaps in a transform of another type while keeping pose, parent and children. Pointers to the
// old transform dangle afterwards, so callers must fetch transform() again.
void GameObject::ReplaceTransform(std::unique_ptr<Transform> t) {
  Transform* old = transform_;
  t->gameObject_ = this;
  t->awoken_ = true;
  t->enableDelivered_ = true;
  t->CopyPoseFrom(*old);
  t->parent_ = old->parent_;
  t->children_ = std::move(old->children_);
  for (Transform* child : t->children_) child->parent_ = t.get();
  // Replaced in place to keep the sibling order: [A, old, B] becomes [A, new, B].
  if (t->parent_) std::replace(t->parent_->children_.begin(), t->parent_->children_.end(), old, t.get());
  transform_ = t.get();
  // Must come before the next line, which frees the old transform.
  old->EndLife();
  components_[0] = std::move(t);
  ComponentIndex::Attached(transform_);
}

Component* GameObject::AddComponent(std::string_view typeName) {
  auto c = ComponentRegistry::Create(typeName);
  if (!c) {
    Debug::LogError("Can't add component: unknown type '" + std::string(typeName) + "'");
    return nullptr;
  }
  Component* raw = c.get();
  if (auto* t = dynamic_cast<Transform*>(raw)) {
    // A unique_ptr<Component> does not convert to a unique_ptr<Transform>, so ownership is
    // released here and taken up again by the new pointer.
    c.release();
    ReplaceTransform(std::unique_ptr<Transform>(t));
  } else {
    Attach(std::move(c));
  }
  return raw;
}

Component* GameObject::GetComponent(std::string_view typeName) const {
  const ComponentType* type = ComponentRegistry::Find(typeName);
  if (!type) return nullptr;
  for (const auto& c : components_) {
    const Component& component = *c;
    // Compares the exact type, so a derived component is not found under its base's name, whereas
    // the template GetComponent<T> does find it.
    if (!component.IsDestroying() && std::type_index(typeid(component)) == type->type) return c.get();
  }
  return nullptr;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Transform* p = transform_->Parent();
  // Below an inactive parent only activeSelf_ changes: the hierarchy flag stays false and
  // RefreshActive returns at once.
  RefreshActive(p ? p->gameObject()->ActiveInHierarchy() : true);
}

void GameObject::ActivateTogether(const std::vector<GameObject*>& roots) {
  std::vector<Ref<GameObject>> woken;
  for (GameObject* root : roots) {
    if (IsNull(root) || root->activeSelf_) continue;
    root->activeSelf_ = true;
    Transform* p = root->transform_->Parent();
    // A root may lie below another root in the list, in either order. With [child, parent] the
    // child is passed over here and collected through its parent; with [parent, child] the
    // parent's walk skips it and it is collected on its own turn. Both ways it is woken once.
    if ((!p || p->gameObject()->ActiveInHierarchy()) && !root->activeInHierarchy_) root->MarkActive(woken);
  }
  RunActivationHooks(woken);
}

void GameObject::RefreshActive(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  if (now == activeInHierarchy_) return;
  if (now) {
    ScratchList<Ref<GameObject>> woken;
    MarkActive(woken.list);
    RunActivationHooks(woken.list);
    return;
  }
  // Cleared before the hooks, so OnDisable sees its own object inactive. The children are switched
  // off after it, parent first.
  activeInHierarchy_ = false;
  // Index loop: a hook may add components to this object.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->IsDestroying() || c == transform_) continue;
    if (c->enableDelivered_) {
      // Only components that got OnEnable get OnDisable. The flag is cleared first so that a
      // nested change cannot deliver it twice; awoken_ stays set, so the next activation brings
      // OnEnable without Awake.
      c->enableDelivered_ = false;
      CallGuarded([&] { c->OnDisable(); });
    }
  }
  // Runs after the OnDisable hooks, so coroutines started in them are stopped too.
  for (const auto& c : components_) StopAllCoroutines(c.get());
  // A copy, because an OnDisable further down may change the child list during the walk.
  const std::vector<Transform*> children = transform_->Children();
  for (Transform* child : children) child->gameObject()->RefreshActive(false);
}

void GameObject::MarkActive(std::vector<Ref<GameObject>>& woken) {
  // Iterative: trees may be as deep as the template bound allows.
  ScratchList<GameObject*> scratch;
  std::vector<GameObject*>& open = scratch.list;
  open.push_back(this);
  while (!open.empty()) {
    GameObject* go = open.back();
    open.pop_back();
    go->activeInHierarchy_ = true;
    woken.emplace_back(go);
    const auto& children = go->transform_->Children();
    // Pushed in reverse so that the stack pops them in sibling order. For a root with children A
    // and B, where A has a child A1, the order is root, A, A1, B. A child with activeSelf_ false
    // is left out with everything below it.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      GameObject* child = (*it)->gameObject();
      if (child->activeSelf_ && !child->activeInHierarchy_) open.push_back(child);
    }
  }
}

void GameObject::RunActivationHooks(const std::vector<Ref<GameObject>>& woken) {
  for (const Ref<GameObject>& ref : woken) {
    GameObject* go = ref.Get();
    // An earlier hook may have destroyed or hidden it again.
    if (!go || go->IsDestroying() || !go->activeInHierarchy_) continue;
    // Index loop: a hook may add components to this object.
    for (size_t i = 0; i < go->components_.size(); ++i) {
      Component* c = go->components_[i].get();
      if (c->IsDestroying() || c == go->transform_) continue;
      if (!c->awoken_) {
        c->awoken_ = true;
        Activate(c);
        CallGuarded([&] { c->Awake(); });
      }
      // Awake runs even for a disabled component, but OnEnable needs enabled_. The object's flag
      // is read again because Awake may have hidden it.
      if (c->enabled_ && !c->enableDelivered_ && go->activeInHierarchy_ && !c->IsDestroying()) {
        c->enableDelivered_ = true;
        CallGuarded([&] { c->OnEnable(); });
        // Start comes once in a component's life, so one that has started is not queued when it is
        // switched on again.
        if (!c->started_) World::Get().QueueStart(c);
      }
    }
  }
}

void GameObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (Transform* child : transform_->Children()) child->gameObject()->SetSceneRecursive(scene);
}

bool GameObject::SurvivesSceneLoads() const { return scene_ && scene_->persistent_; }

void GameObject::DestroyNow() {
  // The world tears the tree down (see World::DestroyImmediate).
}

GameObject* GameObject::Find(std::string_view name) {
  GameObject* found = nullptr;
  World::ForEachGameObject([&](GameObject* go) {
    // The walk cannot be stopped early, so the test on found keeps the first match.
    if (!found && go->ActiveInHierarchy() && !go->IsDestroying() && go->Name() == name) found = go;
  });
  return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  GameObject* found = nullptr;
  World::ForEachGameObject([&](GameObject* go) {
    if (!found && go->ActiveInHierarchy() && !go->IsDestroying() && go->tag_ == tag) found = go;
  });
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  World::ForEachGameObject([&](GameObject* go) {
    if (go->ActiveInHierarchy() && !go->IsDestroying() && go->tag_ == tag) out.push_back(go);
  });
  return out;
}

namespace {

class MapRemap final : public RefRemap {
 public:
  std::unordered_map<Object*, Object*> map;
  Object* Map(Object* original) const override {
    auto it = map.find(original);
    // Null means the object is outside the copied tree; RefRemap::Remap then keeps the original
    // reference.
    return it == map.end() ? nullptr : it->second;
  }
};

}  // namespace

// Copies a tree without running any hook: every copy starts inactive in the hierarchy
// and is woken once the whole tree exists.
static GameObject* CloneTree(const GameObject* src, Scene* scene, MapRemap& remap) {
  // Makes a single bare node; Instantiate links the nodes and fills in their components.
  GameObject* dst = World::Get().NewGameObject(src->Name(), scene);
  // A new object starts among the scene's roots. Each copy is taken out, and only the finished
  // root is put back, so children are never listed as roots.
  World::Get().SceneRootRemove(scene, dst);
  remap.map[const_cast<GameObject*>(src)] = dst;
  dst->SetLayer(src->Layer());
  dst->SetTag(src->Tag());
  return dst;
}

// Works in passes: nodes, components, references, placement, activation. Components are pushed
// straight into the list rather than through Attach, so no Awake can see a half-built tree.
GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
  if (IsNull(original)) {
    Debug::LogError("The Object you want to instantiate is null.");
    return nullptr;
  }
  Scene* scene = parent ? parent->gameObject()->GetScene() : SceneManager::GetActiveScene();
  MapRemap remap;
  std::vector<std::pair<const GameObject*, GameObject*>> nodes;

  // Build the node tree breadth-first.
  GameObject* root = CloneTree(original, scene, remap);
  nodes.emplace_back(original, root);
  for (size_t i = 0; i < nodes.size(); ++i) {
    // Copied by value, since emplace_back below may move the vector's storage.
    auto [src, dst] = nodes[i];
    // New objects start active in the hierarchy; without this reset the final RefreshActive would
    // see no change and run no hooks.
    dst->activeInHierarchy_ = false;
    dst->activeSelf_ = src->activeSelf_;
    for (Transform* child : src->transform()->Children()) {
      GameObject* copy = CloneTree(child->gameObject(), scene, remap);
      copy->transform_->parent_ = dst->transform_;
      dst->transform_->children_.push_back(copy->transform_);
      nodes.emplace_back(child->gameObject(), copy);
    }
  }
  // Components, with the transform first so the pose comes across.
  for (auto [src, dst] : nodes) {
    const Transform* st = src->transform();
    if (typeid(*st) != typeid(Transform)) {
      if (auto c = ComponentRegistry::Clone(*st)) {
        dst->ReplaceTransform(std::unique_ptr<Transform>(static_cast<Transform*>(c.release())));
      }
    }
    dst->transform_->CopyPoseFrom(*st);
    // Recorded after a possible ReplaceTransform, which frees the transform the copy was created
    // with.
    remap.map[const_cast<Transform*>(st)] = dst->transform_;
    for (size_t i = 1; i < src->components_.size(); ++i) {
      const Component* sc = src->components_[i].get();
      if (sc->IsDestroying()) continue;
      auto copy = ComponentRegistry::Clone(*sc);
      // A component that cannot be copied is left out with a warning and the rest of the tree is
      // still built.
      if (!copy) {
        Debug::LogWarning("Instantiate: component type cannot be copied on '" + src->Name() + "'");
        continue;
      }
      copy->gameObject_ = dst;
      copy->SetName(sc->Name());
      remap.map[const_cast<Component*>(sc)] = copy.get();
      dst->components_.push_back(std::move(copy));
      ComponentIndex::Attached(dst->components_.back().get());
    }
  }
  // Needs the complete map: a component on the first node may refer to one on the last.
  for (auto [src, dst] : nodes)
    for (const auto& c : dst->components_) c->RemapReferences(remap);

  root->SetName(original->Name() + "(Clone)");
  root->transform_->parent_ = nullptr;
  if (!parent) {
    // The original's world position and rotation become the root's local ones, while the scale
    // stays the local scale copied earlier. An original at local x 1 under an unrotated, unscaled
    // parent at x 10 gives a copy at x 11.
    root->transform_->localPosition_ = original->transform()->Position();
    root->transform_->localRotation_ = original->transform()->Rotation();
  }
  World::Get().SceneRootAdd(scene, root);
  if (parent) {
    if (!worldPositionStays) {
      root->transform_->CopyPoseFrom(*original->transform());
    } else {
      root->transform_->localPosition_ = original->transform()->Position();
      root->transform_->localRotation_ = original->transform()->Rotation();
      root->transform_->localScale_ = original->transform()->LossyScale();
    }
    // Attach without moving the pose again: SetParent(worldPositionStays) would keep the
    // world pose we just computed for the stays case, and the local pose otherwise.
    root->transform_->SetParent(parent, worldPositionStays);
  }
  const bool parentActive = parent ? parent->gameObject()->ActiveInHierarchy() : true;
  // The first point where hooks of the copies run. If the original's own flag is off, the copy
  // stays inactive and its Awake waits for a later SetActive(true).
  root->RefreshActive(parentActive);
  return root;
}

}  // namespace Engine
