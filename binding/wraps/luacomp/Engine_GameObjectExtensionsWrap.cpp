// The game's extension forms as members of scene objects: numbers in and out, so
// scripts move, turn, parent and find objects without building vectors. These add to
// the engine class's table; the class's own members come from its wrapper.
#include "binding/glue/Glue.h"
#include "framework/core/GameObjectExtensions.h"
#include "shell/lua/LuaComponent.h"

using Engine::GameObject;
using Engine::Object;
using GOX = Game::GameObjectExtensions;

// clang-format off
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
// clang-format on
