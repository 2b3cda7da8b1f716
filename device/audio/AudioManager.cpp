/*
 * Starts sounds, ticks the live players once a frame and gives finished ones back to the source
 * pool. The Play overloads meet in Start, which asks the item for a player, places it, starts it
 * and appends it to the list that Update walks. PlayAndForget by asset ID loads the item first and
 * plays it from the load callback. While a record limit above 0 is set, Start also logs each play
 * that gets past its early checks.
 */
#include "device/audio/AudioManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/pools/ScriptablePool.h"

namespace Velmora {

namespace {
// The game's manager overwrites the source range when it is made; a fresh world starts
// from the framework's own range again.
const bool g_rangeFollowsTheWorld = (Engine::World::AddResetHook([] {
                                       AudioManager::SourceMaxDistance = 25;
                                       AudioManager::SourceMinDistance = 1.5f;
                                     }),
                                     true);
}  // namespace

// Lowering the limit drops the oldest records: five records and a limit of 3 lose the first two. A
// limit of 0 empties the log and stops recording. InstanceExisted is asked first, so Instance is
// not called when there is no manager yet.
void AudioManager::SetRecordLimit(std::size_t limit) {
  recordLimit_ = limit;
  if (AudioManager* m = InstanceExisted() ? Instance() : nullptr) {
    auto& p = m->played_;
    if (p.size() > limit) p.erase(p.begin(), p.end() - static_cast<std::ptrdiff_t>(limit));
  }
}

void AudioManager::Awake() {
  Engine::Debug::Assert(sourcePool_ == nullptr, "AudioManager: the source pool is made once");
  Engine::GameObject* poolObject = Engine::GameObject::Create("Audio Source Pool");
  poolObject->transform()->SetParent(transform(), false);
  // The order of the roots matters: sources in use hang under the manager itself, free ones under
  // the child made above.
  sourcePool_ = std::make_unique<AudioSourcePool>(transform(), poolObject->transform());
  players_.reserve(64);
  Engine::Object::DontDestroyOnLoad(gameObject());
}

std::shared_ptr<IAudioPlayer> AudioManager::Play(AudioItem* item) {
  const glm::vec3 origin(0);
  return Start(item, &origin, nullptr);
}

std::shared_ptr<IAudioPlayer> AudioManager::Play(AudioItem* item, const glm::vec3& position) {
  return Start(item, &position, nullptr);
}

std::shared_ptr<IAudioPlayer> AudioManager::Play(AudioItem* item, Engine::Transform* trans) {
  // Start reads the position only when there is no transform, so a missing transform must turn
  // into a play at the origin here.
  if (Engine::IsNull(trans)) return Play(item);
  return Start(item, nullptr, trans);
}

// Exactly one of `position` and `trans` is set; with both null, the position would be read through
// a null pointer.
std::shared_ptr<IAudioPlayer> AudioManager::Start(AudioItem* item, const glm::vec3* position,
                                                  Engine::Transform* trans) {
  Engine::Debug::Assert(!Engine::IsNull(item), "AudioManager.Play: the sound item is missing");
  if (Engine::IsNull(item) || Engine::Application::QuitRequested()) return EmptyAudioPlayer::Empty();
  AudioManager* m = Instance();
  if (!m || !m->sourcePool_) return EmptyAudioPlayer::Empty();
  // A refused play gives the empty player, which ignores the calls below and leaves the list at
  // the next Update.
  std::shared_ptr<IAudioItemPlayer> p = item->CreatePlayer(*m->sourcePool_);
  if (trans)
    p->SetFollowTarget(trans);
  else
    p->SetPosition(*position);
  // Placed before it starts, so the sound is not first heard from somewhere else.
  p->Play();
  m->players_.push_back(p);
  if (recordLimit_ > 0) m->Record(item, p, trans ? trans->Position() : *position, trans);
  return p;
}

void AudioManager::Record(AudioItem* item, const std::shared_ptr<IAudioItemPlayer>& player,
                          const glm::vec3& position, Engine::Transform* trans) {
  PlayRecord r;
  r.item = Engine::Ref<AudioItem>(item);
  // A player without a source, as for a refused play, is logged under the first variant's clip,
  // which need not be the one a pick would have chosen.
  if (Engine::AudioSource* s = player->Source(); s && s->clip())
    r.clip = s->clip()->Name();
  else if (!item->subItems.empty())
    if (Engine::AudioClip* c = item->subItems.front().Clip()) r.clip = c->Name();
  r.position = position;
  r.follow = Engine::Ref<Engine::Transform>(trans);
  r.player = player;
  // Needs a limit above 0, which Start checks: with 0 this would erase from an empty list.
  if (played_.size() >= recordLimit_) played_.erase(played_.begin());
  played_.push_back(std::move(r));
}

void AudioManager::Update() {
  // Finished players leave the list in the same walk; a play started from inside a
  // tick is appended and walked this frame too.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < players_.size(); ++i) {
    std::shared_ptr<IAudioItemPlayer>& p = players_[i];
    if (p->IsPlaying()) {
      p->Tick();
      // Closes the gaps in order: if the second of three players has finished, the third moves to
      // slot 1 and the list shrinks to two. The test avoids moving a player onto itself.
      if (kept != i) players_[kept] = std::move(p);
      ++kept;
    } else {
      // Released first, so that a player kept for reuse no longer holds a source. Recycle keeps
      // only players nobody else holds, so a caller's handle is not taken over by another sound.
      p->Release();
      sourcePool_->Recycle(p);
      p.reset();
    }
  }
  players_.resize(kept);
}

void AudioManager::PlayAndForget(const AssetID& assetID) { LoadAndPlay(assetID, glm::vec3(0), nullptr); }

void AudioManager::PlayAndForget(const AssetID& assetID, const glm::vec3& position) {
  LoadAndPlay(assetID, position, nullptr);
}

void AudioManager::PlayAndForget(const AssetID& assetID, Engine::Transform* trans) {
  LoadAndPlay(assetID, glm::vec3(0), trans);
}

void AudioManager::LoadAndPlay(const AssetID& assetID, const glm::vec3& position, Engine::Transform* trans) {
  if (Engine::Application::QuitRequested() || !Instance()) return;
  // The target may be gone by the time the load finishes, so the callback holds a Ref and asks it
  // again. `following` tells a lost target, which plays at the origin, from a play that never had
  // one and uses `position`.
  Engine::Ref<Engine::Transform> follow(trans);
  const bool following = trans != nullptr;
  ScriptablePool::Instance().Load(assetID,
                                  [assetID, position, follow, following](Engine::ScriptableObject* o) {
                                    if (auto* item = dynamic_cast<AudioItem*>(o)) {
                                      if (!following)
                                        PlayAndForget(item, position);
                                      else if (Engine::Transform* t = follow.Get())
                                        PlayAndForget(item, t);
                                      else
                                        PlayAndForget(item, glm::vec3(0));
                                    }
                                    // Pairs with the Load above and runs even when the asset is
                                    // not a sound item; without it each play would leave a load
                                    // outstanding.
                                    ScriptablePool::Instance().Free(assetID);
                                  });
}

}  // namespace Velmora
