#pragma once
// Components that only mark objects for editor tooling: no behaviour at run time.

#include "engine/core/Component.h"

namespace Velmora {

class ImagePreview : public Engine::MonoBehaviour {};
class NestedPrefab : public Engine::MonoBehaviour {};

}  // namespace Velmora
