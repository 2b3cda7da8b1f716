// The game's extension forms as members of scene objects and components: numbers in
// and out, so scripts move, turn, parent and find objects without building vectors.
// These add to the engine classes' tables; the classes' own members come from their
// wrappers.
#include "binding/glue/Glue.h"
#include "framework/core/GameObjectExtensions.h"
#include "shell/lua/LuaComponent.h"

using Engine::Component;
using Engine::GameObject;
using Engine::Object;
using GOX = Game::GameObjectExtensions;
using CX = Game::ComponentExtensions;

VELMORA_LUA_WRAPPER(Engine_GameObjectExtensionsWrap,
  Lua::Class<GameObject, Object, "Engine.GameObject",
    Lua::Fn<"GetLocalPosition", &GOX::GetLocalPosition>,
    Lua::Fn<"GetPosition", &GOX::GetPosition>,
    Lua::Fn<"SetLocalPosition", &GOX::SetLocalPosition>,
    Lua::Fn<"SetPosition", &GOX::SetPosition>,
    Lua::Fn<"GetLocalRotation", +[](GameObject* g) { const auto q = GOX::GetLocalRotation(g); return glm::vec4(q.x, q.y, q.z, q.w); }>,
    Lua::Fn<"GetRotation", +[](GameObject* g) { const auto q = GOX::GetRotation(g); return glm::vec4(q.x, q.y, q.z, q.w); }>,
    Lua::Fn<"SetLocalRotation", &GOX::SetLocalRotation>,
    Lua::Fn<"SetRotation", &GOX::SetRotation>,
    Lua::Fn<"GetLocalEulerAngles", &GOX::GetLocalEulerAngles>,
    Lua::Fn<"GetEulerAngles", &GOX::GetEulerAngles>,
    Lua::Fn<"SetLocalEulerAngles", &GOX::SetLocalEulerAngles>,
    Lua::Fn<"SetEulerAngles", &GOX::SetEulerAngles>,
    Lua::Fn<"GetLocalScale", &GOX::GetLocalScale>,
    Lua::Fn<"SetLocalScale", &GOX::SetLocalScale>,
    Lua::Fn<"GetForward", &GOX::GetForward>,
    Lua::Fn<"SetForward", &GOX::SetForward>,
    Lua::Fn<"GetParent", &GOX::GetParent>,
    Lua::Fn<"SetParent", +[](GameObject* g, GameObject* parent, bool stays) { GOX::SetParent(g, parent, stays); }>,
    Lua::Fn<"Clone", &GOX::Clone>,
    Lua::Fn<"SetAsFirstSibling", &GOX::SetAsFirstSibling>,
    Lua::Fn<"SetAsLastSibling", &GOX::SetAsLastSibling>,
    Lua::Fn<"SetSiblingIndex", &GOX::SetSiblingIndex>,
    Lua::Fn<"GetSiblingIndex", &GOX::GetSiblingIndex>,
    Lua::Fn<"ResetTransform", &GOX::ResetTransform>,
    Lua::Fn<"Rotate", Lua::Pick<void(GameObject*, float, float, float)>(&GOX::Rotate),
                      Lua::Pick<void(GameObject*, float, float, float, float)>(&GOX::Rotate)>,
    Lua::Fn<"FindChild", &GOX::FindChild>,
    Lua::Fn<"GetPositionEx", &GOX::GetPositionEx>,
    Lua::Fn<"GetLuaComponent", &Game::GameObjectLuaComponentExtensions::GetLuaComponent>>)

VELMORA_LUA_WRAPPER(Engine_ComponentExtensionsWrap,
  Lua::Class<Component, Object, "Engine.Component",
    Lua::Fn<"SetObjActive", &CX::SetObjActive>,
    Lua::Fn<"GetObjActive", &CX::GetObjActive>,
    Lua::Fn<"GetObjActiveInScene", &CX::GetObjActiveInScene>>)

VELMORA_LUA_WRAPPER(Game_GameObjectStaticExtensionsWrap,
  Lua::StaticLib<"Game.GameObjectStaticExtensions",
    Lua::Fn<"SetGameObjectsActive", +[](std::vector<GameObject*> objs, bool active) {
      Game::GameObjectStaticExtensions::SetGameObjectsActive(&objs, active);
    }>>)
