#pragma once
// The Lua class of one instantiation of the game's manager singleton base: its static
// `Singleton` and the read-only `IsExisted`, with the engine component as base. Every
// manager wrapper names its instantiation through this one table.
#include "binding/glue/Glue.h"
#include "framework/core/ComponentSingleton.h"

namespace Lua {

template <class T, FixedName Full>
using ComponentSingletonClass = Class<Game::ComponentSingleton<T>, Engine::Component, Full,
                                      Fn<"Singleton", &Game::ComponentSingleton<T>::Singleton>,
                                      Var<"IsExisted", &Game::ComponentSingleton<T>::IsExisted>>;

}  // namespace Lua
