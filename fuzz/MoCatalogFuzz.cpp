// Message catalogues are downloaded: any bytes either read as a catalogue whose every
// lookup is safe, or are refused with a reason. The first bytes also go to the plural
// rule parser as a header value, since the rule is evaluated on every plural lookup.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>

#include "framework/i18n/MoCatalog.h"
#include "framework/i18n/PluralForms.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto result = Velmora::ReadMoCatalog(std::span<const std::uint8_t>(data, size));
  if (!result) {
    FUZZ_CHECK(result.catalog == nullptr, "a refused catalogue comes with none");
    FUZZ_CHECK(!result.Reason().empty(), "a refused catalogue says why");
  } else {
    FUZZ_CHECK(result.catalog != nullptr, "an accepted catalogue is there");
    const Velmora::MoCatalog& c = *result.catalog;
    const std::string_view text = FuzzSupport::Bytes(data, size);
    for (std::string_view key : {std::string_view(), text.substr(0, 8), std::string_view("Open")}) {
      (void)c.Find(key);
      for (std::uint64_t n : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{2}, std::uint64_t{11},
                              std::numeric_limits<std::uint64_t>::max()}) {
        if (auto form = c.FindPlural(key, n))
          FUZZ_CHECK(!form->empty(), "an empty form counts as untranslated");
      }
    }
  }

  std::string error;
  const std::string header(FuzzSupport::Bytes(data, size < 256 ? size : 256));
  if (auto rule = Velmora::PluralRule::Parse(header, error)) {
    for (std::uint64_t n :
         {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{7}, std::numeric_limits<std::uint64_t>::max()})
      FUZZ_CHECK(rule->Index(n) < rule->FormCount(), "the form index stays below the form count");
  } else {
    FUZZ_CHECK(!error.empty(), "a refused plural rule says why");
  }
  return 0;
}
