// Scene objects as the scripts see them (the game's extension forms add to this class).
#include "binding/glue/Glue.h"
#include "engine/core/GameObject.h"

using Engine::GameObject;
using Engine::Object;

// clang-format off
VELMORA_LUA_WRAPPER(Engine_GameObjectWrap,
  Lua::Class<GameObject, Object, "Engine.GameObject",
    Lua::Fn<"SetActive", &GameObject::SetActive>,
    Lua::Fn<"CompareTag", &GameObject::CompareTag>,
    Lua::Fn<"Find", &GameObject::Find>,
    Lua::Fn<"FindWithTag", &GameObject::FindWithTag>,
    Lua::Fn<"GetComponent", +[](GameObject& g, std::string_view typeName) { return g.GetComponent(typeName); }>,
    Lua::New<+[] { return GameObject::Create(); }, +[](std::string name) { return GameObject::Create(std::move(name)); }>,
    Lua::Var<"transform", &GameObject::transform>,
    Lua::Var<"activeSelf", &GameObject::ActiveSelf>,
    Lua::Var<"activeInHierarchy", &GameObject::ActiveInHierarchy>,
    Lua::Var<"layer", &GameObject::Layer, &GameObject::SetLayer>,
    Lua::Var<"tag", &GameObject::Tag, &GameObject::SetTag>>)
// clang-format on
