// A bundle's scene payload ({"objects": [template, ...]}), loaded into a scene.
#include <cstddef>
#include <cstdint>

#include "fuzz/support/ContentFuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSupport::RegisterContentTypes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return FuzzSupport::FuzzContent(Engine::AssetKind::Text, true, data, size);
}
