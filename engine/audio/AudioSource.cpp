/*
 * Simulates playback by arithmetic on the real-time clock, with no update step. While playing_ is
 * set, the position is derived from an anchor, a pair of real time and clip position, plus the
 * time passed times the pitch. Whatever changes that rate must move the anchor first, or the
 * change would apply to time already played. A clip running out is noticed only when asked, so
 * playing_ can still be true after the end; isPlaying gives the real answer.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentFields.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Engine {

namespace {

std::vector<AudioSource*>& Sources() {
  static std::vector<AudioSource*> sources;
  return sources;
}

double Now() { return Time::RealtimeSinceStartup(); }

// The listener volume is static and would outlive a world, so a reset hook puts it back to 1. The
// comma expression exists to run the registration during static initialisation.
const bool g_listenerVolumeFollowsTheWorld = (World::AddResetHook([] { AudioListener::SetVolume(1); }), true);

}  // namespace

AudioSource::AudioSource() { Sources().push_back(this); }

// The copy takes the settings and the pending start time but not the playing state, anchor or play
// count, so it begins stopped. It must add itself to the list, as the destructor removes each
// source by address.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip_(other.clip_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_),
      mute_(other.mute_),
      playOnAwake_(other.playOnAwake_),
      spatialBlend_(other.spatialBlend_),
      minDistance_(other.minDistance_),
      maxDistance_(other.maxDistance_),
      dopplerLevel_(other.dopplerLevel_),
      mixerGroup_(other.mixerGroup_),
      startTime_(other.startTime_) {
  Sources().push_back(this);
}

AudioSource::~AudioSource() {
  auto& s = Sources();
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
}

const std::vector<AudioSource*>& AudioSource::AllSources() { return Sources(); }

void AudioSource::SetClip(AudioClip* c) {
  // Setting the same clip again neither stops it nor loses the start time.
  if (c == clip_.Get()) return;
  Stop();
  clip_ = Ref<AudioClip>(c);
}

void AudioSource::SetVolume(float v) { volume_ = std::clamp(v, 0.0f, 1.0f); }

void AudioSource::SetSpatialBlend(float b) { spatialBlend_ = std::clamp(b, 0.0f, 1.0f); }

void AudioSource::SetPitch(float p) {
  if (playing_) Reanchor(Now());
  pitch_ = p;
}

void AudioSource::SetLoop(bool l) {
  if (playing_) Reanchor(Now());
  loop_ = l;
}

double AudioSource::PositionAt(double now) const {
  // During a start delay the anchor lies in the future, and the position waits at its start value.
  if (now <= anchorReal_) return anchorPos_;
  double p = anchorPos_ + (now - anchorReal_) * static_cast<double>(pitch_);
  const AudioClip* c = clip_.Get();
  // With anchor position 1, pitch 2 and 3 seconds passed, p is 7; a looping clip of 5 seconds
  // reads 2.
  if (loop_ && c && c->length() > 0) p = std::fmod(p, static_cast<double>(c->length()));
  return p;
}

bool AudioSource::RanOut(double now) const {
  const AudioClip* c = clip_.Get();
  return !loop_ && c && PositionAt(now) >= static_cast<double>(c->length());
}

void AudioSource::Reanchor(double now) {
  anchorPos_ = PositionAt(now);
  // The max keeps a pending delay: changing the pitch before the sound starts must not start it
  // early.
  anchorReal_ = std::max(anchorReal_, now);
}

bool AudioSource::isPlaying() const { return playing_ && clip_.Get() && !RanOut(Now()); }

float AudioSource::time() const {
  // Still flagged as playing here means the clip ran out or is gone, which reads 0.
  if (!isPlaying()) return playing_ ? 0.0f : startTime_;
  return static_cast<float>(PositionAt(Now()));
}

void AudioSource::SetTime(float seconds) {
  const AudioClip* c = clip_.Get();
  const float limit = c ? c->length() : 0.0f;
  seconds = std::clamp(seconds, 0.0f, limit);
  if (isPlaying()) {
    anchorPos_ = seconds;
    anchorReal_ = std::max(anchorReal_, Now());
  } else {
    // Clears the flag left by a clip that ran out, so that time() reports the new start position
    // instead of 0.
    playing_ = false;
    startTime_ = seconds;
  }
}

void AudioSource::PlayDelayed(float delay) {
  ++playCount_;
  // A source that cannot sound (no clip, switched off) stays silent, as the engine's
  // does, with a warning only in the editor.
  if (!clip_.Get() || !IsActiveAndEnabled()) {
    playing_ = false;
    return;
  }
  playing_ = true;
  anchorReal_ = Now() + std::max(0.0f, delay);
  anchorPos_ = startTime_;
  // The start time serves one play; the next begins at 0 unless it is set again. The silent return
  // above leaves it in place.
  startTime_ = 0;
}

void AudioSource::Stop() {
  playing_ = false;
  startTime_ = 0;
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_.Get()) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::RegisterComponentType() {
  // These strings are the field keys component data uses, so renaming one breaks data that names
  // it.
  ComponentRegistry::Register<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip_)
      .Field("volume", &AudioSource::volume_)
      .Field("pitch", &AudioSource::pitch_)
      .Field("loop", &AudioSource::loop_)
      .Field("mute", &AudioSource::mute_)
      .Field("playOnAwake", &AudioSource::playOnAwake_)
      .Field("spatialBlend", &AudioSource::spatialBlend_)
      .Field("minDistance", &AudioSource::minDistance_)
      .Field("maxDistance", &AudioSource::maxDistance_)
      .Field("dopplerLevel", &AudioSource::dopplerLevel_)
      .Field("outputAudioMixerGroup", &AudioSource::mixerGroup_);
}

void AudioListener::RegisterComponentType() { ComponentRegistry::Register<AudioListener>("AudioListener"); }

}  // namespace Engine
