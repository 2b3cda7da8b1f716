#pragma once
// What the render pass reads each frame without walking the scene: the live lists of
// cameras, renderers and hook implementers (engine/core/ComponentIndex.h), and short
// copies of them taken before the pass calls out. Main thread only.

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/ComponentIndex.h"
#include "engine/render/Camera.h"

namespace Engine {

// A stretch at the end of one buffer per item type, given back when it goes out of
// scope. Nested renders (a hook rendering another camera) stack their stretches on the
// same buffer, so after the first frames nothing is allocated. Items are reached by
// index: a nested stretch may move the buffer. Only the newest stretch of a type grows.
template <class T>
class ScratchList {
 public:
  ScratchList() : buffer_(Buffer()), base_(buffer_.size()) {}
  ~ScratchList() { buffer_.erase(buffer_.begin() + static_cast<std::ptrdiff_t>(base_), buffer_.end()); }
  ScratchList(const ScratchList&) = delete;
  ScratchList& operator=(const ScratchList&) = delete;

  void push_back(T item) { buffer_.push_back(std::move(item)); }
  std::size_t size() const { return buffer_.size() - base_; }
  bool empty() const { return size() == 0; }
  T& operator[](std::size_t i) { return buffer_[base_ + i]; }

 private:
  static std::vector<T>& Buffer() {
    static std::vector<T> buffer;
    return buffer;
  }
  std::vector<T>& buffer_;
  std::size_t base_;
};

// Appends the entries of every enabled camera on an active object to `out`, lowest
// depth first; cameras of equal depth keep the order the scene walk finds them in.
inline void EnabledCamerasByDepth(ScratchList<ComponentIndex::Entry>& out) {
  const ComponentList<Camera>& cameras = ComponentList<Camera>::Get();
  const auto depth = [](const ComponentIndex::Entry& e) { return static_cast<Camera*>(e.item)->Depth(); };
  const std::size_t first = out.size();
  for (std::size_t i = 0; i < cameras.size(); ++i) {
    if (!cameras.At(i)->IsActiveAndEnabled()) continue;
    out.push_back(cameras[i]);
    // Insertion: a handful of cameras, stable, and no buffer of its own.
    for (std::size_t j = out.size() - 1; j > first && depth(out[j - 1]) > depth(out[j]); --j)
      std::swap(out[j], out[j - 1]);
  }
}

}  // namespace Engine
