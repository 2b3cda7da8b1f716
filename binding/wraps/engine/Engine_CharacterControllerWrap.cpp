// Character controllers as the scripts see them: Move returns the blocked sides as the
// engine's flag bits (1 sides, 2 above, 4 below).
#include "binding/glue/Glue.h"
#include "engine/physics/CharacterController.h"

using Engine::CharacterController;
using Engine::Vector3;

// clang-format off
VELMORA_LUA_WRAPPER(Engine_CharacterControllerWrap,
  Lua::Class<CharacterController, Engine::Component, "Engine.CharacterController",
    Lua::Fn<"Cast", +[](Engine::Object* o) { return dynamic_cast<CharacterController*>(o); }>,
    Lua::Fn<"Move", +[](CharacterController& c, Vector3 motion) { return static_cast<int>(c.Move(motion)); }>,
    Lua::Fn<"SimpleMove", &CharacterController::SimpleMove>,
    Lua::Var<"isGrounded", &CharacterController::isGrounded>,
    Lua::Var<"velocity", &CharacterController::velocity>,
    Lua::Var<"center", &CharacterController::Center, &CharacterController::SetCenter>,
    Lua::Var<"radius", &CharacterController::Radius, &CharacterController::SetRadius>,
    Lua::Var<"height", &CharacterController::Height, &CharacterController::SetHeight>,
    Lua::Var<"slopeLimit", &CharacterController::SlopeLimit, &CharacterController::SetSlopeLimit>,
    Lua::Var<"stepOffset", &CharacterController::StepOffset, &CharacterController::SetStepOffset>,
    Lua::Var<"skinWidth", &CharacterController::SkinWidth, &CharacterController::SetSkinWidth>>)
// clang-format on
