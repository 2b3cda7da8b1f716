#pragma once
// Audio sources and the listener, as the engine's audio components: nothing is heard,
// but a source keeps what it would play (clip, volume, pitch, looping, position in the
// clip, the mixer group and roll-off settings) and reports playing and time as a real
// one would. Sounds run on the real-time clock (Time::RealtimeSinceStartup), so the
// time scale does not slow them; a source reports playing from the Play call on, its
// start delay included, until a clip that does not loop has run out. Disabling a source
// or deactivating its object stops it. Main thread only.

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace Engine {

class AudioSource : public Component {
 public:
  AudioSource();
  AudioSource(const AudioSource& other);
  ~AudioSource() override;
  static void RegisterComponentType();
  // Every live source, in creation order (what a test inspects).
  static const std::vector<AudioSource*>& AllSources();

  AudioClip* clip() const { return clip_.Get(); }
  // A new clip stops a playing source, as the engine does.
  void SetClip(AudioClip* c);
  float volume() const { return volume_; }
  void SetVolume(float v);  // clamped to [0, 1]
  float pitch() const { return pitch_; }
  void SetPitch(float p);
  bool loop() const { return loop_; }
  void SetLoop(bool l);
  bool mute() const { return mute_; }
  void SetMute(bool m) { mute_ = m; }
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool p) { playOnAwake_ = p; }
  float spatialBlend() const { return spatialBlend_; }
  void SetSpatialBlend(float b);  // clamped to [0, 1]
  float minDistance() const { return minDistance_; }
  void SetMinDistance(float d) { minDistance_ = d; }
  float maxDistance() const { return maxDistance_; }
  void SetMaxDistance(float d) { maxDistance_ = d; }
  float dopplerLevel() const { return dopplerLevel_; }
  void SetDopplerLevel(float d) { dopplerLevel_ = d; }
  // The mixer group by name; empty is the master output.
  const std::string& outputAudioMixerGroup() const { return mixerGroup_; }
  void SetOutputAudioMixerGroup(std::string g) { mixerGroup_ = std::move(g); }

  // Seconds into the clip. Set before Play, it is where the next play starts; set while
  // playing, the sound jumps there. A stopped source, and one whose clip ran out, reads 0
  // unless a start position was set since.
  float time() const;
  void SetTime(float seconds);

  void Play() { PlayDelayed(0); }
  // Plays after `delay` seconds of real time; playing is reported from this call on.
  void PlayDelayed(float delay);
  void Stop();
  bool isPlaying() const;
  // How many times Play or PlayDelayed was called (the stand-in's record).
  int PlayCount() const { return playCount_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  // Clip position at real time `now` while playing (wrapped when looping).
  double PositionAt(double now) const;
  bool RanOut(double now) const;
  // Restarts the position count at `now`, so a change of pitch or looping takes effect
  // from here on.
  void Reanchor(double now);

  Ref<AudioClip> clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = true;
  float spatialBlend_ = 0;
  float minDistance_ = 1;
  float maxDistance_ = 500;
  float dopplerLevel_ = 1;
  std::string mixerGroup_;

  bool playing_ = false;
  double anchorReal_ = 0;  // real time from which the position moves
  double anchorPos_ = 0;   // clip position at anchorReal_
  float startTime_ = 0;    // where the next play starts
  int playCount_ = 0;
};

// The ears of the scene; the game finds it by type. The volume is the engine's global one.
class AudioListener : public Component {
 public:
  static void RegisterComponentType();
  static float volume() { return volume_; }
  static void SetVolume(float v) { volume_ = v < 0 ? 0 : (v > 1 ? 1 : v); }

 private:
  static inline float volume_ = 1;
};

}  // namespace Engine
