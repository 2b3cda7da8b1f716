// The bundle file information's binary form ("file_info.txt"): read with a reason on
// failure, and what it reads is written and read back the same.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "framework/assets/BundleFileInfo.h"
#include "fuzz/support/FileInfoCheck.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(FuzzSupport::Bytes(data, size));
  const Velmora::BundleFileInfo::Parse parsed = Velmora::BundleFileInfo::ParseBytes(bytes);
  FUZZ_CHECK(parsed.status.ok() == parsed.status.message.empty(), parsed.status.message);
  bool threw = false;
  try {
    Velmora::BundleFileInfo::FromBytes(bytes);
  } catch (const std::invalid_argument&) {
    threw = true;
  }
  FUZZ_CHECK(threw != parsed.status.ok(), parsed.status.message);
  FuzzSupport::CheckFileInfo(parsed.info);
  return 0;
}
