#pragma once
// The library's one entry for content: names every component type it defines, with its
// template fields, so scenes and templates in bundles can hold them. Idempotent.

namespace Velmora {
void RegisterVoiceComponentTypes();
}  // namespace Velmora
