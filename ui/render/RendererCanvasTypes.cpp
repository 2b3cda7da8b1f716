/*
 * Forwards to UIRendererCanvas, sparing callers the include of its header.
 */
#include "ui/render/RendererCanvasTypes.h"

#include "ui/render/UIRendererCanvas.h"

namespace Game {

void RegisterRendererCanvasTypes() { UIRendererCanvas::RegisterComponentTypes(); }

}  // namespace Game
