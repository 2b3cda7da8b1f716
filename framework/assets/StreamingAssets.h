#pragma once
// The files packaged with the application, read through the platform's asset reader
// and located through the path map "StreamAssetsFile.txt" at the package root.
// Main thread only.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Velmora {

class StreamingAssets {
 public:
  // The map file's record; written by the packaging tool, read once here.
  struct Data {
    bool usePathMap = false;
    int byteOffset = 0;
    std::vector<std::string> _pathMapKeys;
    std::vector<std::string> _pathMapValues;
  };

  static bool Existed(const std::string& logicalPath);
  static std::string GetPhysicPath(const std::string& logicalPath);
  static std::optional<std::string> ReadAllBytes(const std::string& logicalPath);
  static std::string ReadAllText(const std::string& logicalPath);
  static std::string FindFileStartWith(const std::string& prefix);
  // Every key, in map order.
  static std::vector<std::string> Keys();
  static int FileByteOffset();

  // Forgets the reader and the map so the next use reads them again (start-up and tests).
  static void Reset();

 private:
  struct State;
  static State& Get();
};

}  // namespace Velmora
