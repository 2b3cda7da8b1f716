#pragma once
// The renderer of a mesh deformed by a skeleton. The stand-in has no bones: the current
// pose is one matrix applied to every vertex (identity: the bind pose), which a test
// sets to see that a bake froze the pose of its moment. BakeMesh writes the posed mesh
// into a mesh of the caller's, as the engine's BakeMesh does. Main thread only.

#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace Engine {

class SkinnedMeshRenderer : public Renderer {
 public:
  SkinnedMeshRenderer() = default;

  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

  const glm::mat4& Pose() const { return pose_; }
  void SetPose(const glm::mat4& pose) { pose_ = pose; }

  // Replaces every stream and sub-mesh of `mesh` by the shared mesh in the current
  // pose (positions and normals posed, the rest copied) and fits its bounds. Without a
  // shared mesh the result is empty.
  void BakeMesh(Mesh& mesh) const;
  int BakeCount() const { return bakeCount_; }

 private:
  std::shared_ptr<Mesh> mesh_;
  glm::mat4 pose_{1.0f};
  mutable int bakeCount_ = 0;
};

}  // namespace Engine
