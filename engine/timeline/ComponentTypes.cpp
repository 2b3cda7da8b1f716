/*
 * Puts the registration of the timeline component behind one call.
 */
#include "engine/timeline/ComponentTypes.h"

#include "engine/timeline/PlayableDirector.h"

namespace Engine {

void RegisterTimelineComponentTypes() { PlayableDirector::RegisterComponentType(); }

}  // namespace Engine
