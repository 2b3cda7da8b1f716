#pragma once
// The device microphone, as the engine's Microphone class: a recording writes into a clip
// of its own as real time (Time::RealtimeSinceStartup) runs, and GetPosition tells how
// many samples have arrived. Nothing is heard: what the microphone picks up is the test
// input (silence unless set), sample i of a recording being input[i]. A clip that does
// not loop stops the recording once it is full, its position staying at its length.
// The device list can be empty (a device without a microphone); World::Reset gives back
// the one default device, no input and no recording. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace Engine {

class Microphone {
 public:
  static const std::vector<std::string>& devices();
  static void SetDevices(std::vector<std::string> names);
  static void SetTestInput(std::vector<float> samples);

  // Starts recording on `deviceName` (empty: the default, the first device) into a new
  // mono clip of `lengthSec` seconds at `frequency`; null when there is no such device
  // or a count is not above 0. A device already recording starts again.
  static AudioClip* Start(const std::string& deviceName, bool loop, int lengthSec, int frequency);
  // Samples written so far into the recording's clip (wrapped when it loops); 0 when the
  // device has no recording.
  static int GetPosition(const std::string& deviceName);
  static bool IsRecording(const std::string& deviceName);
  // Stops the recording; its clip keeps what it holds.
  static void End(const std::string& deviceName);

  // One device's recording (the stand-in's own record).
  struct Recording;

 private:
  static Recording* Find(const std::string& deviceName);
  static void Fill(Recording& r);
};

}  // namespace Engine
