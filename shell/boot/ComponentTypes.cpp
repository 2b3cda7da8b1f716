/*
 * Registers the boot component types by forwarding to RegisterStartupComponents.
 */
#include "shell/boot/ComponentTypes.h"

#include "shell/boot/GameManager.h"

namespace Game {

void RegisterShellBootComponentTypes() { RegisterStartupComponents(); }

}  // namespace Game
