#pragma once
// The engine's memory clean-up requests: a full collection of the managed heap and the
// unload of every asset that nothing references. The stand-in has no managed heap and
// frees assets with their last reference, so it only counts the requests, for tests.
// Main thread only.

namespace Engine {

struct GC {
  static void Collect() { ++collections_; }
  static int CollectionCount() { return collections_; }

 private:
  static inline int collections_ = 0;
};

struct Resources {
  static void UnloadUnusedAssets() { ++unloadRequests_; }
  static int UnloadRequestCount() { return unloadRequests_; }

 private:
  static inline int unloadRequests_ = 0;
};

}  // namespace Engine
