/*
 * Runs step-wise routines for components and recycles their frames. Each co_await records a
 * WaitState in the promise of the awaiting frame, and ResumeCoroutines, called with a phase,
 * resumes the routines whose wait is over. A running routine is a stack of frames that Advance
 * resumes, pushes and pops. Ending takes two steps, setting stopped and later removing the entry
 * in Sweep, because a frame cannot be destroyed while it executes.
 */
#include "engine/core/Coroutine.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Engine {
namespace detail {

void ThrowNullHandle() { throw std::invalid_argument("a routine awaited a null handle"); }

namespace {
// Frames are grouped by size in steps of 64 bytes up to 2 KiB; larger ones go to the
// heap. Each thread keeps its own lists (routines are main-thread objects, but a frame
// made elsewhere stays correct).
constexpr std::size_t kFrameStep = 64;
constexpr std::size_t kFrameClasses = 32;
struct FreeFrame {
  FreeFrame* next;
};
thread_local FreeFrame* t_freeFrames[kFrameClasses] = {};
// Rounds up to whole steps, counted from 0: 64 bytes give class 0, 65 give 1, 2048 give 31, and
// 2049 give 32, which is past the lists.
std::size_t FrameClass(std::size_t size) { return (size + kFrameStep - 1) / kFrameStep - 1; }
}  // namespace

void* RoutinePromise::operator new(std::size_t size) {
  const std::size_t c = FrameClass(size);
  if (c >= kFrameClasses) return ::operator new(size);
  if (FreeFrame* f = t_freeFrames[c]) {
    t_freeFrames[c] = f->next;
    return f;
  }
  // Takes the full size of the class, not the requested one, so the block fits a later frame of
  // the same class: 65 bytes take 128.
  return ::operator new((c + 1) * kFrameStep);
}

void RoutinePromise::operator delete(void* p, std::size_t size) noexcept {
  const std::size_t c = FrameClass(size);
  if (c >= kFrameClasses) {
    ::operator delete(p);
    return;
  }
  // The link is written into the dead frame's own memory, and the block joins the list of the
  // thread that frees it.
  auto* f = static_cast<FreeFrame*>(p);
  f->next = t_freeFrames[c];
  t_freeFrames[c] = f;
}

Routine RoutinePromise::get_return_object() { return Routine(RoutineHandle::from_promise(*this)); }

Suspend RoutinePromise::await_transform(NextFrame) {
  wait = {WaitKind::NextFrame, 0, {}, {}};
  return {};
}
Suspend RoutinePromise::await_transform(WaitForSeconds w) {
  // Stores the deadline, not the duration: at time 2, a wait of 0.5 seconds gives 2.5.
  wait = {WaitKind::ScaledTime, static_cast<double>(Time::TimeSinceStartup()) + w.seconds, {}, {}};
  return {};
}
Suspend RoutinePromise::await_transform(WaitForSecondsRealtime w) {
  wait = {WaitKind::RealTime, Time::RealtimeSinceStartup() + w.seconds, {}, {}};
  return {};
}
Suspend RoutinePromise::await_transform(WaitForEndOfFrame) {
  wait = {WaitKind::EndOfFrame, 0, {}, {}};
  return {};
}
Suspend RoutinePromise::await_transform(WaitForFixedUpdate) {
  wait = {WaitKind::FixedUpdate, 0, {}, {}};
  return {};
}
Suspend RoutinePromise::await_transform(WaitUntil w) {
  wait = {WaitKind::Until, 0, std::move(w.condition), {}};
  return {};
}
Suspend RoutinePromise::await_transform(WaitWhile w) {
  auto c = std::move(w.condition);
  // Becomes an Until wait with the answer reversed, so Ready needs no separate case.
  wait = {WaitKind::Until, 0, [c = std::move(c)] { return !c(); }, {}};
  return {};
}
Suspend RoutinePromise::await_transform(Routine&& nested) {
  // Release hands the nested frame to the wait state, from which Advance moves it onto the stack.
  wait = {WaitKind::Nested, 0, {}, nested.Release()};
  return {};
}

}  // namespace detail

namespace {

using detail::RoutineHandle;
using detail::WaitKind;

struct Running {
  unsigned long long id = 0;
  Ref<Component> owner;
  // Only compared, never dereferenced, so it may outlast the component.
  const Component* ownerKey = nullptr;
  std::vector<RoutineHandle> stack;  // innermost last
  bool stopped = false;
  bool executing = false;
};

// Main thread only.
struct Runner {
  std::vector<Running> items;
  unsigned long long nextId = 1;
  // Emptied stacks of ended routines, reused by the next ones (their capacity kept).
  std::vector<std::vector<RoutineHandle>> spareStacks;
};

Runner& TheRunner() {
  static auto* r = new Runner();
  return *r;
}

// The pointer holds only until items grows or is swept, so callers must not keep it while a
// routine runs.
Running* FindRunning(unsigned long long id) {
  for (auto& r : TheRunner().items)
    if (r.id == id && !r.stopped) return &r;
  return nullptr;
}

void DestroyStack(std::vector<RoutineHandle>& stack) {
  // Innermost first, because a nested frame may refer to locals of the frame that awaits it.
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) it->destroy();
  stack.clear();
}

// Runs the routine from its current point until it waits on something other than a
// nested routine, or ends. Returns false when it has finished.
bool Advance(size_t index) {
  for (;;) {
    Running& r = TheRunner().items[index];
    if (r.stopped || r.stack.empty()) return false;
    RoutineHandle top = r.stack.back();
    r.executing = true;
    top.resume();
    Running& after = TheRunner().items[index];  // resuming may have started routines
    after.executing = false;
    if (after.stopped) return false;
    if (top.done()) {
      // final_suspend suspends, so a finished frame still exists: its promise can be read here,
      // and it has to be destroyed by hand.
      if (top.promise().error) {
        // The error is not rethrown into the parent frame; the frames still on the stack are left
        // to Sweep.
        Debug::LogException(top.promise().error);
        return false;  // an escaping exception ends the whole routine
      }
      top.destroy();
      after.stack.pop_back();
      if (after.stack.empty()) return false;
      continue;  // the parent goes on at once
    }
    auto& wait = top.promise().wait;
    if (wait.kind == WaitKind::Nested) {
      RoutineHandle nested = wait.nested;
      // An empty nested routine leaves the wait at None, so the parent goes on in the next
      // NextFrame phase. Left at Nested, it would never be ready.
      wait.kind = WaitKind::None;
      wait.nested = {};
      if (nested) {
        after.stack.push_back(nested);
        continue;
      }
    }
    return true;
  }
}

bool Ready(const detail::WaitState& w, WaitKind phase) {
  switch (w.kind) {
    case WaitKind::None:
    case WaitKind::NextFrame:
      return phase == WaitKind::NextFrame;
    case WaitKind::ScaledTime:
      // The small tolerance keeps rounding from costing an extra frame: a deadline of 2.5 counts
      // as reached from about 2.49999.
      return phase == WaitKind::NextFrame && Time::TimeSinceStartup() + 1e-5 >= w.until;
    case WaitKind::RealTime:
      return phase == WaitKind::NextFrame && Time::RealtimeSinceStartup() >= w.until;
    case WaitKind::EndOfFrame:
      return phase == WaitKind::EndOfFrame;
    case WaitKind::FixedUpdate:
      return phase == WaitKind::FixedUpdate;
    case WaitKind::Until:
      // The phase is tested first, so the condition is not called in the other phases.
      return phase == WaitKind::NextFrame && (!w.condition || w.condition());
    case WaitKind::Nested:
      return false;
  }
  return false;
}

void Sweep() {
  Runner& runner = TheRunner();
  auto& items = runner.items;
  for (auto& r : items)
    if (r.stopped && !r.executing) {
      DestroyStack(r.stack);
      if (r.stack.capacity() != 0) runner.spareStacks.push_back(std::move(r.stack));
    }
  // Erasing shifts the later entries, so this must not run while an index into items is in use;
  // ResumeCoroutines calls it after its loop.
  items.erase(
      std::remove_if(items.begin(), items.end(), [](const Running& r) { return r.stopped && !r.executing; }),
      items.end());
}

}  // namespace

bool Coroutine::IsRunning() const { return id_ != 0 && FindRunning(id_) != nullptr; }

Coroutine StartCoroutine(Component* owner, Routine routine) {
  // On either refusal the frame has not run yet, and the destructor of routine destroys it.
  if (IsNull(owner) || !routine.Valid()) return {};
  if (!owner->gameObject() || !owner->gameObject()->ActiveInHierarchy()) {
    Debug::LogError("Coroutine couldn't be started because the game object '" +
                    (owner->gameObject() ? owner->gameObject()->Name() : std::string()) + "' is inactive!");
    return {};
  }
  Runner& runner = TheRunner();
  Running r;
  r.id = runner.nextId++;
  r.owner = Ref<Component>(owner);
  r.ownerKey = owner;
  if (!runner.spareStacks.empty()) {
    r.stack = std::move(runner.spareStacks.back());
    runner.spareStacks.pop_back();
  }
  r.stack.push_back(routine.Release());
  const unsigned long long id = r.id;
  runner.items.push_back(std::move(r));
  const size_t index = runner.items.size() - 1;
  if (!Advance(index)) {
    // Looked up by id, since running may have moved the entries; null when the routine was already
    // stopped on the way.
    Running* self = FindRunning(id);
    if (self) self->stopped = true;
  }
  // A routine that ended at once still gets its id, so the handle converts to true while IsRunning
  // answers false.
  return Coroutine(id);
}

void StopCoroutine(const Coroutine& handle) {
  if (Running* r = FindRunning(handle.Id())) {
    r->stopped = true;
    // A routine that stops itself is executing at this point; Advance then returns false and Sweep
    // destroys its frames.
    if (!r->executing) DestroyStack(r->stack);
  }
}

void StopAllCoroutines(const Component* owner) {
  for (auto& r : TheRunner().items) {
    if (r.ownerKey != owner || r.stopped) continue;
    r.stopped = true;
    if (!r.executing) DestroyStack(r.stack);
  }
}

int RunningCoroutineCount() {
  int n = 0;
  for (const auto& r : TheRunner().items) n += r.stopped ? 0 : 1;
  return n;
}

namespace detail {

void ResumeCoroutines(WaitKind phase) {
  auto& items = TheRunner().items;
  const size_t n = items.size();  // routines started during this pass wait for the next
  for (size_t i = 0; i < n; ++i) {
    Running& r = items[i];
    if (r.stopped) continue;
    Component* owner = r.owner.Get();
    // A routine ends with its component, and with its object once that is being destroyed.
    if (!owner || owner->IsDestroying() || owner->gameObject()->IsDestroying() ||
        !owner->gameObject()->ActiveInHierarchy()) {
      r.stopped = true;
      continue;
    }
    if (r.stack.empty() || !Ready(r.stack.back().promise().wait, phase)) continue;
    // Indexed anew, because r may dangle once a condition or the routine itself has started
    // others.
    if (!Advance(i)) items[i].stopped = true;
  }
  Sweep();
}

void StopCoroutinesOfInactive() {
  for (auto& r : TheRunner().items) {
    Component* owner = r.owner.Get();
    // Whether the object is active is not tested here; ResumeCoroutines does that.
    if (!owner || owner->IsDestroying()) r.stopped = true;
  }
  Sweep();
}

void ClearAllCoroutines() {
  // Takes no account of executing, so it must be called from outside every routine. nextId is not
  // reset, so old handles cannot match later routines.
  for (auto& r : TheRunner().items) DestroyStack(r.stack);
  TheRunner().items.clear();
}

}  // namespace detail
}  // namespace Engine
