#include "ui/text/ComponentTypes.h"

#include "ui/text/RichText.h"

namespace Game {

void RegisterUITextComponentTypes() { RichText::RegisterComponentType(); }

}  // namespace Game
