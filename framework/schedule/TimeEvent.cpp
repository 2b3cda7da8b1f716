#include "framework/schedule/TimeEvent.h"

#include "engine/core/ComponentFields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Engine {
// Templates author the list as [{"key": "end", "time": 2.0}, ...].
template <>
struct FieldCodec<Game::TimeEvent::TimeEventData> {
  static void Read(const nlohmann::json& j, Game::TimeEvent::TimeEventData& out, const FieldContext&) {
    if (!j.is_object()) return;
    if (auto k = j.find("key"); k != j.end() && k->is_string()) out.key = k->get<std::string>();
    if (auto t = j.find("time"); t != j.end() && t->is_number()) out.time = t->get<float>();
  }
  static nlohmann::json Write(const Game::TimeEvent::TimeEventData& d) {
    return {{"key", d.key}, {"time", d.time}};
  }
};
}  // namespace Engine

namespace Game {
void TimeEvent::RegisterComponentType() {
  Engine::ComponentRegistry::Register<TimeEvent>("Game.TimeEvent")
      .Field("timeEventDatas", &TimeEvent::timeEventDatas);
}

namespace {
// Named as soon as this file is linked too, so code that makes the type without the
// library's entry (tests, tools) finds it in templates.
const bool g_registered = (TimeEvent::RegisterComponentType(), true);
}  // namespace

bool TimeEvent::HasEvent(const std::string& key) const {
  (void)g_registered;
  for (const auto& d : timeEventDatas)
    if (d.key == key) return true;
  return false;
}

float TimeEvent::PlayedTime() const {
  return IsActiveAndEnabled() ? Engine::Time::TimeSinceStartup() - start_time : 0.0f;
}

void TimeEvent::OnEnable() {
  for (auto& d : timeEventDatas) d.is_handle = false;
  start_time = Engine::Time::TimeSinceStartup();
}

void TimeEvent::Update() {
  if (timeEventDatas.empty()) return;
  const float played = Engine::Time::TimeSinceStartup() - start_time;
  int fired = 0;
  // Last to first: events due in the same frame are reported in that order, which users
  // of "end" rely on to see the other events of the frame first.
  for (size_t i = timeEventDatas.size(); i-- > 0;) {
    if (i >= timeEventDatas.size()) continue;  // the listener shortened the list
    TimeEventData& d = timeEventDatas[i];
    if (!d.is_handle && d.time <= played) {
      d.is_handle = true;  // marked first: a listener that throws does not get it again
      const std::string key = d.key;
      const float time = d.time;
      // A copy: the listener may replace or drop itself while it runs.
      if (Listener listener = del) listener(key, time);
    }
    if (i < timeEventDatas.size() && timeEventDatas[i].is_handle) ++fired;
    if (i == 0 && fired == static_cast<int>(timeEventDatas.size())) del = nullptr;
  }
}

}  // namespace Game
