#pragma once
// Named moments after an object is enabled ("end" and others), each reported once per
// enabling to a single listener. Pooled effects carry one so their users learn when the
// effect is over; the entries re-arm on each enabling, the listener does not survive
// its last entry firing. Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Game {

class TimeEvent : public Engine::MonoBehaviour {
 public:
  // Names the type (with its template fields) for content.
  static void RegisterComponentType();

  struct TimeEventData {
    std::string key;
    float time = 0;          // seconds of game time after enabling
    bool is_handle = false;  // fired since the last enabling
  };
  using Listener = std::function<void(const std::string& key, float time)>;

  TimeEvent() = default;
  TimeEvent(const TimeEvent& other) : MonoBehaviour(other), timeEventDatas(other.timeEventDatas) {}

  // The one listener; the last caller wins, none removes it.
  void SetTimeEvent(Listener func) { del = std::move(func); }
  bool HasListener() const { return static_cast<bool>(del); }
  bool HasEvent(const std::string& key) const;
  // Game time since the last enabling; 0 while not active and enabled.
  float PlayedTime() const;
  std::vector<TimeEventData>& TimeEventDatas() { return timeEventDatas; }

  std::vector<TimeEventData> timeEventDatas;

  void OnEnable() override;
  void Update() override;
  void OnDestroy() override { del = nullptr; }

 private:
  Listener del;
  float start_time = 0;
};

}  // namespace Game
