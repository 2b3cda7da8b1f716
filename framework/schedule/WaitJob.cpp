#include "framework/schedule/WaitJob.h"

#include "framework/schedule/KitScheduler.h"

namespace Game {

WaitJob::~WaitJob() {
  // The routine reads this job: it must not outlive it.
  if (watchStored_) Engine::StopCoroutine(watchRoutine);
}

int WaitJob::Add() {
  waits.insert(counter);
  if (!watchStored_) StartWatching();
  return counter++;
}

void WaitJob::Remove(int handle) { waits.erase(handle); }

void WaitJob::Start() {
  started = true;
  if (!watchStored_) StartWatching();
}

void WaitJob::Clear() {
  counter = 0;
  waits.clear();
  started = false;
  OnDone.Clear();
  if (watchStored_) Engine::StopCoroutine(watchRoutine);
  watchRoutine = {};
  watchStored_ = false;
}

void WaitJob::StartWatching() {
  // The routine may finish inside this call (a job that is already done); its handle
  // is stored all the same, so later Adds start no new routine until Clear.
  watchStored_ = true;
  starting_ = true;
  watchRoutine = detail::RunKitRoutine(Watch());
  starting_ = false;
}

Engine::Routine WaitJob::Watch() {
  while (!Done()) co_await Engine::NextFrame{};
  if (!OnDone.Empty()) OnDone.Invoke();
  OnDone.Clear();
  // Ending here is the routine's stop. A handle not stored yet (the job was done when
  // it started) is not forgotten: StartWatching stores it when the routine returns.
  if (!starting_) {
    watchRoutine = {};
    watchStored_ = false;
  }
}

}  // namespace Game
