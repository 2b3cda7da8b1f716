#pragma once
// MD5 digests as 32 lower-case hexadecimal digits, two per byte in byte order: the form
// the file information, the bundle builder and the scripts all use. Through OpenSSL's
// EVP interface; failures throw std::runtime_error naming the step.

#include <memory>
#include <string>
#include <string_view>

struct evp_md_ctx_st;

namespace Engine {

class Md5 {
 public:
  Md5();
  ~Md5();
  Md5(const Md5&) = delete;
  Md5& operator=(const Md5&) = delete;
  void Update(const void* data, std::size_t size);
  void Update(std::string_view bytes) { Update(bytes.data(), bytes.size()); }
  // The digest of everything fed so far; the hasher is spent afterwards.
  std::string HexDigest();

  static std::string Hex(std::string_view bytes);

 private:
  struct Deleter {
    void operator()(evp_md_ctx_st* c) const;
  };
  std::unique_ptr<evp_md_ctx_st, Deleter> ctx_;
};

}  // namespace Engine
