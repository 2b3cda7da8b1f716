#pragma once
// The callback types of plain values and engine objects (System.Action and its kin, the
// asset manager's progress). Complete types: converting a callback pushes its
// arguments by their class.

#include <functional>
#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "platform/lua/StringMapStack.h"

namespace Callbacks {
using System_Action = std::function<void()>;
using System_Action_int = std::function<void(int)>;
using System_Action_bool = std::function<void(bool)>;
using System_Action_float = std::function<void(float)>;
using System_Action_string = std::function<void(std::string)>;
using System_Action_int_int = std::function<void(int, int)>;
using System_Action_string_float = std::function<void(std::string, float)>;
using System_Func_bool = std::function<bool()>;
using System_Predicate_int = std::function<bool(int)>;
using System_Comparison_int = std::function<int(int, int)>;
using System_Func_int_int = std::function<int(int)>;
using System_Action_Engine_GameObject = std::function<void(Engine::GameObject*)>;
using System_Action_Engine_Object_string = std::function<void(Engine::Object*, std::string)>;
using System_Action_Engine_Scene = std::function<void(Engine::Scene*)>;
using Velmora_AssetManager_UpdateDelegate = std::function<void(float, int, int, int)>;
// A provider of string data (the crash-report agent's extras): the result converts from
// a Lua table of strings.
using System_Func_Dictionary_string_string = std::function<std::map<std::string, std::string>()>;
}  // namespace Callbacks
