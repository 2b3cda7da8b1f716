#pragma once
// The content entry of the world-renderer ordering components: names their types,
// with their template fields. Idempotent.

namespace Game {
void RegisterRendererCanvasTypes();
}  // namespace Game
