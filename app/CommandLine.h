#pragma once
// The client's command line.

#include <optional>
#include <string>
#include <string_view>

namespace Client {

struct Options {
  std::string dataDir = "velmora-data";  // persistent data: asset cache, log
  std::string packageDir;                // application package: packaged bundles, StreamAssetsFile.txt
  std::string contentUrl;                // content server base address
  std::string gameServer;                // host:port of the game server, for the scripts
  std::string firstLevelBundle = "levels/first";
  std::string firstLevel = "First";
  int frames = -1;       // stop after this many frames (-1: no bound)
  double seconds = -1;   // stop after this much time (-1: no bound)
  double fixedStep = 0;  // > 0: frames of this length instead of the real clock
  bool quiet = false;
  bool verbose = false;      // debug records (raw server bytes) on the console too
  bool diagnostics = false;  // the diagnostics overlay open, its frame-rate line printed each second
  bool help = false;
};

// Parses argv; an error text for a bad command line.
std::optional<std::string> ParseOptions(int argc, char** argv, Options& out);
// True for "HOST:PORT" with a host and a port of 1 to 65535 in decimal.
bool IsHostAndPort(std::string_view address);
// True for "http://" or "https://" followed by a host.
bool IsHttpUrl(std::string_view url);
const char* UsageText();

}  // namespace Client
