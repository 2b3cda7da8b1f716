#pragma once
// The game's forms on scene objects and components: plain numbers in and out, so the
// Lua scripts can move, turn, parent and find objects without building vectors. Each
// operation works on the object's transform and keeps no state. A null object is a
// no-op (getters return zero values). Main thread only.

#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace Game {

struct GameObjectExtensions {
  using GameObject = Engine::GameObject;
  using Vector3 = Engine::Vector3;
  using Quaternion = Engine::Quaternion;

  static Vector3 GetLocalPosition(const GameObject* go);
  static Vector3 GetPosition(const GameObject* go);
  static void SetLocalPosition(GameObject* go, float x, float y, float z);
  static void SetPosition(GameObject* go, float x, float y, float z);
  static Quaternion GetLocalRotation(const GameObject* go);
  static Quaternion GetRotation(const GameObject* go);
  static void SetLocalRotation(GameObject* go, float x, float y, float z, float w);
  static void SetRotation(GameObject* go, float x, float y, float z, float w);
  static Vector3 GetLocalEulerAngles(const GameObject* go);
  static Vector3 GetEulerAngles(const GameObject* go);
  static void SetLocalEulerAngles(GameObject* go, float x, float y, float z);
  static void SetEulerAngles(GameObject* go, float x, float y, float z);
  static Vector3 GetLocalScale(const GameObject* go);
  static void SetLocalScale(GameObject* go, float x, float y, float z);
  static Vector3 GetForward(const GameObject* go);
  static void SetForward(GameObject* go, float x, float y, float z);

  // The parent's object, or null at the scene root.
  static GameObject* GetParent(const GameObject* go);
  // Null `parent` detaches to the scene root. False when refused (a cycle).
  static bool SetParent(GameObject* go, GameObject* parent, bool worldPositionStays);
  // A new copy of `source` under `parent` (null: the scene root).
  static GameObject* Clone(const GameObject* source, GameObject* parent, bool worldPositionStays);

  static void SetAsFirstSibling(GameObject* go);
  static void SetAsLastSibling(GameObject* go);
  static void SetSiblingIndex(GameObject* go, int index);
  static int GetSiblingIndex(const GameObject* go);

  // Identity local pose; a rect transform also gets both anchors at the centre.
  static void ResetTransform(GameObject* go);
  // By Euler angles (degrees) in the object's own space.
  static void Rotate(GameObject* go, float x, float y, float z);
  // About an axis of the object's own space by `angle` degrees.
  static void Rotate(GameObject* go, float axisX, float axisY, float axisZ, float angle);
  // Child by name or slash-separated path, or null.
  static GameObject* FindChild(const GameObject* go, std::string_view path);
  static void GetPositionEx(const GameObject* go, float& x, float& y, float& z);
};

struct ComponentExtensions {
  static void SetObjActive(Engine::Component* c, bool active);
  static bool GetObjActive(const Engine::Component* c);
  static bool GetObjActiveInScene(const Engine::Component* c);
};

struct GameObjectStaticExtensions {
  // No list does nothing; null or destroyed elements are skipped.
  static void SetGameObjectsActive(const std::vector<Engine::GameObject*>* objs, bool active);
};

}  // namespace Game
