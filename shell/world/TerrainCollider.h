#pragma once
// On the scene's ground collider object: how high the ground is at (x, z), from
// downward rays against the "ColliderScene" layer, refined by the navigation mesh.
// A height of 0 means "unknown" to the callers (no ray hit). Making the component
// moves its object to the "ColliderScene" layer. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Game {

class TerrainCollider : public Engine::MonoBehaviour {
 public:
  static constexpr const char* kLayerName = "ColliderScene";

  // Corners of the ground's bounding box (editor fields); only their heights are used.
  Engine::Vector3 edgeMinPos{0, 0, 0};
  Engine::Vector3 edgeMaxPos{0, 0, 0};

  static inline float ResamplePrecision = 0.2f;
  static inline float SampleRange = 10.0f;

  float GetHeight(float x, float z) const;
  // The navigation-mesh point within SampleRange of `pos`, or `pos` unchanged.
  static Engine::Vector3 SamplePos(const Engine::Vector3& pos);
  // The mask of "ColliderScene", looked up on first use (0 while the layer has no name).
  static int RaycastMask();
  // The component on the object tagged "TerrainCollider", or null when there is no
  // such object or it carries no TerrainCollider.
  static TerrainCollider* FindInScene();
  // GetHeight of that component; 0 ("unknown", with an error naming what is missing)
  // without one.
  static float HeightAt(float x, float z);
  const Engine::Vector3& EdgeMinPos() const { return edgeMinPos; }
  const Engine::Vector3& EdgeMaxPos() const { return edgeMaxPos; }

  void Awake() override;

  static void RegisterComponentType();
};

}  // namespace Game
