#pragma once
// The Lua bridge layer in one include.
#include "platform/lua/Callbacks.h"
#include "platform/lua/ClassInfo.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/LuaState.h"
#include "platform/lua/ScriptReader.h"
#include "platform/lua/Stack.h"
