/*
 * Each object takes its id from one process-wide counter and gets its own life record. Destruction
 * is handed to the World, which queues it or runs it at once; null or already dead objects are
 * ignored.
 */
#include "engine/core/Object.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Engine {
namespace {
int g_nextInstanceId = 1;
}

Object::Object() : Object(std::string()) {}

Object::Object(std::string name)
    : name_(std::move(name)), id_(g_nextInstanceId++), life_(std::make_shared<ObjectLife>()) {}

Object::Object(const Object& other) : Object(other.name_) {}

// Handles share the record and can outlive the object, so it has to read as dead from here on.
Object::~Object() { life_->alive = false; }

void Object::Destroy(Object* obj, float delaySeconds) {
  if (IsNull(obj)) return;
  World::Get().QueueDestroy(obj, delaySeconds);
}

void Object::DestroyImmediate(Object* obj) {
  if (IsNull(obj)) return;
  World::Get().DestroyImmediate(obj);
}

void Object::DontDestroyOnLoad(Object* obj) {
  if (IsNull(obj)) return;
  GameObject* go = dynamic_cast<GameObject*>(obj);
  if (!go) {
    if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
  }
  if (!go) return;
  if (go->transform()->Parent() != nullptr) {
    Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
    return;
  }
  Scene* persistent = World::Get().PersistentScene();
  if (go->GetScene() == persistent) return;
  // Leaves the old root list first, while GetScene still gives the old scene.
  World::Get().SceneRootRemove(go->GetScene(), go);
  go->SetSceneRecursive(persistent);
  World::Get().SceneRootAdd(persistent, go);
}

}  // namespace Engine
