#include "ui/scroll/ComponentTypes.h"

namespace Game {

void RegisterScrollComponentTypes() {}

}  // namespace Game
