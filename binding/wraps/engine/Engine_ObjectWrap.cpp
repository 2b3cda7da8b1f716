// Engine objects as the scripts see them: a destroyed object reads as nil.
#include "binding/glue/Glue.h"
#include "engine/core/GameObject.h"

using Engine::Object;

// clang-format off
VELMORA_LUA_WRAPPER(Engine_ObjectWrap,
  Lua::Class<Object, void, "Engine.Object",
    Lua::Fn<"GetInstanceID", &Object::GetInstanceID>,
    Lua::Fn<"Destroy", +[](Object* o) { Object::Destroy(o); }, &Object::Destroy>,
    Lua::Fn<"DestroyImmediate", &Object::DestroyImmediate>,
    Lua::Fn<"DontDestroyOnLoad", &Object::DontDestroyOnLoad>,
    Lua::Var<"name", &Object::Name, &Object::SetName>>)
// clang-format on
