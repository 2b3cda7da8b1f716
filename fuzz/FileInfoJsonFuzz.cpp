// The bundle file information's JSON form ("file_json.txt", from the content server):
// read without throwing or logging, refused with a reason, and what it reads survives
// the binary form; the content version over it is computed.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Debug.h"
#include "framework/assets/BundleFileInfo.h"
#include "fuzz/support/FileInfoCheck.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Engine::Console::Clear();
  const std::string text(FuzzSupport::Bytes(data, size));
  const Velmora::BundleFileInfo::Parse parsed = Velmora::BundleFileInfo::ParseJson(text);
  FUZZ_CHECK(Engine::Console::Lines().empty(), "the reader logged");
  FUZZ_CHECK(parsed.status.ok() == parsed.status.message.empty(), parsed.status.message);
  Velmora::BundleFileInfo out;
  std::string error;
  FUZZ_CHECK(Velmora::BundleFileInfo::TryParseJson(text, out, error) == parsed.status.ok(), error);
  FuzzSupport::CheckFileInfo(parsed.info);
  return 0;
}
