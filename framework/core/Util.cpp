/*
 * Static helpers that share no state: hashing and Base64 work on the bytes they are given, while
 * the rest hand over to the scene manager, the file system or the application. Hashing and Base64
 * report failure by throwing; deleting a folder stays silent.
 */
#include "framework/core/Util.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>

#include <openssl/evp.h>

#include "engine/hash/Md5.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace Game {
namespace {

constexpr const char* kMd5Fail = "md5file() fail, error:";

}  // namespace

std::string Util::FileMd5(const std::string& path) {
  try {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Could not open file '" + path + "'");
    Engine::Md5 md5;
    std::array<char, std::size_t{64} * 1024> buf;
    while (in) {
      in.read(buf.data(), buf.size());
      // The last block normally comes up short, which ends the loop but still leaves gcount()
      // bytes that must be hashed.
      if (in.gcount() > 0) md5.Update(buf.data(), static_cast<size_t>(in.gcount()));
    }
    // End of file sets only eofbit and failbit, so badbit singles out a real read error.
    if (in.bad()) throw std::runtime_error("Read error on '" + path + "'");
    return md5.HexDigest();
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string(kMd5Fail) + e.what());
  }
}

std::string Util::StrMd5(std::string_view text) {
  try {
    Engine::Md5 md5;
    md5.Update(text.data(), text.size());
    return md5.HexDigest();
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string(kMd5Fail) + e.what());
  }
}

std::string Util::EncodeB64(std::string_view text) {
  // Four characters per started group of three bytes, plus one for the NUL that EVP_EncodeBlock
  // appends: 4 bytes need 8 + 1. The resize below cuts the NUL off again.
  std::string out(4 * ((text.size() + 2) / 3) + 1, '\0');
  const int n =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                      reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

std::string Util::DecodeB64(std::string_view text) {
  // Whitespace is allowed between groups, as the usual decoders allow it.
  std::string clean;
  clean.reserve(text.size());
  for (char c : text)
    if (c != ' ' && c != '\n' && c != '\r' && c != '\t') clean.push_back(c);
  if (clean.size() % 4 != 0)
    throw std::invalid_argument(
        "The input is not a valid Base-64 string: its length is not a multiple of 4.");
  size_t pad = 0;
  while (pad < 2 && pad < clean.size() && clean[clean.size() - 1 - pad] == '=') ++pad;
  // Only the last one or two characters may be "="; "TQ==TWFu" has pad 0 and is refused at index
  // 2.
  for (size_t i = 0; i + pad < clean.size(); ++i)
    if (clean[i] == '=')
      throw std::invalid_argument("The input is not a valid Base-64 string: padding inside the text.");
  std::string out(clean.size() / 4 * 3, '\0');
  const int n =
      EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                      reinterpret_cast<const unsigned char*>(clean.data()), static_cast<int>(clean.size()));
  if (n < 0)
    throw std::invalid_argument(
        "The input is not a valid Base-64 string: it contains a non-base 64 character.");
  // EVP_DecodeBlock counts padding as zero bytes: "TQ==" gives n = 3 and pad = 2, so one byte
  // remains.
  out.resize(static_cast<size_t>(n) - pad);
  return out;
}

void Util::Reboot() { Engine::SceneManager::LoadScene("Start", Engine::LoadSceneMode::Single); }

void Util::DeleteFloder(const std::string& path) {
  std::error_code ec;
  // The error_code overloads keep file system errors from throwing. A path that is not a folder is
  // left alone, and a deletion that fails midway can leave some content behind.
  if (std::filesystem::is_directory(path, ec)) std::filesystem::remove_all(path, ec);
}

void Util::StopGame() { Engine::Application::Quit(0); }

}  // namespace Game
