/*
 * Turns the parent's size into a local scale for this element. Start, size changes, a new ratio
 * and SetDirty, at once or a frame late, all end in UpdateRect, which measures the parent afresh
 * each time, so calls may repeat in any order.
 */
#include "ui/scroll/AspectRatioScaler.h"

#include "engine/core/ComponentFields.h"
#include "engine/core/GameObject.h"

namespace Game {

void AspectRatioScaler::RegisterComponentType() {
  Engine::ComponentRegistry::Register<AspectRatioScaler>("Game.AspectRatioScaler")
      .Field("m_AspectRatio", &AspectRatioScaler::aspectRatio_)
      .Field("blockX", &AspectRatioScaler::blockX_)
      .Field("blockY", &AspectRatioScaler::blockY_);
}

void AspectRatioScaler::SetAspectRatio(float a) {
  if (a == aspectRatio_) return;
  aspectRatio_ = a;
  UpdateRect();
}

Engine::Transform* AspectRatioScaler::CacheTran() {
  // Looked up on first use and again once the reference has gone empty.
  if (!cacheTran_) cacheTran_ = transform();
  return cacheTran_.Get();
}

Engine::Vector2 AspectRatioScaler::GetParentSize() const {
  if (auto* parent = dynamic_cast<const Engine::RectTransform*>(transform()->Parent()))
    return parent->GetRect().size();
  return Engine::Vector2(0.0f);
}

void AspectRatioScaler::UpdateRect() {
  if (!IsActive()) return;
  const Engine::Vector2 size = GetParentSize();
  const float w = size.x, h = size.y;
  // One side without length has no aspect: leave the scale alone rather than divide by it.
  if (!(w > 0.0f) || !(h > 0.0f)) return;
  // A 200 × 100 parent with a = 1 gives r = 2 and s = (200 / 1) / 100 = 2; a 100 × 200 one gives r
  // = 0.5 and s = 200 × 1 / 100 = 2.
  const float r = w / h, a = aspectRatio_;
  float s = 1.0f;
  if (a < r)
    s = (w / a) / h;
  else if (a > r)
    s = h * a / w;
  Engine::Transform* t = CacheTran();
  const Engine::Vector3 cur = t->LocalScale();
  t->SetLocalScale(Engine::Vector3(blockX_ ? cur.x : s, blockY_ ? cur.y : s, cur.z));
}

void AspectRatioScaler::SetDirty(bool delayUpdate) {
  if (!delayUpdate) {
    UpdateRect();
    return;
  }
  Engine::StartCoroutine(this, DelayedUpdate());
}

Engine::Routine AspectRatioScaler::DelayedUpdate() {
  co_await Engine::NextFrame{};
  UpdateRect();
}

}  // namespace Game
