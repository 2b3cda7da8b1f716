/*
 * Turns the program's arguments into an Options record and supplies the help text. ParseOptions
 * walks the arguments once, writes each value straight into the record and hands the two address
 * options to their checkers, which judge the form only and contact no server. The first bad
 * argument ends the walk. Nothing here prints or exits: the caller acts on the returned text and
 * on the help flag.
 */
#include "app/CommandLine.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>

namespace Client {

// The defaults quoted in this text repeat the initialisers of Options, so a change to one needs
// the other.
const char* UsageText() {
  return "usage: velmora-client [options]\n"
         "  --data-dir DIR          persistent data directory (asset cache, Log/DiagnosisLog.txt);\n"
         "                          default ./velmora-data\n"
         "  --package-dir DIR       application package: packaged bundles and StreamAssetsFile.txt\n"
         "  --content-url URL       content server base address (http:// or https://); bundles come\n"
         "                          from URL/<bundle>?v=<hash>\n"
         "  --game-server HOST:PORT game server address handed to the scripts\n"
         "  --first-level-bundle B  bundle of the first level (default levels/first)\n"
         "  --first-level NAME      first level inside that bundle (default First)\n"
         "  --frames N              stop after N frames\n"
         "  --seconds S             stop after S seconds of game time\n"
         "  --fixed-step DT         run frames of DT seconds instead of the real clock\n"
         "  --quiet                 print only warnings and errors\n"
         "  --verbose               print debug records too (raw server bytes); the diagnosis log\n"
         "                          keeps every record either way\n"
         "  --diagnostics           open the diagnostics overlay and print its frame-rate dock line\n"
         "                          once a second of game time\n"
         "  --help                  this text\n"
         "Exit code: 0 on a clean stop (the scripts call StopGame, or a bound is reached),\n"
         "1 when the boot fails (first level not loaded, entry script missing or failing),\n"
         "2 for a bad command line.\n";
}

bool IsHostAndPort(std::string_view address) {
  // Splits at the last colon, so the host part may hold colons itself: "::1:80" gives port "80". A
  // colon at index 0 means an empty host.
  const auto colon = address.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  const std::string_view port = address.substr(colon + 1);
  // Five digits at most keep the sum within 99999, so it cannot overflow a long. Leading zeros
  // pass: "00080" is 80.
  if (port.empty() || port.size() > 5) return false;
  long value = 0;
  for (char c : port) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value >= 1 && value <= 65535;
}

bool IsHttpUrl(std::string_view url) {
  // Only the address side is lowered, so the scheme passed in must be lower case. The cast matters
  // because std::tolower is undefined for negative char values.
  auto startsWith = [&](std::string_view scheme) {
    if (url.size() < scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
  };
  std::string_view rest;
  if (startsWith("http://"))
    rest = url.substr(7);
  else if (startsWith("https://"))
    rest = url.substr(8);
  else
    return false;
  const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
  return !host.empty() && host.front() != ':' && host.find_first_of(" \t") == std::string_view::npos;
}

// On an error the record keeps what was written before it, the rejected value included for some
// options. A repeated option overwrites the earlier one.
std::optional<std::string> ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    // Both helpers advance the loop's own index through the reference capture, so the loop does
    // not read a consumed value as an option.
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    auto number = [&](double& out) -> bool {
      if (i + 1 >= argc) return false;
      char* end = nullptr;
      out = std::strtod(argv[++i], &end);
      // Text left over after the number fails: "10x" stops at the x.
      return end && *end == '\0';
    };
    bool ok = true;
    double d = 0;
    if (a == "--help" || a == "-h")
      o.help = true;
    else if (a == "--quiet")
      o.quiet = true;
    else if (a == "--verbose")
      o.verbose = true;
    else if (a == "--diagnostics")
      o.diagnostics = true;
    else if (a == "--data-dir")
      ok = value(o.dataDir);
    else if (a == "--package-dir")
      ok = value(o.packageDir);
    else if (a == "--content-url")
      ok = value(o.contentUrl) && IsHttpUrl(o.contentUrl);
    else if (a == "--game-server")
      ok = value(o.gameServer) && IsHostAndPort(o.gameServer);
    else if (a == "--first-level-bundle")
      ok = value(o.firstLevelBundle);
    else if (a == "--first-level")
      ok = value(o.firstLevel);
    else if (a == "--frames") {
      // The range is tested before the cast, since converting a double that does not fit an int is
      // undefined. "1e3" passes as 1000, "2.5" fails the floor test.
      ok = number(d) && d >= 0 && d <= std::numeric_limits<int>::max() && d == std::floor(d);
      if (ok) o.frames = static_cast<int>(d);
    } else if (a == "--seconds") {
      // Negative input is refused, which keeps negative values for the "no bound" default.
      ok = number(o.seconds) && o.seconds >= 0;
    } else if (a == "--fixed-step") {
      // Zero is refused because it stands for the real clock in Options.
      ok = number(o.fixedStep) && o.fixedStep > 0;
    } else {
      // Returns at once, so an unknown option is reported even when --help came before it.
      return "unknown option " + std::string(a);
    }
    if (!ok)
      return "bad or missing value for " + std::string(a) +
             (a == "--game-server"   ? " (expected HOST:PORT)"
              : a == "--content-url" ? " (expected an http:// or https:// address)"
                                     : "");
  }
  return std::nullopt;
}

}  // namespace Client
