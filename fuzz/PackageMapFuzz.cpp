// The packaged file map ("StreamAssetsFile.txt" at the package root): whatever it holds,
// start-up reads it without throwing, every key it keeps is found, and the packaged
// files it names are read after the byte offset (text as ASCII) or reported missing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/assets/AndroidAssets.h"
#include "engine/core/Debug.h"
#include "framework/assets/AssetCacheStore.h"
#include "framework/assets/StreamingAssets.h"
#include "fuzz/support/FuzzSupport.h"

namespace {

// Eight zero bytes ahead of a file's content: a map whose byte offset is 8 lands exactly on the
// content, a smaller one inside the padding, a larger one within or past the content.
const std::string kLeading(8, '\0');

Velmora::AssetCacheStore& Store() {
  static Velmora::AssetCacheStore store;
  return store;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const auto root = FuzzSupport::TempDir() / "package";
  // The last byte is above 127, so the ASCII check on text reads has something to catch.
  FuzzSupport::WriteFile(root / "AssetBundle/version.txt", kLeading + "1.0.\xe9");
  FuzzSupport::WriteFile(root / "AssetBundle/file_json.txt", kLeading + R"({"datas": []})");
  FuzzSupport::WriteFile(root / "AssetBundle/ui/main-0a1b.ab", kLeading + "VMAB");
  // Two bytes and no padding: an offset of 3 or more already lies past the end.
  FuzzSupport::WriteFile(root / "AssetBundle/short.txt", "ab");
  std::filesystem::create_directories(root / "AssetBundle/folder");
  Engine::Android::SetPackageRoot(root.string());
  Store().SetCachePath((FuzzSupport::TempDir() / "cache").string());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The map must be on disk before the reset, so that the lookups below work from this input and
  // not the previous one.
  FuzzSupport::WriteFile(std::filesystem::path(Engine::Android::PackageRoot()) / "StreamAssetsFile.txt",
                         FuzzSupport::Bytes(data, size));
  Engine::Console::Clear();
  Velmora::StreamingAssets::Reset();
  FUZZ_CHECK(Velmora::StreamingAssets::FileByteOffset() >= 0, "a negative byte offset");
  std::size_t read = 0;
  for (const std::string& key : Velmora::StreamingAssets::Keys()) {
    FUZZ_CHECK(Velmora::StreamingAssets::Existed(key), key);
    // Only the first 16 keys are read from disk, which bounds the file work per input; continuing
    // instead of breaking still checks that the later keys exist.
    if (++read > 16) continue;
    Velmora::StreamingAssets::GetPhysicPath(key);
    Velmora::StreamingAssets::ReadAllBytes(key);
    for (const char c : Velmora::StreamingAssets::ReadAllText(key))
      FUZZ_CHECK(static_cast<unsigned char>(c) <= 127, key);
    FUZZ_CHECK(Velmora::StreamingAssets::FindFileStartWith(key).size() >= key.size(), key);
  }
  Velmora::StreamingAssets::FindFileStartWith("AssetBundle/");
  // The store outlives each input, so paths remembered under the previous map are dropped first.
  Store().ClearPathMemo();
  Store().FindAnyVersion("ui/main", "0a1b");
  Store().FindVersioned("ui/main", "0a1b");
  Store().FindUnversioned("file_json.txt");
  Store().LoadVersion();
  Store().ReadFileInfoText();
  return 0;
}
