#include "tools/bundle-builder/CheckedTypes.h"

#include "binding/components/AllComponentTypes.h"

namespace BundleBuilder {

void RegisterCheckedComponentTypes() { Game::RegisterAllComponentTypes(); }

}  // namespace BundleBuilder
