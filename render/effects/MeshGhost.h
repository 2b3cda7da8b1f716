#pragma once
// After-images of a moving character: frozen copies of its skinned meshes, drawn with
// one ghost material, left at even spacing along the path it moves and removed after
// `duration` seconds. Driven from the scripts: Play starts a trail at the current
// position, each frame adds the ghosts the real time passed since the last batch calls
// for (a long frame makes them all, evenly between the last position and this one),
// Stop adds the last ones and ends the trail.
//
// An interval of 0 or less makes no ghosts, and one check never makes more than
// kMaxGhostsPerCheck (a long stall would otherwise spawn thousands). The position and
// time lists come from the list pools while the trail can run and go back when the
// component is disabled or destroyed. Each ghost owns its baked meshes: they go with it.
// Main thread only.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "framework/pools/ListPool.h"

namespace Game {

class MeshGhost : public Engine::MonoBehaviour {
 public:
  // Names the type (with its template fields) for content.
  static void RegisterComponentType();

  static constexpr int kMaxGhostsPerCheck = 32;

  MeshGhost();
  MeshGhost(const MeshGhost& other);

  // Drawn on every ghost mesh. A material the scripts hand in belongs to its bundle:
  // the ghost only refers to it, and draws with none once it is gone.
  Engine::Ref<Engine::Material> material;
  // Parent of the ghosts; none: the resident-object holder (or the scene root without one).
  Engine::Ref<Engine::Transform> attachParent;
  float interval = 1.0f;  // seconds between ghosts
  float duration = 0.0f;  // seconds each ghost lives

  // The renderers and baked meshes of the last snapshot (the meshes belong to the ghost).
  std::vector<Engine::Ref<Engine::SkinnedMeshRenderer>> renderers;
  std::vector<std::weak_ptr<Engine::Mesh>> meshes;
  // Positions and real times (seconds since start-up) of the batches of this trail.
  ListPool<glm::vec3>::Handle posiList;
  ListPool<float>::Handle timeList;

  void Init(float interval, float duration, Engine::Material* material);
  void Play();
  void Stop();
  // One ghost of the current pose, not placed and not timed.
  Engine::GameObject* Ghost();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void TakeLists();
  void ReturnLists();
  void Check();
  void MakeGhostAt(const glm::vec3& position);
  void Snapshot();
};

}  // namespace Game
