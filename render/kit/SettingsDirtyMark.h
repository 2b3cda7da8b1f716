#pragma once
// Whether a settings object changed since it was last applied. Every setter stores
// through the mark, so no setter can forget to raise it; a new object starts marked,
// because it has never been applied.

#include <utility>

namespace Orlith {

class SettingsDirtyMark {
 public:
  template <class T, class V>
  void Store(T& field, V&& v) {
    field = std::forward<V>(v);
    set_ = true;
  }
  void Mark() { set_ = true; }
  void Clear() { set_ = false; }
  bool IsSet() const { return set_; }

 private:
  bool set_ = true;
};

}  // namespace Orlith
