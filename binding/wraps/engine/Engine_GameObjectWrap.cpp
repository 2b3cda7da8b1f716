// Engine objects as the scripts see them: a destroyed object reads as nil.
#include "binding/glue/Glue.h"
#include "engine/core/GameObject.h"

using Engine::Component;
using Engine::GameObject;
using Engine::Object;

VELMORA_LUA_WRAPPER(Engine_ObjectWrap,
  Lua::Class<Object, void, "Engine.Object",
    Lua::Fn<"GetInstanceID", &Object::GetInstanceID>,
    Lua::Fn<"Destroy", +[](Object* o) { Object::Destroy(o); }, &Object::Destroy>,
    Lua::Fn<"DestroyImmediate", &Object::DestroyImmediate>,
    Lua::Fn<"DontDestroyOnLoad", &Object::DontDestroyOnLoad>,
    Lua::Var<"name", &Object::Name, &Object::SetName>>)

VELMORA_LUA_WRAPPER(Engine_GameObjectWrap,
  Lua::Class<GameObject, Object, "Engine.GameObject",
    Lua::Fn<"SetActive", &GameObject::SetActive>,
    Lua::Fn<"CompareTag", &GameObject::CompareTag>,
    Lua::Fn<"Find", &GameObject::Find>,
    Lua::Fn<"FindWithTag", &GameObject::FindWithTag>,
    Lua::New<+[] { return GameObject::Create(); }, +[](std::string name) { return GameObject::Create(std::move(name)); }>,
    Lua::Var<"activeSelf", &GameObject::ActiveSelf>,
    Lua::Var<"activeInHierarchy", &GameObject::ActiveInHierarchy>,
    Lua::Var<"layer", &GameObject::Layer, &GameObject::SetLayer>,
    Lua::Var<"tag", &GameObject::Tag, &GameObject::SetTag>>)

VELMORA_LUA_WRAPPER(Engine_ComponentWrap,
  Lua::Class<Component, Object, "Engine.Component",
    Lua::Var<"gameObject", &Component::gameObject>,
    Lua::Var<"enabled", &Component::Enabled, &Component::SetEnabled>>)
