/*
 * Reads width and scale once, so later scale changes do not reach the trail; without a trail it
 * does nothing.
 */
#include "battle/anim/TrailRendererAdaption.h"

#include "engine/core/GameObject.h"
#include "engine/render/TrailRenderer.h"

namespace Game {

void TrailRendererAdaption::Start() {
  if (auto* trail = GetComponent<Engine::TrailRenderer>())
    trail->SetWidthMultiplier(trail->StartWidth() * transform()->LossyScale().x);
}

}  // namespace Game
