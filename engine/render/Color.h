#pragma once
// Colours are a plain engine value now kept in engine/core, where the Lua bridge can
// reach them without the renderer; this name stays for code that still includes it.
#include "engine/core/Color.h"
