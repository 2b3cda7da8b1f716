#pragma once
// A flyer's path record, handed to the battle scripts when the flyer starts: they read
// its three authored values and install UpdatePathDel, then report hit points and the
// path's end back through it. The flyer component fills Tran and the two report
// delegates at launch. Main thread only.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Game {

class SkillFlyerPath {
 public:
  float speedScale = 1;
  std::string pathTypeKey;
  std::vector<std::string> pathParams;

  float SpeedScale() const { return speedScale; }
  const std::string& PathTypeKey() const { return pathTypeKey; }
  const std::vector<std::string>& PathParams() const { return pathParams; }
  Engine::Transform* Tran() const { return tran.Get(); }
  void SetTran(Engine::Transform* t) { tran = Engine::Ref<Engine::Transform>(t); }

  // Installed by the scripts: called each frame with the flyer's time in seconds.
  std::function<void(float)> UpdatePathDel;
  // The scripts' view of UpdatePathDel: they may replace or drop it from inside the call.
  std::function<void(float)> GetUpdatePathDel() const {
    return running_ && writes_ == runWrites_ ? *running_ : UpdatePathDel;
  }
  void SetUpdatePathDel(std::function<void(float)> f) {
    UpdatePathDel = std::move(f);
    ++writes_;
  }
  // Calls UpdatePathDel with `time`. It is moved out for the call (so a replacement from
  // inside never destroys the running function) and put back unless it was written meanwhile.
  void UpdatePath(float time) {
    if (!UpdatePathDel || running_) return;
    std::function<void(float)> update = std::move(UpdatePathDel);
    UpdatePathDel = nullptr;
    running_ = &update;
    runWrites_ = writes_;
    update(time);
    running_ = nullptr;
    if (writes_ == runWrites_ && !UpdatePathDel) UpdatePathDel = std::move(update);
  }
  // Installed by the flyer.
  std::function<void(int)> OnHitPointDel;
  std::function<void()> OnEndDel;

  void OnHitPoint(int idx) {
    if (OnHitPointDel) OnHitPointDel(idx);
  }
  void OnEnd() {
    if (OnEndDel) OnEndDel();
  }
  void Stop() {}

 private:
  Engine::Ref<Engine::Transform> tran;
  const std::function<void(float)>* running_ = nullptr;
  unsigned writes_ = 0;
  unsigned runWrites_ = 0;
};

}  // namespace Game
