#pragma once
// Game::Util: hashing, Base64, restarting and quitting the game, deleting folders.
// Exposed to the Lua scripts; failures are exceptions that the glue turns into Lua errors.

#include <stdexcept>
#include <string>
#include <string_view>

namespace Game {

class Util {
 public:
  // MD5 of a file's bytes / of a text, as 32 lower-case hexadecimal digits.
  // Failures throw std::runtime_error("md5file() fail, error:" + cause).
  static std::string FileMd5(const std::string& path);
  static std::string StrMd5(std::string_view text);
  // Standard Base64 with "=" padding.
  static std::string EncodeB64(std::string_view text);
  // Throws std::invalid_argument naming the problem for text that is not Base64.
  static std::string DecodeB64(std::string_view text);
  // Loads the boot scene "Start" alone, which runs the start-up again.
  static void Reboot();
  // Deletes the folder with everything in it when it exists; never fails.
  static void DeleteFloder(const std::string& path);
  // Asks the engine to quit the application.
  static void StopGame();
};

}  // namespace Game
