/*
 * Forwards the shell's registration call to RegisterSceneComponentTypes and adds nothing itself.
 */
#include "shell/scene/ComponentTypes.h"

#include "shell/scene/SceneManager.h"

namespace Game {

void RegisterShellSceneComponentTypes() { RegisterSceneComponentTypes(); }

}  // namespace Game
