#pragma once
// The vertex type of every UI mesh and the builder graphics fill. Quads go in as four
// vertices in the order top-left, top-right, bottom-right, bottom-left and become the
// triangles (0, 1, 2) and (2, 3, 0); the text layout and every mesh effect rely on
// that order. Main thread only.

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"

namespace Engine {

struct UIVertex {
  glm::vec3 position{0, 0, 0};
  Color color = Color::White();
  glm::vec4 uv0{0, 0, 0, 0};
  glm::vec4 uv1{0, 0, 0, 0};
  glm::vec4 uv2{0, 0, 0, 0};
  glm::vec4 uv3{0, 0, 0, 0};
  glm::vec3 normal{0, 0, -1};
  glm::vec4 tangent{1, 0, 0, -1};

  static UIVertex Make(const glm::vec2& pos, const Color& c, const glm::vec2& uv) {
    UIVertex v;
    v.position = {pos.x, pos.y, 0};
    v.color = c;
    v.uv0 = {uv.x, uv.y, 0, 0};
    return v;
  }
};

class VertexHelper {
 public:
  void Clear() {
    verts_.clear();
    indices_.clear();
  }
  int currentVertCount() const { return static_cast<int>(verts_.size()); }
  int currentIndexCount() const { return static_cast<int>(indices_.size()); }

  void AddVert(const UIVertex& v) { verts_.push_back(v); }
  void AddTriangle(int a, int b, int c) { indices_.insert(indices_.end(), {a, b, c}); }
  // Four vertices: top-left, top-right, bottom-right, bottom-left.
  void AddUIVertexQuad(const UIVertex (&quad)[4]);
  // The same from a rectangle, its uv rectangle and one colour.
  void AddQuad(const glm::vec2& min, const glm::vec2& max, const glm::vec2& uvMin, const glm::vec2& uvMax,
               const Color& c);

  UIVertex& Vertex(int i) { return verts_[static_cast<std::size_t>(i)]; }
  const UIVertex& Vertex(int i) const { return verts_[static_cast<std::size_t>(i)]; }
  const std::vector<UIVertex>& Vertices() const { return verts_; }
  const std::vector<int>& Indices() const { return indices_; }

  // Copies out or overwrites one vertex (what mesh effects use to edit in place).
  void PopulateUIVertex(UIVertex& v, int i) const { v = Vertex(i); }
  void SetUIVertex(const UIVertex& v, int i) { Vertex(i) = v; }

  // The mesh seen as quads (vertices 4q to 4q + 3, in quad order: what a layout of
  // whole quads reads) and as triangles (through the indices).
  int quadCount() const { return currentVertCount() / 4; }
  std::span<const UIVertex, 4> Quad(int q) const {
    return std::span<const UIVertex, 4>(verts_.data() + static_cast<std::size_t>(q) * 4, 4);
  }
  int triangleCount() const { return currentIndexCount() / 3; }
  std::array<UIVertex, 3> Triangle(int t) const {
    const std::size_t i = static_cast<std::size_t>(t) * 3;
    return {verts_[static_cast<std::size_t>(indices_[i])], verts_[static_cast<std::size_t>(indices_[i + 1])],
            verts_[static_cast<std::size_t>(indices_[i + 2])]};
  }

  // One entry per index, in triangle order (what effects that add vertices read).
  void GetUIVertexStream(std::vector<UIVertex>& stream) const;
  // Replaces the mesh by a triangle list (three vertices a triangle).
  void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);

 private:
  std::vector<UIVertex> verts_;
  std::vector<int> indices_;
};

}  // namespace Engine
