#pragma once
// Runs a caller's batch routine again and again with a pause between runs and a cap
// on items per frame. The batch routine calls OnStepPerform for each item and yields
// a frame when it returns true:
//
//   Orlith::IntervalPerform<Npc*> perform(0.5f, 4, [&] { return Batch(perform); },
//                                         [](Npc* n) { n->Think(); });
//   Engine::Routine Batch(Orlith::IntervalPerform<Npc*>& p) {
//     for (Npc* n : npcs)
//       if (p.OnStepPerform(n)) co_await Engine::NextFrame{};
//   }
//
// The driving routine runs on Orlith::Scheduler from construction until Dispose (the
// destructor disposes too, so the routine never outlives the object). Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <sstream>
#include <utility>

#include "engine/core/Coroutine.h"
#include "engine/core/Debug.h"
#include "framework/schedule/OrlithScheduler.h"

namespace Orlith {

template <class T>
class IntervalPerform {
 public:
  IntervalPerform(float interval, std::uint32_t performPerFrame, std::function<Engine::Routine()> forAct,
                  std::function<void(T)> stepPerformAct)
      : interval_(interval),
        performPerFrame_(performPerFrame),
        forAct_(std::move(forAct)),
        stepPerformAct_(std::move(stepPerformAct)) {
    running_ = Scheduler::RunCoroutine(Drive());
  }
  ~IntervalPerform() { Dispose(); }
  IntervalPerform(const IntervalPerform&) = delete;
  IntervalPerform& operator=(const IntervalPerform&) = delete;

  float Interval() const { return interval_; }
  void SetInterval(float interval) {
    if (interval == interval_) return;
    interval_ = interval;
    if (intervalWait_) {
      std::ostringstream os;
      os << interval;
      Engine::Debug::LogError("new wait====" + os.str());
      intervalWait_ = Engine::WaitForSeconds{interval_};
    }
  }
  std::uint32_t PerformPerFrame() const { return performPerFrame_; }
  void SetPerformPerFrame(std::uint32_t n) { performPerFrame_ = n; }

  // Does one item; true when the batch routine should yield a frame before the next.
  bool OnStepPerform(T item) {
    ++performCount_;
    if (stepPerformAct_) stepPerformAct_(std::move(item));
    if (performPerFrame_ == 0 || static_cast<std::uint32_t>(performCount_) < performPerFrame_) return false;
    performCount_ = 0;
    return true;
  }

  void Pause() { pause_ = true; }
  void Resume() { pause_ = false; }
  bool IsPaused() const { return pause_; }

  void Dispose() {
    if (!running_) return;
    Scheduler::StopRunCoroutine(running_);
    running_ = {};
  }

 private:
  Engine::Routine Drive() {
    co_await Engine::NextFrame{};
    intervalWait_ = Engine::WaitForSeconds{interval_};
    for (;;) {
      while (pause_) co_await Engine::NextFrame{};
      performCount_ = 0;
      if (forAct_) co_await forAct_();
      co_await Engine::WaitForSeconds{intervalWait_->seconds};
    }
  }

  float interval_;
  std::uint32_t performPerFrame_;
  std::function<Engine::Routine()> forAct_;
  std::function<void(T)> stepPerformAct_;
  Engine::Coroutine running_;
  std::optional<Engine::WaitForSeconds> intervalWait_;
  int performCount_ = 0;
  bool pause_ = false;
};

}  // namespace Orlith
