/*
 * Builds sound items from JSON and decides, play by play, whether an item sounds and with which
 * variant. FromJson fills the item through the field tables; CreatePlayer then applies the
 * interval and count gate, looks up clips by name and hands over to the pick or loop method of the
 * play mode. The two pick modes that keep an order store their position on the item itself, so all
 * who play the same item advance one order.
 */
#include "device/audio/AudioItem.h"

#include <cmath>

#include "engine/assets/AssetBundle.h"
#include "engine/core/ComponentFields.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "framework/core/CollectionExtensions.h"

template <>
struct Engine::EnumNames<Velmora::AudioItem::AudioPlayMode> {
  using M = Velmora::AudioItem::AudioPlayMode;
  static constexpr std::pair<const char*, M> names[] = {
      {"SequencePick", M::SequencePick}, {"ShufflePick", M::ShufflePick}, {"RandomPick", M::RandomPick},
      {"SequenceLoop", M::SequenceLoop}, {"ShuffleLoop", M::ShuffleLoop}, {"RandomLoop", M::RandomLoop}};
};

template <>
struct Engine::RecordFields<Velmora::AudioSubItem> {
  using S = Velmora::AudioSubItem;
  // The document's "audioClip" fills audioClipName, not the clip reference; the reference stays
  // empty until ResolveClips finds a clip of that name.
  static constexpr auto members =
      std::tuple{Engine::RecordMember{"audioClip", &S::audioClipName},
                 Engine::RecordMember{"outputAudioMixerGroup", &S::outputAudioMixerGroup},
                 Engine::RecordMember{"weight", &S::weight},
                 Engine::RecordMember{"volume", &S::volume},
                 Engine::RecordMember{"randomVolume", &S::randomVolume},
                 Engine::RecordMember{"pitch", &S::pitch},
                 Engine::RecordMember{"randomPitch", &S::randomPitch},
                 Engine::RecordMember{"delay", &S::delay},
                 Engine::RecordMember{"randomDelay", &S::randomDelay},
                 Engine::RecordMember{"startAt", &S::startAt},
                 Engine::RecordMember{"randomStartAt", &S::randomStartAt},
                 Engine::RecordMember{"fadeInTime", &S::fadeInTime},
                 Engine::RecordMember{"fadeOutTime", &S::fadeOutTime}};
};

template <>
struct Engine::RecordFields<Velmora::AudioItem> {
  using I = Velmora::AudioItem;
  // Only authored settings are listed. The counters and the shuffled copy are run-time state and
  // keep their defaults after a load.
  static constexpr auto members =
      std::tuple{Engine::RecordMember{"playMode", &I::playMode},
                 Engine::RecordMember{"subItems", &I::subItems},
                 Engine::RecordMember{"outputAudioMixerGroup", &I::outputAudioMixerGroup},
                 Engine::RecordMember{"volume", &I::volume},
                 Engine::RecordMember{"delay", &I::delay},
                 Engine::RecordMember{"interval", &I::interval},
                 Engine::RecordMember{"maxCount", &I::maxCount},
                 Engine::RecordMember{"spatialBlend", &I::spatialBlend}};
};

namespace Velmora {

namespace {
// With base 0.8 and spread 0.1 the result lies between 0.7 and 0.9; a spread of 0 gives back the
// base.
float Spread(float base, float spread) { return base + Engine::Random::Range(-1.0f, 1.0f) * spread; }
float Now() { return static_cast<float>(Engine::Time::RealtimeSinceStartup()); }
}  // namespace

float AudioSubItem::GetVolume() const { return Spread(volume, randomVolume); }
float AudioSubItem::GetPitch() const { return Spread(pitch, randomPitch); }
float AudioSubItem::GetDelay() const { return Spread(delay, randomDelay); }
float AudioSubItem::GetStartAt() const { return Spread(startAt, randomStartAt); }

const std::string AudioItem::kDataTypeName = "Velmora.AudioItem";

std::unique_ptr<AudioItem> AudioItem::FromJson(std::string_view document, std::string& error) {
  try {
    nlohmann::json j = nlohmann::json::parse(document);
    if (!j.is_object()) {
      error = kDataTypeName + ": the document is not an object";
      return nullptr;
    }
    // "type" is not a member of the field table above, so it is taken out before the reader sees
    // the object.
    j.erase("type");
    auto item = std::make_unique<AudioItem>();
    Engine::FieldCodec<AudioItem>::Read(j, *item, Engine::FieldContext{});
    // The mode may come as a bare number. One outside 0 to 5 would match no case in CreatePlayer
    // and leave the item silent, so it is refused here with a message.
    if (const int mode = static_cast<int>(item->playMode); mode < 0 || mode > 5) {
      error = kDataTypeName + ": member 'playMode': " + std::to_string(mode) + " is not a play mode";
      return nullptr;
    }
    return item;
  } catch (const std::exception& e) {
    // Parse and field errors arrive as exceptions and leave as a null item with the text in
    // `error`, so callers need only the null check.
    error = kDataTypeName + ": " + e.what();
    return nullptr;
  }
}

void AudioItem::RegisterDataAssetType() {
  Engine::DataAssets::Register(
      kDataTypeName, typeid(AudioItem),
      [](std::string_view document, std::string& error) -> std::unique_ptr<Engine::Asset> {
        return FromJson(document, error);
      });
}

// The shuffled copy and the resolved clips stay, so a ShufflePick item begins its present order
// again from the first entry.
void AudioItem::Reset() {
  nextIndex = 0;
  lastPlayTime = 0;
  playingCount = 0;
}

void AudioItem::ResolveClips() {
  if (clipsResolved_) return;
  // Set ahead of the search and cleared again by any named clip that is not found. Once every name
  // is settled, later plays return at the top without walking the bundles.
  clipsResolved_ = true;
  for (AudioSubItem& s : subItems) {
    if (s.audioClip.Get() || s.audioClipName.empty()) continue;
    for (Engine::AssetBundle* b : Engine::AssetBundle::GetAllLoadedAssetBundles())
      if (b->Contains(s.audioClipName))
        if (auto* clip = b->LoadAsset<Engine::AudioClip>(s.audioClipName)) {
          s.audioClip = Engine::Ref<Engine::AudioClip>(clip);
          break;
        }
    // A clip whose bundle is not loaded yet is looked for again on a later play.
    if (!s.audioClip.Get()) clipsResolved_ = false;
  }
}

std::shared_ptr<IAudioItemPlayer> AudioItem::CreatePlayer(AudioSourcePool& pool) {
  if (subItems.empty()) return EmptyAudioPlayer::Empty();
  const float now = Now();
  // With an interval of 0.5 and the last accepted play at 10.0, a call at 10.3 is refused and one
  // at 10.5 passes. Refused calls do not move the stamp, so repeated attempts do not lengthen the
  // wait.
  if (now < lastPlayTime + interval) return EmptyAudioPlayer::Empty();
  // A maxCount of 0 or less means no limit.
  if (maxCount >= 1 && playingCount >= maxCount) return EmptyAudioPlayer::Empty();
  // Placed after the gate so that refused plays cost no lookup, and before the switch so that the
  // variants copied into a player already hold their clips.
  ResolveClips();
  std::shared_ptr<IAudioItemPlayer> player;
  switch (playMode) {
    case AudioPlayMode::SequencePick:
      player = CreateSequencePickPlayer(pool);
      break;
    case AudioPlayMode::ShufflePick:
      player = CreateShufflePickPlayer(pool);
      break;
    case AudioPlayMode::RandomPick:
      player = CreateRandomPickPlayer(pool);
      break;
    case AudioPlayMode::SequenceLoop:
      player = CreateLoopPlayer(pool, true);
      break;
    case AudioPlayMode::RandomLoop:
      player = CreateLoopPlayer(pool, false);
      break;
    case AudioPlayMode::ShuffleLoop:
      player = CreateShuffleLoopPlayer(pool);
      break;
  }
  if (!player) return EmptyAudioPlayer::Empty();
  // Counted only once a real player came: the empty player is never released, so a
  // count taken for it would stay for good and, with a max count, silence the item.
  if (player != EmptyAudioPlayer::Empty()) {
    // OnPlayerReleased is the counterpart that takes this count down again; the two must stay
    // paired, or the maxCount gate drifts.
    ++playingCount;
    lastPlayTime = now;
  }
  return player;
}

namespace {
std::shared_ptr<IAudioItemPlayer> OneShot(AudioSourcePool& pool, AudioItem* item, const AudioSubItem& s,
                                          bool loop) {
  // The pool may hand back a used player, so Init has to set all of its state anew.
  std::shared_ptr<AudioSubItemPlayer> p = pool.TakeSubItemPlayer();
  p->Init(&pool, item, s, loop);
  return p;
}
}  // namespace

std::shared_ptr<IAudioItemPlayer> AudioItem::CreateSequencePickPlayer(AudioSourcePool& pool) {
  // Wraps after the last variant: with three, the picks run 0, 1, 2, then 3 becomes 0. It also
  // catches an index left too high when the list has shrunk.
  if (nextIndex >= static_cast<int>(subItems.size()) || nextIndex < 0) nextIndex = 0;
  const AudioSubItem& s = subItems[static_cast<std::size_t>(nextIndex)];
  ++nextIndex;
  return OneShot(pool, this, s, false);
}

std::shared_ptr<IAudioItemPlayer> AudioItem::CreateShufflePickPlayer(AudioSourcePool& pool) {
  // Differing sizes mean the copy was never made or variants were added or removed. A change that
  // keeps the count does not renew the copy.
  if (shuffledSubItems.size() != subItems.size()) {
    shuffledSubItems = subItems;
    nextIndex = 0;
    ArrayExtensions::Shuffle(shuffledSubItems, Engine::Random::Generator());
  }
  // The pass is used up, so the same copy is shuffled again; each variant plays once before any
  // repeats.
  if (nextIndex >= static_cast<int>(shuffledSubItems.size()) || nextIndex < 0) {
    nextIndex = 0;
    ArrayExtensions::Shuffle(shuffledSubItems, Engine::Random::Generator());
  }
  // The shuffled copies were taken before the clips were looked up by name.
  AudioSubItem& s = shuffledSubItems[static_cast<std::size_t>(nextIndex)];
  if (!s.audioClip.Get() && !s.audioClipName.empty())
    for (const AudioSubItem& original : subItems)
      if (original.audioClipName == s.audioClipName) s.audioClip = original.audioClip;
  ++nextIndex;
  return OneShot(pool, this, s, false);
}

std::shared_ptr<IAudioItemPlayer> AudioItem::CreateRandomPickPlayer(AudioSourcePool& pool) {
  float sum = 0;
  for (const AudioSubItem& s : subItems) sum += s.weight;
  const int count = static_cast<int>(subItems.size());
  // Weights default to 0, so an item that sets none gets an even choice among its variants.
  if (Engine::Mathf::Approximately(sum, 0))
    return OneShot(pool, this, subItems[static_cast<std::size_t>(Engine::Random::Range(0, count))], false);
  // Each weight is a stretch of the range from 0 to the sum. With weights 1 and 3, a draw of 2.5
  // leaves 1.5 after the first and -1.5 after the second, so the second is picked; it comes about
  // three times in four.
  float r = Engine::Random::Range(0.0f, sum);
  for (const AudioSubItem& s : subItems) {
    r -= s.weight;
    if (r <= 0) return OneShot(pool, this, s, false);
  }
  return EmptyAudioPlayer::Empty();  // float residue after the last weight: nothing plays, nothing counted
}

std::shared_ptr<IAudioItemPlayer> AudioItem::CreateLoopPlayer(AudioSourcePool& pool, bool sequential) {
  // A single variant has no successor to choose, so the source itself loops the clip.
  if (subItems.size() == 1) return OneShot(pool, this, subItems.front(), true);
  Engine::AudioSource* source = pool.Acquire(Name());
  // The player has to see each clip end to move on to the next variant, which a looping source
  // would never let happen.
  source->SetLoop(false);
  return std::make_shared<AudioItemPlayer>(
      this, &pool, source, subItems,
      sequential ? AudioItemPlayer::Order::Sequence : AudioItemPlayer::Order::Random);
}

std::shared_ptr<IAudioItemPlayer> AudioItem::CreateShuffleLoopPlayer(AudioSourcePool& pool) {
  // Each variant once a pass, in an order shuffled again for every pass.
  if (subItems.size() == 1) return OneShot(pool, this, subItems.front(), true);
  Engine::AudioSource* source = pool.Acquire(Name());
  source->SetLoop(false);
  return std::make_shared<AudioItemPlayer>(this, &pool, source, subItems, AudioItemPlayer::Order::Shuffle);
}

}  // namespace Velmora
