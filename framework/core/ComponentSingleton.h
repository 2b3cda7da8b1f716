#pragma once
// Process-wide manager components. Main thread only; neither base locks.
//
// Velmora::ComponentSingleton<T>: Instance() makes a scene object named after T
//   carrying one T (surviving scene loads) when there is no live instance. Destroying
//   the instance clears it (a stray second T being destroyed leaves the instance in
//   place, so no second manager appears); quitting destroys the instance's object.
//
// Game::ComponentSingleton<T>: the component registers itself when it is made on a
//   scene object; Singleton() never creates one. A second live T is left unregistered
//   with the error line "ComponentSingleton has init twice!!!type name=<T>", and the
//   first stays in force. Destroying the registered component clears the registration;
//   destroying an unregistered duplicate does not.
//
// Derived managers that override OnDestroy or OnApplicationQuit call the base's.

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "framework/core/TypeName.h"

namespace Velmora {

template <class T>
class ComponentSingleton : public Engine::MonoBehaviour {
 public:
  static T* Instance() {
    if (T* live = Live()) return live;
    Engine::GameObject* go = Engine::GameObject::Create(ShortTypeName<T>());
    T* made = go->AddComponent<T>();
    Engine::Object::DontDestroyOnLoad(go);
    instance_ = made;
    return made;
  }
  static bool InstanceExisted() { return Live() != nullptr; }

  void OnDestroy() override {
    if (instance_.RawUnchecked() == this) instance_.Reset();
  }
  void OnApplicationQuit() override {
    if (T* live = Live()) Engine::Object::DestroyImmediate(live->gameObject());
  }

 protected:
  ComponentSingleton() = default;
  ComponentSingleton(const ComponentSingleton& other) : Engine::MonoBehaviour(other) {}

 private:
  static T* Live() {
    Engine::Component* c = instance_.Get();
    return (c && !c->IsDestroying() && !c->gameObject()->IsDestroying()) ? static_cast<T*>(c) : nullptr;
  }
  // A handle reads null once the instance is destroyed, so a stale pointer is never
  // handed out even when a derived OnDestroy forgets the base.
  static inline Engine::Ref<Engine::Component> instance_;
};

}  // namespace Velmora

namespace Game {

template <class T>
class ComponentSingleton : public Engine::MonoBehaviour {
 public:
  static T* Singleton() {
    Engine::Component* c = instance_.Get();
    return c ? static_cast<T*>(c) : nullptr;
  }
  static bool IsExisted() { return instance_.Get() != nullptr; }

  ~ComponentSingleton() override {
    if (instance_.RawUnchecked() == this) instance_.Reset();
  }
  void OnDestroy() override {
    if (instance_.RawUnchecked() == this) instance_.Reset();
  }

 protected:
  // Registration happens as the component is made, so a derived Awake need not call
  // ours (and a copy made by Instantiate is a duplicate like any other).
  ComponentSingleton() { Register(); }
  ComponentSingleton(const ComponentSingleton& other) : Engine::MonoBehaviour(other) { Register(); }

 private:
  void Register() {
    if (instance_.Get() != nullptr) {
      Engine::Debug::LogError("ComponentSingleton has init twice!!!type name=" + Velmora::ShortTypeName<T>());
      return;
    }
    instance_ = Engine::Ref<Engine::Component>(this);
  }
  static inline Engine::Ref<Engine::Component> instance_;
};

}  // namespace Game
