#pragma once
// A stack of reusable plain objects with actions on get and on release. Elements are
// shared handles so that a pooled element keeps its identity (the same list comes back)
// and an element a caller forgets to give back is simply freed. Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Debug.h"

namespace Game {

template <class T>
class ObjectPool {
 public:
  using Element = std::shared_ptr<T>;
  using Action = std::function<void(T&)>;

  explicit ObjectPool(Action actionOnGet = {}, Action actionOnRelease = {})
      : m_ActionOnGet(std::move(actionOnGet)), m_ActionOnRelease(std::move(actionOnRelease)) {}

  Element Get() {
    Element element;
    if (m_Stack.empty()) {
      element = std::make_shared<T>();
      ++countAll_;
    } else {
      element = std::move(m_Stack.back());
      m_Stack.pop_back();
    }
    if (m_ActionOnGet) m_ActionOnGet(*element);
    return element;
  }

  // Only a repeat of the last release is caught: callers rely on the check being cheap,
  // so an element deeper in the stack is not searched for.
  void Release(const Element& element) {
    if (!element) {
      Engine::Debug::LogError("ObjectPool: a null element cannot be released to the pool.");
      return;
    }
    if (!m_Stack.empty() && m_Stack.back() == element) {
      Engine::Debug::LogError("Internal error. Trying to destroy object that is already released to pool.");
      return;
    }
    if (m_ActionOnRelease) m_ActionOnRelease(*element);
    m_Stack.push_back(element);
  }

  int countAll() const { return countAll_; }
  void countAll(int value) { countAll_ = value; }
  int countInactive() const { return static_cast<int>(m_Stack.size()); }
  int countActive() const { return countAll_ - countInactive(); }

 private:
  std::vector<Element> m_Stack;
  Action m_ActionOnGet;
  Action m_ActionOnRelease;
  int countAll_ = 0;
};

}  // namespace Game
