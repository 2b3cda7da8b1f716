#pragma once
// Turns a screen touch (or a world position) into a point on the ground and the scene
// object that was hit, with the navigation mesh as a fallback when the ray hits
// nothing, and answers simple touch-state questions (tap-to-move, picking). The
// position and hit records are shared statics: a caller that needs the point keeps
// its own copy. Main thread only.

#include <set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace Game {

class SceneTouchHelper {
 public:
  using Vector3 = Engine::Vector3;

  static inline int RayDistance = 200;
  static inline std::set<int> castLayers;
  static inline int castLayerMask = 0;
  static inline Vector3 targetPos{0, 0, 0};
  static inline Engine::RaycastHit hit;
  static inline Engine::NavMeshHit hit2;
  static inline Engine::NavMeshHit hit3;

  // The camera rays start from: the one set, else the main camera (looked up again
  // whenever the one held is gone). Null when the scene has none.
  static Engine::Camera* RayCamera();
  static void SetRayCamera(Engine::Camera* camera);

  // Add or remove layer numbers, then rebuild the mask from the layers' names (an
  // unnamed layer adds nothing).
  static void AddLayer(const std::vector<int>& layers);
  static void RemoveLayer(const std::vector<int>& layers);
  // Empties the set; the mask keeps its value until the next rebuild.
  static void ClearLayer() { castLayers.clear(); }
  static void resetLayerMask();

  // A ray from the camera through the pointer: true with the hit point (moved onto the
  // navigation mesh within 1000 units) and the hit object. On a miss the point falls
  // back to the player's ground ("MainRole") through the navigation mesh, and the
  // result is false. Without a camera: false, zero and none, with an error.
  static bool Raycast(Vector3& pos, Engine::GameObject*& castObj);
  static bool Raycast(int layer, Vector3& pos, Engine::GameObject*& castObj);
  // A ray through the screen point of a world position (`tarpos`, or the shared
  // `targetPos`), against `castLayerMask`.
  static bool RaycastPos(const Vector3& tarpos, Vector3& pos, Engine::GameObject*& castObj);
  static bool RaycastPos(Vector3& pos, Engine::GameObject*& castObj) {
    return RaycastPos(targetPos, pos, castObj);
  }
  static bool FindClosestEdge(const Vector3& tarpos);
  static bool FindClosestEdge() { return FindClosestEdge(targetPos); }
  // A resident debugging marker at the position, gone after 20 seconds.
  static void NewObj(const Vector3& pos, const std::string& name);

  static bool IsTouchOnUI();
  static bool IsTouching();
  static bool IsTouchUp();

  // Back to the starting values (tests, world resets).
  static void Reset();

 private:
  static inline Engine::Ref<Engine::Camera> rayCamera_;
};

}  // namespace Game
