/*
 * Runs the process-wide pool of temporary targets and the CPU pixels a target allocates on first
 * access. GetTemporary marks a target in use and ReleaseTemporary clears the mark; the pool owns
 * it throughout, so callers hold plain pointers they must not delete. The active read target sits
 * in the same record, so a reset clears it too.
 */
#include "engine/render/RenderTexture.h"

#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

struct Pool {
  std::vector<std::shared_ptr<RenderTexture>> all;
  int inUse = 0;
  int taken = 0;
  Ref<RenderTexture> active;
};

Pool& ThePool() {
  static Pool* pool = [] {
    auto* p = new Pool();  // lives for the process; Reset empties it
    // Registered once, on the pool's first use; the hook can keep p because the record is emptied
    // in place.
    World::AddResetHook([p] { *p = Pool{}; });
    return p;
  }();
  return *pool;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : Object("RenderTexture"), width_(width), height_(height), depth_(depth), format_(format) {}

std::vector<std::uint8_t>& RenderTexture::Pixels() {
  // Four bytes per pixel, with negative sides counted as 0: a 4x2 target takes 32 bytes.
  const size_t size =
      static_cast<size_t>(width_ > 0 ? width_ : 0) * static_cast<size_t>(height_ > 0 ? height_ : 0) * 4;
  if (pixels_.size() != size) pixels_.assign(size, 0);
  return pixels_;
}

void RenderTexture::SetPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // At width 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
  std::uint8_t* p =
      Pixels().data() + (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
  p[0] = r;
  p[1] = g;
  p[2] = b;
  p[3] = a;
  written_ = true;
}

RenderTexture* RenderTexture::active() { return ThePool().active.Get(); }
void RenderTexture::SetActive(RenderTexture* rt) { ThePool().active = Ref<RenderTexture>(rt); }

RenderTexture* RenderTexture::GetTemporary(int width, int height, int depth, RenderTextureFormat format) {
  Pool& p = ThePool();
  ++p.taken;
  ++p.inUse;
  for (auto& rt : p.all) {
    // All four properties must match exactly; a larger free target is not used.
    if (!rt->inUse_ && rt->width_ == width && rt->height_ == height && rt->depth_ == depth &&
        rt->format_ == format) {
      rt->inUse_ = true;
      // Reuse resets the written flag and filter mode; the name and pixel bytes stay.
      rt->written_ = false;
      rt->filterMode_ = FilterMode::Bilinear;
      return rt.get();
    }
  }
  auto rt = Create(width, height, depth, format);
  rt->SetName("TempBuffer " + std::to_string(p.all.size()) + " " + std::to_string(width) + "x" +
              std::to_string(height));
  rt->temporary_ = true;
  rt->inUse_ = true;
  p.all.push_back(rt);
  return rt.get();
}

void RenderTexture::ReleaseTemporary(RenderTexture* rt) {
  // The in-use check keeps a second release from lowering the count twice.
  if (!rt || !rt->temporary_ || !rt->inUse_) {
    Debug::LogError(std::string("RenderTexture.ReleaseTemporary: not a temporary in use: ") +
                    (rt ? rt->Name() : std::string("null")));
    return;
  }
  rt->inUse_ = false;
  --ThePool().inUse;
}

int RenderTexture::TemporariesInUse() { return ThePool().inUse; }
int RenderTexture::TemporariesTaken() { return ThePool().taken; }
// Drops the pool's ownership, so pointers handed out earlier must not be used afterwards.
void RenderTexture::ResetPool() { ThePool() = Pool{}; }

}  // namespace Engine
