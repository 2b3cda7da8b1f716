#include "battle/timeline/ComponentTypes.h"

#include "battle/timeline/TimelineHandle.h"
#include "battle/timeline/TimelineTracks.h"

namespace Game {

void RegisterBattleTimelineComponentTypes() {
  TimelineHandle::RegisterComponentType();
  // The director's templates name the game's custom tracks.
  RegisterTimelineTrackTypes();
}

}  // namespace Game
