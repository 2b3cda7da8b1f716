#pragma once
// A component reference that forgets its component once the carrying scene object has
// been destroyed, so a holder never reaches through a dead object. Main thread only.

#include "engine/core/GameObject.h"

namespace Orlith {

template <class T>
class AutoFreeComponent {
 public:
  AutoFreeComponent() = default;
  AutoFreeComponent(T* value) { Set(value); }

  void Set(T* value) {
    component = Engine::Ref<T>(value);
    comObj = Engine::Ref<Engine::GameObject>(value ? value->gameObject() : nullptr);
  }

  T* Get() {
    if (!comObj) {
      component.Reset();
      comObj.Reset();
      return nullptr;
    }
    return component.Get();
  }

 private:
  Engine::Ref<T> component;
  Engine::Ref<Engine::GameObject> comObj;
};

}  // namespace Orlith
