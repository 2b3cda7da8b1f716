#pragma once
// The cut-scene handle's resource request, with the Lua forms of what it passes.

#include "battle/timeline/TimelineHandle.h"

namespace Callbacks {
using Game_TimelineResourceRequest = Game::TimelineHandle::ResourceRequest;
}  // namespace Callbacks
