#pragma once
// The engine's object model: every scene object and component is an Engine::Object.
// Handles (Ref<T>) share a small life record with the object, so a handle to a
// destroyed object reads as null instead of dangling.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {

class Object;

// The editor's hide flags. The stand-in only stores them.
struct HideFlags {
  enum : int {
    None = 0,
    HideInHierarchy = 1,
    HideInInspector = 2,
    DontSaveInEditor = 4,
    NotEditable = 8,
    DontSaveInBuild = 16,
    DontUnloadUnusedAsset = 32,
    DontSave = 52,
    HideAndDontSave = 61,
  };
};

// Shared between an object and every handle to it. Main thread only.
struct ObjectLife {
  bool alive = true;
};

class Object {
 public:
  Object();
  explicit Object(std::string name);
  virtual ~Object();

  Object(Object&&) = delete;
  Object& operator=(const Object&) = delete;
  Object& operator=(Object&&) = delete;

  // Virtual because a component is named by its object (see Component).
  virtual const std::string& Name() const { return name_; }
  virtual void SetName(std::string name) { name_ = std::move(name); }
  // Renames in the name's own storage, so an object renamed back and forth (a pooled
  // one) stops allocating once its name has grown to the longest it takes.
  void AssignName(std::string_view name) { name_.assign(name); }
  int GetInstanceID() const { return id_; }
  int hideFlags() const { return hideFlags_; }
  void SetHideFlags(int flags) { hideFlags_ = flags; }

  // True from Destroy until the end of the frame, when the object really goes.
  bool IsDestroying() const { return destroying_; }
  // False once the object has been destroyed (handles then read as null).
  bool IsAlive() const { return life_->alive; }

  const std::shared_ptr<ObjectLife>& Life() const { return life_; }

  // The engine's Object.Destroy: deferred to the end of the frame.
  static void Destroy(Object* obj, float delaySeconds = 0.0f);
  // Destroys at once; handles read as null on return.
  static void DestroyImmediate(Object* obj);
  // Keeps a root scene object (and its tree) alive across single-mode scene loads.
  static void DontDestroyOnLoad(Object* obj);

 protected:
  // Copies the name only: a copy is a new object with its own identity and life.
  Object(const Object& other);

  friend class World;
  friend class GameObject;
  // Called once when the object is really destroyed, before its life ends.
  virtual void DestroyNow() = 0;
  void MarkDestroying() { destroying_ = true; }
  void EndLife() { life_->alive = false; }

 private:
  std::string name_;
  int id_;
  bool destroying_ = false;
  int hideFlags_ = HideFlags::None;
  std::shared_ptr<ObjectLife> life_;
};

// A handle to an engine object that compares equal to null once the object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* obj) : ptr_(obj) {
    if (obj) life_ = obj->Life();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : life_(other.LifeRecord()), ptr_(other.RawUnchecked()) {}

  T* Get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  void Reset() {
    life_.reset();
    ptr_ = nullptr;
  }

  // Same object, or both null (a destroyed object equals null).
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
  }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* other) const { return Get() == other; }

  const std::shared_ptr<ObjectLife>& LifeRecord() const { return life_; }
  T* RawUnchecked() const { return ptr_; }

 private:
  std::shared_ptr<ObjectLife> life_;
  T* ptr_ = nullptr;
};

// Unity-style null test that also works on raw pointers to engine objects.
inline bool IsNull(const Object* obj) { return obj == nullptr || !obj->IsAlive(); }

}  // namespace Engine
