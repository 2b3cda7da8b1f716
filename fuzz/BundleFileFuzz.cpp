// A whole bundle file as the engine opens it from memory: the reader, then every asset
// and scene of what it accepts. A file the reader accepts is written back byte for byte
// the same by the writer (the format has one form per content).
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFormat.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "fuzz/support/ContentTypes.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSupport::RegisterContentTypes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = FuzzSupport::Bytes(data, size);
  const Engine::BundleReadResult read = Engine::ReadBundle(bytes);
  if (!read.ok()) {
    FUZZ_CHECK(!read.Message("fuzz").empty(), "no message");
    return 0;
  }
  FUZZ_CHECK(Engine::WriteBundle(read.contents) == bytes, "the accepted file is not written back the same");

  Engine::World::Reset();
  Engine::Console::Clear();
  if (Engine::AssetBundle* bundle = Engine::AssetBundle::LoadFromMemory(bytes)) {
    bundle->LoadAllAssets();
    for (const std::string& scene : bundle->GetAllScenePaths())
      Engine::SceneManager::LoadScene(scene, Engine::LoadSceneMode::Additive);
  }
  Engine::AssetBundle::UnloadAllAssetBundles(true);
  return 0;
}
