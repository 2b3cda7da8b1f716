/*
 * Looks up or adds components by registered type name, and moves, relayers or searches scene
 * transforms. A null object is accepted throughout: lookups answer null or false, and setters do
 * nothing. The forms taking a component test only that component, then hand its game object to the
 * object forms, which test it again.
 */
#include "framework/core/ComponentExtensions.h"

#include <vector>

namespace Velmora {

Engine::Component* GameObjectExtensions::GetOrAddComponent(Engine::GameObject* go,
                                                           std::string_view typeName) {
  if (Engine::IsNull(go)) return nullptr;
  // An existing component is returned first, so repeated calls do not pile up duplicates.
  if (Engine::Component* c = go->GetComponent(typeName)) return c;
  return go->AddComponent(typeName);
}

bool GameObjectExtensions::HasComponent(const Engine::GameObject* go, std::string_view typeName) {
  return !Engine::IsNull(go) && go->GetComponent(typeName) != nullptr;
}

void GameObjectExtensions::SetLayerRecursively(Engine::GameObject* go, int layer) {
  if (Engine::IsNull(go)) return;
  go->SetLayer(layer);
  for (Engine::Transform* child : go->transform()->Children())
    SetLayerRecursively(child->gameObject(), layer);
}

Engine::Component* ComponentExtensions::GetOrAddComponent(const Engine::Component* c,
                                                          std::string_view typeName) {
  return Engine::IsNull(c) ? nullptr : GameObjectExtensions::GetOrAddComponent(c->gameObject(), typeName);
}

bool ComponentExtensions::HasComponent(const Engine::Component* c, std::string_view typeName) {
  return !Engine::IsNull(c) && GameObjectExtensions::HasComponent(c->gameObject(), typeName);
}

void TransformExtensions::SetPosition(Engine::Transform* t, float x, float y, float z) {
  if (!Engine::IsNull(t)) t->SetPosition({x, y, z});
}
void TransformExtensions::SetLocalPosition(Engine::Transform* t, float x, float y, float z) {
  if (!Engine::IsNull(t)) t->SetLocalPosition({x, y, z});
}
void TransformExtensions::SetLocalScale(Engine::Transform* t, float x, float y, float z) {
  if (!Engine::IsNull(t)) t->SetLocalScale({x, y, z});
}

Engine::Transform* TransformExtensions::FindHard(Engine::Transform* t, std::string_view path) {
  if (Engine::IsNull(t)) return nullptr;
  Engine::Transform* cur = t;
  size_t start = 0;
  while (true) {
    // For "a/b" the first pass takes "a" and moves start to 2; the second finds no slash, takes
    // "b" and returns that child. An empty path or a trailing slash gives an empty segment, which
    // matches only a child with an empty name.
    const size_t slash = path.find('/', start);
    const std::string_view segment =
        path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    Engine::Transform* next = nullptr;
    // The first sibling with the name wins and there is no backtracking: if it lacks the next
    // segment, a later sibling of the same name is not tried.
    for (Engine::Transform* child : cur->Children())
      if (child->gameObject()->Name() == segment) {
        next = child;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) return cur;
    start = slash + 1;
  }
}

Engine::Transform* TransformExtensions::FindByName(Engine::Transform* t, std::string_view name) {
  if (Engine::IsNull(t)) return nullptr;
  if (t->gameObject()->Name() == name) return t;
  // One child's whole subtree is searched before the next child, so a deep match under the first
  // child beats a direct match on the second.
  for (Engine::Transform* child : t->Children())
    if (Engine::Transform* found = FindByName(child, name)) return found;
  return nullptr;
}

}  // namespace Velmora
