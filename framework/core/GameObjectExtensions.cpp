/*
 * Gives flat, null-tolerant access to an object's transform, hierarchy and active state, taking
 * coordinates as separate floats. Most calls turn the object into its transform through one local
 * helper, which yields null for a null object. Getters then answer a fixed fallback and setters do
 * nothing, so a caller gets no sign that the object was missing. The component and list functions
 * at the end make their own null tests.
 */
#include "framework/core/GameObjectExtensions.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/ui/RectTransform.h"

namespace Game {
namespace {

using Engine::GameObject;
using Engine::Transform;

// Callers must test the result before using it, except where a null transform is itself
// meaningful, as for the parent argument in SetParent and Clone.
Transform* T(const GameObject* go) { return Engine::IsNull(go) ? nullptr : go->transform(); }

}  // namespace

using V3 = Engine::Vector3;
using Q = Engine::Quaternion;

// A zero result is ambiguous: the object may be null or really at the origin.
V3 GameObjectExtensions::GetLocalPosition(const GameObject* go) {
  return T(go) ? T(go)->LocalPosition() : V3(0);
}
V3 GameObjectExtensions::GetPosition(const GameObject* go) { return T(go) ? T(go)->Position() : V3(0); }
void GameObjectExtensions::SetLocalPosition(GameObject* go, float x, float y, float z) {
  if (T(go)) T(go)->SetLocalPosition({x, y, z});
}
void GameObjectExtensions::SetPosition(GameObject* go, float x, float y, float z) {
  if (T(go)) T(go)->SetPosition({x, y, z});
}
Q GameObjectExtensions::GetLocalRotation(const GameObject* go) {
  // The quaternion constructor takes w first, so this fallback is the identity rotation, not a
  // turn about x.
  return T(go) ? T(go)->LocalRotation() : Q(1, 0, 0, 0);
}
Q GameObjectExtensions::GetRotation(const GameObject* go) {
  return T(go) ? T(go)->Rotation() : Q(1, 0, 0, 0);
}
void GameObjectExtensions::SetLocalRotation(GameObject* go, float x, float y, float z, float w) {
  // The parameters arrive as x, y, z, w and are reordered here, because the constructor wants w in
  // front; passing them straight through would give a different rotation.
  if (T(go)) T(go)->SetLocalRotation(Q(w, x, y, z));
}
void GameObjectExtensions::SetRotation(GameObject* go, float x, float y, float z, float w) {
  if (T(go)) T(go)->SetRotation(Q(w, x, y, z));
}
V3 GameObjectExtensions::GetLocalEulerAngles(const GameObject* go) {
  return T(go) ? T(go)->LocalEulerAngles() : V3(0);
}
V3 GameObjectExtensions::GetEulerAngles(const GameObject* go) { return T(go) ? T(go)->EulerAngles() : V3(0); }
void GameObjectExtensions::SetLocalEulerAngles(GameObject* go, float x, float y, float z) {
  if (T(go)) T(go)->SetLocalEulerAngles({x, y, z});
}
void GameObjectExtensions::SetEulerAngles(GameObject* go, float x, float y, float z) {
  if (T(go)) T(go)->SetEulerAngles({x, y, z});
}
// The fallback is zero scale, not one, so copying the scale of a null object onto another would
// collapse it.
V3 GameObjectExtensions::GetLocalScale(const GameObject* go) { return T(go) ? T(go)->LocalScale() : V3(0); }
void GameObjectExtensions::SetLocalScale(GameObject* go, float x, float y, float z) {
  if (T(go)) T(go)->SetLocalScale({x, y, z});
}
V3 GameObjectExtensions::GetForward(const GameObject* go) { return T(go) ? T(go)->Forward() : V3(0); }
void GameObjectExtensions::SetForward(GameObject* go, float x, float y, float z) {
  if (T(go)) T(go)->SetForward({x, y, z});
}

GameObject* GameObjectExtensions::GetParent(const GameObject* go) {
  Transform* p = T(go) ? T(go)->Parent() : nullptr;
  return p ? p->gameObject() : nullptr;
}

bool GameObjectExtensions::SetParent(GameObject* go, GameObject* parent, bool worldPositionStays) {
  if (!T(go)) return false;
  // A null parent is passed on as a null transform; false is returned here only when the object
  // itself is null.
  return T(go)->SetParent(T(parent), worldPositionStays);
}

GameObject* GameObjectExtensions::Clone(const GameObject* source, GameObject* parent,
                                        bool worldPositionStays) {
  if (Engine::IsNull(source)) return nullptr;
  return Engine::Instantiate(source, T(parent), worldPositionStays);
}

void GameObjectExtensions::SetAsFirstSibling(GameObject* go) {
  if (T(go)) T(go)->SetAsFirstSibling();
}
void GameObjectExtensions::SetAsLastSibling(GameObject* go) {
  if (T(go)) T(go)->SetAsLastSibling();
}
void GameObjectExtensions::SetSiblingIndex(GameObject* go, int index) {
  if (T(go)) T(go)->SetSiblingIndex(index);
}
int GameObjectExtensions::GetSiblingIndex(const GameObject* go) {
  // Zero is also the index of a real first sibling, so it does not prove that the object exists.
  return T(go) ? T(go)->GetSiblingIndex() : 0;
}

void GameObjectExtensions::ResetTransform(GameObject* go) {
  Transform* t = T(go);
  if (!t) return;
  t->SetLocalPosition(V3(0));
  t->SetLocalRotation(Q(1, 0, 0, 0));
  t->SetLocalScale(V3(1));
  // UI transforms also get both anchors at 0.5, which makes them one point in the middle of the
  // parent rectangle.
  if (auto* rect = dynamic_cast<Engine::RectTransform*>(t)) {
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetAnchorMin({0.5f, 0.5f});
  }
}

void GameObjectExtensions::Rotate(GameObject* go, float x, float y, float z) {
  if (T(go)) T(go)->Rotate({x, y, z}, false);
}

void GameObjectExtensions::Rotate(GameObject* go, float axisX, float axisY, float axisZ, float angle) {
  Transform* t = T(go);
  const V3 axis(axisX, axisY, axisZ);
  // A near-zero axis has no direction, and normalizing it would divide by about zero and put
  // invalid numbers in the rotation, so the call is dropped.
  if (!t || glm::length(axis) < 1e-12f) return;
  // The angle is in degrees and the axis may have any usable length: (0, 2, 0) with 90 becomes (0,
  // 1, 0) and about 1.571 radians. Multiplying on the right turns the object about its own axes as
  // they stand after its current rotation.
  t->SetLocalRotation(t->LocalRotation() * glm::angleAxis(glm::radians(angle), glm::normalize(axis)));
}

GameObject* GameObjectExtensions::FindChild(const GameObject* go, std::string_view path) {
  Transform* found = T(go) ? T(go)->Find(path) : nullptr;
  return found ? found->gameObject() : nullptr;
}

void GameObjectExtensions::GetPositionEx(const GameObject* go, float& x, float& y, float& z) {
  // The outputs are written even for a null object, as zeros, so old values in them do not
  // survive.
  const V3 p = GetPosition(go);
  x = p.x;
  y = p.y;
  z = p.z;
}

void ComponentExtensions::SetObjActive(Engine::Component* c, bool active) {
  if (!Engine::IsNull(c) && c->gameObject()) c->gameObject()->SetActive(active);
}
bool ComponentExtensions::GetObjActive(const Engine::Component* c) {
  return !Engine::IsNull(c) && c->gameObject() && c->gameObject()->ActiveSelf();
}
bool ComponentExtensions::GetObjActiveInScene(const Engine::Component* c) {
  // Unlike GetObjActive, which reads the object's own flag, this also depends on its ancestors: an
  // active child of an inactive parent gives false here and true there.
  return !Engine::IsNull(c) && c->gameObject() && c->gameObject()->ActiveInHierarchy();
}

void GameObjectStaticExtensions::SetGameObjectsActive(const std::vector<GameObject*>* objs, bool active) {
  if (!objs) return;
  // Null entries are skipped, so one missing object does not stop the rest from being switched.
  for (GameObject* go : *objs)
    if (!Engine::IsNull(go)) go->SetActive(active);
}

}  // namespace Game
