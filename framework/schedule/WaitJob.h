#pragma once
// Counts outstanding asynchronous jobs and runs a completion action once all of them
// have finished and Start has been called:
//
//   Game::WaitJob job("skill assets");
//   int h = job.Add();  ... job.Remove(h) in the load's callback ...
//   job.OnDone.Add([] { ... });
//   job.Start();
//
// A watching routine on the scheduler checks once per frame. Main thread only.

#include <set>
#include <string>

#include "engine/core/Action.h"
#include "engine/core/Coroutine.h"

namespace Game {

class WaitJob {
 public:
  explicit WaitJob(std::string name = {}) : test(std::move(name)) {}
  ~WaitJob();
  WaitJob(const WaitJob&) = delete;
  WaitJob& operator=(const WaitJob&) = delete;

  Engine::Action<> OnDone;

  // Handles 0, 1, 2, ... until Clear.
  int Add();
  void Remove(int handle);
  void Start();
  bool Done() const { return started && waits.empty(); }
  // Back to fresh: handles restart at 0 and the completion action is dropped unrun.
  void Clear();

  const std::string& Name() const { return test; }

 private:
  void StartWatching();
  Engine::Routine Watch();

  bool started = false;
  int counter = 0;
  std::set<int> waits;
  Engine::Coroutine watchRoutine;
  bool watchStored_ = false;
  bool starting_ = false;
  std::string test;
};

}  // namespace Game
