#pragma once
// Camera shakes and camera animations of skills take the battle camera for a while,
// each under an object of its own, and several may overlap on one camera. The first
// hold on a camera remembers its parent, local pose and field of view; a hold that
// ends moves the camera out of its object (to the newest hold still running, or, when
// it was the last, back under the remembered parent with the remembered pose and field
// of view) and destroys its object. So the camera never stays under a destroyed object
// and never loses its place, whatever order the holds end in. Main thread only.

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace Game::SkillCameraHold {

using Token = unsigned;

// Takes `cam` into a hold; with `attach` the camera goes under it (world pose kept).
Token Begin(Engine::Camera* cam, Engine::GameObject* attach);
// Ends the hold; a second call, or token 0, does nothing.
void End(Token token);
// Holds running on `cam`.
int Count(const Engine::Camera* cam);

}  // namespace Game::SkillCameraHold
