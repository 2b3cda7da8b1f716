#pragma once
// Process-wide instances of plain manager objects. Main thread only; neither base locks.
//
//   class CullingManager : public Velmora::Singleton<CullingManager> { ... };
//   CullingManager::Instance().Add(...);
//
// Velmora::Singleton<T>: made by the first Instance(), never dropped.
// Game::SingletonT<T>:   made by the first Singleton(), dropped by Release(); the next
//                        Singleton() makes a fresh one.

#include <memory>

namespace Velmora {

template <class T>
class Singleton {
 public:
  static T& Instance() {
    static T* instance = new T();  // lives for the process
    return *instance;
  }

 protected:
  Singleton() = default;
};

}  // namespace Velmora

namespace Game {

template <class T>
class SingletonT {
 public:
  static T& Singleton() {
    if (!instance_) instance_.reset(new T());
    return *instance_;
  }
  static bool IsExisted() { return instance_ != nullptr; }
  static void Release() { instance_.reset(); }

 protected:
  SingletonT() = default;

 private:
  static inline std::unique_ptr<T> instance_;
};

}  // namespace Game
