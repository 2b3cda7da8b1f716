#include "render/effects/MeshGhost.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/ComponentFields.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "framework/logging/LogSystem.h"
#include "framework/pools/GameObjectPool.h"

namespace Game {
void MeshGhost::RegisterComponentType() {
  Engine::ComponentRegistry::Register<MeshGhost>("Game.MeshGhost")
      .Field("material", &MeshGhost::material)
      .Field("attachParent", &MeshGhost::attachParent)
      .Field("interval", &MeshGhost::interval)
      .Field("duration", &MeshGhost::duration);
}

namespace {
// Named as soon as this file is linked too, so code that makes the type without the
// library's entry (tests, tools) finds it in templates.
const bool g_registered = (MeshGhost::RegisterComponentType(), true);

Velmora::Logger& Log() {
  static Velmora::Logger& logger = Velmora::LogSystem::GetLogger("MeshGhost");
  return logger;
}

float RealNow() { return static_cast<float>(Engine::Time::RealtimeSinceStartup()); }

}  // namespace

MeshGhost::MeshGhost() {
  (void)g_registered;
  SetName("MeshGhost");
}

// A copy starts with no trail and no snapshot of its own.
MeshGhost::MeshGhost(const MeshGhost& other)
    : MonoBehaviour(other),
      material(other.material),
      attachParent(other.attachParent),
      interval(other.interval),
      duration(other.duration) {}

void MeshGhost::Init(float newInterval, float newDuration, Engine::Material* newMaterial) {
  interval = newInterval;
  duration = newDuration;
  material = newMaterial;
}

void MeshGhost::TakeLists() {
  if (!posiList) posiList = ListPool<glm::vec3>::Get();
  if (!timeList) timeList = ListPool<float>::Get();
}

// The pool clears a list it takes back and hands it to the next user: this component
// must not hold it any more.
void MeshGhost::ReturnLists() {
  if (posiList) ListPool<glm::vec3>::Release(posiList);
  if (timeList) ListPool<float>::Release(timeList);
  posiList.reset();
  timeList.reset();
}

void MeshGhost::OnEnable() { TakeLists(); }
void MeshGhost::OnDisable() { ReturnLists(); }
void MeshGhost::OnDestroy() { ReturnLists(); }

void MeshGhost::Play() {
  // Scripts may start a trail on a component that is not enabled yet.
  TakeLists();
  posiList->clear();
  timeList->clear();
  if (!(interval > 0.0f)) {
    Log().LogError("MeshGhost on {0}: interval must be above 0, not {1}: no ghosts are made",
                   gameObject()->Name(), interval);
    return;
  }
  const glm::vec3 position = transform()->Position();
  MakeGhostAt(position);
  timeList->push_back(RealNow());
  posiList->push_back(position);
}

void MeshGhost::Stop() {
  Check();
  if (posiList) posiList->clear();
  if (timeList) timeList->clear();
}

void MeshGhost::Update() { Check(); }

void MeshGhost::Check() {
  if (!posiList || !timeList || timeList->empty() || posiList->empty()) return;
  if (!(interval > 0.0f)) return;
  const float now = RealNow();
  const float last = timeList->back();
  if (!(now > last + interval)) return;
  const int count =
      static_cast<int>(std::min(std::floor((now - last) / interval), static_cast<float>(kMaxGhostsPerCheck)));
  const glm::vec3 position = transform()->Position();
  if (count > 0) {
    const glm::vec3 from = posiList->back();
    const glm::vec3 step = position - from;
    for (int k = 1; k <= count; ++k)
      MakeGhostAt(from + step * (static_cast<float>(k) / static_cast<float>(count)));
  }
  timeList->push_back(now);
  posiList->push_back(position);
}

void MeshGhost::MakeGhostAt(const glm::vec3& position) {
  Engine::GameObject* ghost = Ghost();
  ghost->transform()->SetPosition(position);
  Engine::Object::Destroy(ghost, duration);
}

void MeshGhost::Snapshot() {
  renderers.clear();
  meshes.clear();
  for (Engine::SkinnedMeshRenderer* r :
       gameObject()->GetComponentsInChildren<Engine::SkinnedMeshRenderer>()) {
    renderers.emplace_back(r);
  }
}

Engine::GameObject* MeshGhost::Ghost() {
  Snapshot();
  Engine::GameObject* root = Engine::GameObject::Create(gameObject()->Name() + " Ghost");
  if (Engine::Transform* parent = attachParent.Get())
    root->transform()->SetParent(parent, false);
  else if (ResidentObjectManager* resident = ResidentObjectManager::Singleton())
    resident->ResidentObject(root);
  root->transform()->SetForward(transform()->Forward());

  // The ghosts refer to the material without owning it: its bundle (or whoever made it)
  // does. A material already gone leaves the ghosts without one.
  std::shared_ptr<Engine::Material> drawn;
  if (Engine::Material* m = material.Get()) drawn = std::shared_ptr<Engine::Material>(m->Life(), m);
  for (const auto& ref : renderers) {
    Engine::SkinnedMeshRenderer* renderer = ref.Get();
    auto baked = Engine::Mesh::Create(renderer->gameObject()->Name());
    renderer->BakeMesh(*baked);
    meshes.push_back(baked);

    Engine::GameObject* part = Engine::GameObject::Create(renderer->gameObject()->Name());
    part->transform()->SetParent(root->transform(), false);
    part->AddComponent<Engine::MeshFilter>()->SetSharedMesh(std::move(baked));
    part->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(drawn);
    const Engine::Transform* source = renderer->transform();
    part->transform()->SetLocalPosition(source->LocalPosition());
    part->transform()->SetLocalRotation(source->LocalRotation());
    part->transform()->SetLocalScale(source->LocalScale());
  }
  return root;
}

}  // namespace Game
