// Lights as the scripts see them: colour and intensity. Cast turns the component
// GameObject.GetComponent returns into the light.
#include "binding/glue/Glue.h"
#include "engine/render/Light.h"

using Engine::Light;

// clang-format off
VELMORA_LUA_WRAPPER(Engine_LightWrap,
  Lua::Class<Light, Engine::Component, "Engine.Light",
    Lua::Fn<"Cast", +[](Engine::Object* o) { return dynamic_cast<Light*>(o); }>,
    Lua::Var<"color", +[](Light& l) { return l.color(); }, &Light::SetColor>,
    Lua::Var<"intensity", &Light::intensity, &Light::SetIntensity>>)
// clang-format on
