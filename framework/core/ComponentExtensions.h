#pragma once
// Component lookups and transform helpers the framework and the rendering kit add to
// scene objects, components and transforms. Each family has a typed form and a form
// taking the registered type name (see Engine::ComponentRegistry). Main thread only.

#include <string_view>

#include "engine/core/GameObject.h"

namespace Velmora {

struct GameObjectExtensions {
  // The object's first component of type T, or a new one added to it.
  template <class T>
  static T* GetOrAddComponent(Engine::GameObject* go) {
    if (Engine::IsNull(go)) return nullptr;
    if (T* c = go->GetComponent<T>()) return c;
    return go->AddComponent<T>();
  }
  template <class T>
  static bool HasComponent(const Engine::GameObject* go) {
    return !Engine::IsNull(go) && go->GetComponent<T>() != nullptr;
  }
  // Null for an unknown type name.
  static Engine::Component* GetOrAddComponent(Engine::GameObject* go, std::string_view typeName);
  static bool HasComponent(const Engine::GameObject* go, std::string_view typeName);
  // The object and, depth first, every descendant.
  static void SetLayerRecursively(Engine::GameObject* go, int layer);
};

struct ComponentExtensions {
  template <class T>
  static T* GetOrAddComponent(const Engine::Component* c) {
    return Engine::IsNull(c) ? nullptr : GameObjectExtensions::GetOrAddComponent<T>(c->gameObject());
  }
  template <class T>
  static bool HasComponent(const Engine::Component* c) {
    return !Engine::IsNull(c) && GameObjectExtensions::HasComponent<T>(c->gameObject());
  }
  static Engine::Component* GetOrAddComponent(const Engine::Component* c, std::string_view typeName);
  static bool HasComponent(const Engine::Component* c, std::string_view typeName);
};

struct TransformExtensions {
  static void SetPosition(Engine::Transform* t, float x, float y, float z);
  static void SetLocalPosition(Engine::Transform* t, float x, float y, float z);
  static void SetLocalScale(Engine::Transform* t, float x, float y, float z);
  // Segment by segment through direct children, names compared exactly; null as soon
  // as a segment has no match.
  static Engine::Transform* FindHard(Engine::Transform* t, std::string_view path);
  // Depth-first pre-order, the transform itself first.
  static Engine::Transform* FindByName(Engine::Transform* t, std::string_view name);
};

}  // namespace Velmora

namespace Orlith {

// The rendering kit's copy of the framework's lookups.
struct GameObjectExtensions {
  template <class T>
  static T* GetOrAddComponent(Engine::GameObject* go) {
    return Velmora::GameObjectExtensions::GetOrAddComponent<T>(go);
  }
  template <class T>
  static bool HasComponent(const Engine::GameObject* go) {
    return Velmora::GameObjectExtensions::HasComponent<T>(go);
  }
  static Engine::Component* GetOrAddComponent(Engine::GameObject* go, std::string_view typeName) {
    return Velmora::GameObjectExtensions::GetOrAddComponent(go, typeName);
  }
  static bool HasComponent(const Engine::GameObject* go, std::string_view typeName) {
    return Velmora::GameObjectExtensions::HasComponent(go, typeName);
  }
  static void SetLayerRecursively(Engine::GameObject* go, int layer) {
    Velmora::GameObjectExtensions::SetLayerRecursively(go, layer);
  }
};

}  // namespace Orlith
