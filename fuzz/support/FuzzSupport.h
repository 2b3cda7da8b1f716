#pragma once
// What the harnesses share: a check that stops the run on a broken promise of a reader
// (libFuzzer keeps the input as a crash; the replay names the file), and the splitting
// of one input into the several texts some readers take.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace FuzzSupport {

[[noreturn]] inline void Fail(const char* file, int line, const char* what, const std::string& detail) {
  std::fprintf(stderr, "%s:%d: check failed: %s %s\n", file, line, what, detail.c_str());
  std::abort();
}

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The input cut at each "\n--\n" into at most `count` parts; missing parts are empty.
// A separator of plain text keeps the committed seeds readable and editable.
inline std::vector<std::string> Split(std::string_view input, std::size_t count) {
  static constexpr std::string_view kSeparator = "\n--\n";
  std::vector<std::string> parts;
  while (parts.size() + 1 < count) {
    const std::size_t at = input.find(kSeparator);
    if (at == std::string_view::npos) break;
    parts.emplace_back(input.substr(0, at));
    input.remove_prefix(at + kSeparator.size());
  }
  parts.emplace_back(input);
  parts.resize(count);
  return parts;
}

// A folder of this process's own under the system's temporary folder, made at first use
// and removed at exit (harnesses of readers that take files write their inputs there).
inline const std::filesystem::path& TempDir() {
  struct Folder {
    Folder() {
      std::string pattern = (std::filesystem::temp_directory_path() / "velmora-fuzz-XXXXXX").string();
      if (!mkdtemp(pattern.data())) Fail(__FILE__, __LINE__, "mkdtemp", pattern);
      path = pattern;
    }
    ~Folder() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
  };
  static const Folder folder;
  return folder.path;
}

// Writes `bytes` to `path`, making its folders.
inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Reads the next value of the input's leading bytes, zero once they run out.
class ByteSource {
 public:
  explicit ByteSource(std::string_view bytes) : bytes_(bytes) {}
  std::uint8_t U8() { return pos_ < bytes_.size() ? static_cast<std::uint8_t>(bytes_[pos_++]) : 0; }
  std::uint16_t U16() { return static_cast<std::uint16_t>(U8() | (U8() << 8)); }
  bool Empty() const { return pos_ >= bytes_.size(); }
  // Everything not read yet.
  std::string_view Rest() const { return pos_ < bytes_.size() ? bytes_.substr(pos_) : std::string_view(); }
  // The next `n` bytes (fewer at the end).
  std::string_view Take(std::size_t n) {
    const std::string_view out = Rest().substr(0, n);
    pos_ += out.size();
    return out;
  }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

}  // namespace FuzzSupport

#define FUZZ_CHECK(cond, detail) \
  ((cond) ? static_cast<void>(0) : ::FuzzSupport::Fail(__FILE__, __LINE__, #cond, (detail)))
