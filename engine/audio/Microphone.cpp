/*
 * Simulates recording without a background thread. Start notes the real time and makes a silent
 * clip; GetPosition, IsRecording and End each call Fill, which writes the samples due since the
 * last call. The clip's contents are therefore only as fresh as the latest of those calls.
 * Devices, test input and recordings live in function-local statics, and each public entry point
 * installs the reset hook that clears them before touching them.
 */
#include "engine/audio/Microphone.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Engine {

// Owns the clip: Start hands out a raw pointer, so dropping or restarting the recording releases
// this hold on it.
struct Microphone::Recording {
  std::string device;
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  bool running = false;
  double startReal = 0;
  long long filled = 0;  // samples written since the start (beyond the length when looping)
};

namespace {

const char* const kDefaultDevice = "Built-in Microphone";

struct MicState {
  std::vector<std::string> devices{kDefaultDevice};
  std::vector<float> input;
};

MicState& State() {
  static MicState s;
  return s;
}

std::vector<std::unique_ptr<Microphone::Recording>>& Recordings() {
  static std::vector<std::unique_ptr<Microphone::Recording>> r;
  return r;
}

void EnsureResetHook() {
  // The static initialiser runs once, so the hook is added a single time however often this is
  // called.
  static const bool added = [] {
    World::AddResetHook([] {
      State().devices = {kDefaultDevice};
      State().input.clear();
      Recordings().clear();
    });
    return true;
  }();
  (void)added;
}

}  // namespace

const std::vector<std::string>& Microphone::devices() {
  EnsureResetHook();
  return State().devices;
}

void Microphone::SetDevices(std::vector<std::string> names) {
  EnsureResetHook();
  State().devices = std::move(names);
  // A device that went away records no more.
  auto& recs = Recordings();
  std::erase_if(recs, [](const std::unique_ptr<Recording>& r) {
    return std::find(State().devices.begin(), State().devices.end(), r->device) == State().devices.end();
  });
}

void Microphone::SetTestInput(std::vector<float> samples) {
  EnsureResetHook();
  State().input = std::move(samples);
}

// An empty name means whichever device is first now, not the one that was first when recording
// started. Stopped recordings are found too, which keeps their position readable after End.
Microphone::Recording* Microphone::Find(const std::string& deviceName) {
  EnsureResetHook();
  const auto& devs = State().devices;
  if (devs.empty()) return nullptr;
  const std::string& name = deviceName.empty() ? devs.front() : deviceName;
  for (auto& r : Recordings())
    if (r->device == name) return r.get();
  return nullptr;
}

AudioClip* Microphone::Start(const std::string& deviceName, bool loop, int lengthSec, int frequency) {
  EnsureResetHook();
  const auto& devs = State().devices;
  if (devs.empty() || lengthSec <= 0 || frequency <= 0) return nullptr;
  const std::string name = deviceName.empty() ? devs.front() : deviceName;
  if (std::find(devs.begin(), devs.end(), name) == devs.end()) return nullptr;
  // Reusing the device's entry keeps at most one recording per device, which Find relies on by
  // returning the first match.
  Recording* r = Find(name);
  if (!r) {
    Recordings().push_back(std::make_unique<Recording>());
    r = Recordings().back().get();
    r->device = name;
  }
  r->clip = AudioClip::Create("Microphone", lengthSec * frequency, 1, frequency);
  r->loop = loop;
  r->running = true;
  r->startReal = Time::RealtimeSinceStartup();
  r->filled = 0;
  return r->clip.get();
}

void Microphone::Fill(Recording& r) {
  if (!r.running || !r.clip) return;
  const double elapsed = Time::RealtimeSinceStartup() - r.startReal;
  // A hair of slack so a clock set to a whole number of samples counts that sample.
  long long due = static_cast<long long>(std::floor(std::max(0.0, elapsed) * r.clip->frequency() + 1e-6));
  const long long length = r.clip->samples();
  // A clip that does not loop stops here, but the samples still missing up to its end are written
  // below.
  if (!r.loop && due >= length) {
    due = length;
    r.running = false;
  }
  if (due <= r.filled) return;
  const std::vector<float>& input = State().input;
  // Looping keeps only the last clip's worth.
  long long from = std::max(r.filled, due - length);
  std::vector<float> chunk(static_cast<std::size_t>(due - from));
  for (std::size_t i = 0; i < chunk.size(); ++i) {
    const long long at = from + static_cast<long long>(i);
    // Input is indexed from the start of the recording and does not repeat when the clip loops;
    // past its end comes silence.
    chunk[i] = at < static_cast<long long>(input.size()) ? input[static_cast<std::size_t>(at)] : 0.0f;
  }
  r.clip->SetData(chunk, static_cast<int>(from % length));
  r.filled = due;
}

int Microphone::GetPosition(const std::string& deviceName) {
  Recording* r = Find(deviceName);
  if (!r || !r->clip) return 0;
  Fill(*r);
  const long long length = r->clip->samples();
  if (!r->loop) return static_cast<int>(std::min(r->filled, length));
  return static_cast<int>(r->filled % length);
}

bool Microphone::IsRecording(const std::string& deviceName) {
  Recording* r = Find(deviceName);
  if (!r) return false;
  Fill(*r);
  return r->running;
}

void Microphone::End(const std::string& deviceName) {
  Recording* r = Find(deviceName);
  if (!r) return;
  // Fill has to run before the flag is cleared, since it ignores a stopped recording and the
  // samples since the last poll would be lost.
  Fill(*r);
  r->running = false;
}

}  // namespace Engine
