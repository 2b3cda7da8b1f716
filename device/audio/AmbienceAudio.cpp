/*
 * Plays sounds through AudioManager for scene components and keeps the returned player as the sign
 * that a sound is running: the enable steps skip when it is set, and the disable steps stop and
 * drop it. The area sound plays on a child transform, which the frame update moves to the collider
 * point nearest the listener.
 */
#include "device/audio/AmbienceAudio.h"

#include <limits>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace Velmora {

void AmbienceAudio::StartAmbience() {
  // OnEnable and Start both end here; the player check keeps the second call from starting the
  // sound twice.
  if (ambienceSFX.Get() && !player) player = AudioManager::Play(ambienceSFX.Get());
}

void AmbienceAudio::StopAmbience() {
  if (!player) return;
  player->Stop();
  player.reset();
}

void AreaAudio::Setup() {
  AudioItem* item = audioItem.Get();
  if (!item) return;
  listener =
      Engine::Ref<Engine::AudioListener>(Engine::GameObject::FindObjectOfType<Engine::AudioListener>());
  Engine::Debug::Assert(listener.Get() != nullptr, "AreaAudio: the scene has no audio listener");
  colliders.clear();
  for (Engine::Collider* c : gameObject()->GetComponents<Engine::Collider>()) colliders.emplace_back(c);
  // The emitter outlives a disable, so a later Setup reuses it instead of adding another child.
  if (!emitter.Get()) {
    Engine::GameObject* go = Engine::GameObject::Create("Audio Source");
    go->transform()->SetParent(transform(), false);
    emitter = Engine::Ref<Engine::Transform>(go->transform());
  }
  player = AudioManager::Play(item, emitter.Get());
}

void AreaAudio::OnEnable() {
  if (!player) Setup();
}

void AreaAudio::OnDisable() {
  if (!player) return;
  player->Stop();
  player.reset();
}

void AreaAudio::Update() {
  // Without a listener there is nowhere to hear the area from: the emitter stays put.
  Engine::AudioListener* ears = listener.Get();
  Engine::Transform* e = emitter.Get();
  if (!player || !ears || !e) return;
  const glm::vec3 p = ears->transform()->Position();
  glm::vec3 best(0);
  float bestDistance = std::numeric_limits<float>::infinity();
  for (const auto& ref : colliders) {
    const Engine::Collider* c = ref.Get();
    if (!c) continue;
    const glm::vec3 point = c->ClosestPointOnBounds(p);
    const glm::vec3 d = point - p;
    // Squared distance ranks the points as true distance would and needs no square root.
    const float distance = glm::dot(d, d);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = point;
    }
  }
  e->SetPosition(best);
}

void ClickSound::OnPointerClick(Engine::PointerEventData&) {
  if (!audioAsset.IsEmpty()) AudioManager::PlayAndForget(audioAsset);
}

}  // namespace Velmora
