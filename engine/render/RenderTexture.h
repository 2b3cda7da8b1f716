#pragma once
// Render targets without pixels: size, depth bits, format and filter mode, and the
// engine's pool of temporary targets. GetTemporary hands out a free pooled target of
// the same description or makes one; ReleaseTemporary gives it back. The pool counts
// what is out, so a test can check that an effect released every temporary it took.
// World::Reset empties the pool. A target can also hold CPU pixels (RGBA8, bottom
// row first, as the engine reads them back) that tests fill to stand for what a camera
// drew; `active` is the engine's current read target. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

enum class RenderTextureFormat {
  ARGB32 = 0,
  Depth = 1,
  ARGBHalf = 2,
  Shadowmap = 3,
  RGB565 = 4,
  ARGB4444 = 5,
  ARGB1555 = 6,
  Default = 7,
  ARGB2101010 = 8,
  DefaultHDR = 9,
  ARGBFloat = 11,
  RGFloat = 12,
  RGHalf = 13,
  RFloat = 14,
  RHalf = 15,
  R8 = 16,
  RG16 = 25,
};

enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };

class RenderTexture : public Object {
 public:
  RenderTexture(int width, int height, int depth = 0,
                RenderTextureFormat format = RenderTextureFormat::Default);
  static std::shared_ptr<RenderTexture> Create(int width, int height, int depth = 0,
                                               RenderTextureFormat format = RenderTextureFormat::Default) {
    return std::make_shared<RenderTexture>(width, height, depth, format);
  }

  int width() const { return width_; }
  int height() const { return height_; }
  int depth() const { return depth_; }
  RenderTextureFormat format() const { return format_; }
  FilterMode filterMode() const { return filterMode_; }
  void SetFilterMode(FilterMode f) { filterMode_ = f; }
  // True once something was drawn or blitted into it.
  bool written() const { return written_; }
  void MarkWritten() { written_ = true; }
  void ClearWritten() { written_ = false; }
  bool IsTemporary() const { return temporary_; }

  // RGBA8 pixels, width x height, bottom row first; zeros until written.
  std::vector<std::uint8_t>& Pixels();
  void SetPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);

  // The engine's RenderTexture.active: where pixel reads come from (null: the screen).
  static RenderTexture* active();
  static void SetActive(RenderTexture* rt);

  // A pooled target of that description: a free one when there is one, else a new one.
  static RenderTexture* GetTemporary(int width, int height, int depth = 0,
                                     RenderTextureFormat format = RenderTextureFormat::Default);
  // Gives a temporary back to the pool. Anything else (null, a target the pool did not
  // hand out, one already given back) logs an error and changes nothing.
  static void ReleaseTemporary(RenderTexture* rt);
  // Temporaries handed out and not yet given back.
  static int TemporariesInUse();
  // Every GetTemporary since the last reset.
  static int TemporariesTaken();
  static void ResetPool();

 private:
  void DestroyNow() override {}

  int width_;
  int height_;
  int depth_;
  RenderTextureFormat format_;
  FilterMode filterMode_ = FilterMode::Bilinear;
  bool written_ = false;
  bool temporary_ = false;
  bool inUse_ = false;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace Engine
