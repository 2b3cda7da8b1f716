// velmora-bundle-builder --source DIR --output DIR [--byte-offset N]
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/bundle-builder/BundleBuilder.h"

namespace {
// A whole non-negative number an int holds, nothing else.
bool ParseOffset(const char* text, int& out) {
  const char* end = text + std::strlen(text);
  int v = 0;
  const auto [at, ec] = std::from_chars(text, end, v);
  // from_chars stops at the first character it can't use: "12x" yields 12 but leaves at short of
  // end, so it is refused. Empty text, "+5" and values above INT_MAX set ec; "-1" parses and fails
  // the sign test.
  if (ec != std::errc() || at != end || v < 0) return false;
  // Written only on success, so a refused text leaves the caller's value alone.
  out = v;
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  BundleBuilder::Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // A flag given last has no value and falls through to the usage message.
    const bool hasValue = i + 1 < argc;
    if (a == "--source" && hasValue)
      o.sourceDir = argv[++i];
    else if (a == "--output" && hasValue)
      o.outputDir = argv[++i];
    else if (a == "--byte-offset" && hasValue) {
      if (!ParseOffset(argv[++i], o.byteOffsetOverride)) {
        std::fprintf(stderr, "%s: --byte-offset takes a whole number from 0 to %d\n", argv[0], INT_MAX);
        return 2;
      }
    } else {
      std::fprintf(stderr, "usage: %s --source DIR --output DIR [--byte-offset N]\n", argv[0]);
      return 2;
    }
  }
  // Catches an omitted flag and an empty value alike.
  if (o.sourceDir.empty() || o.outputDir.empty()) {
    std::fprintf(stderr, "usage: %s --source DIR --output DIR [--byte-offset N]\n", argv[0]);
    return 2;
  }
  const BundleBuilder::Result r = BundleBuilder::Build(o);
  // Exit code 1 means the build failed; 2 means the command line was refused.
  if (!r.ok) {
    std::fprintf(stderr, "bundle-builder: %s\n", r.error.c_str());
    return 1;
  }
  for (const auto& b : r.bundles)
    std::printf("%s %s %lld\n", b.name.c_str(), b.md5.c_str(), static_cast<long long>(b.size));
  return 0;
}
