/*
 * Wraps one OpenSSL digest context per hasher: the constructor starts it, Update feeds it as often
 * as needed, and HexDigest finishes it and spells the bytes out as text.
 */
#include "engine/hash/Md5.h"

#include <array>
#include <stdexcept>

#include <openssl/evp.h>

namespace Engine {

void Md5::Deleter::operator()(evp_md_ctx_st* c) const { EVP_MD_CTX_free(c); }

Md5::Md5() : ctx_(EVP_MD_CTX_new()) {
  // A throw here still frees the context, because ctx_ is already constructed.
  if (!ctx_ || EVP_DigestInit_ex(ctx_.get(), EVP_md5(), nullptr) != 1)
    throw std::runtime_error("digest init failed");
}

Md5::~Md5() = default;

void Md5::Update(const void* data, std::size_t size) {
  if (EVP_DigestUpdate(ctx_.get(), data, size) != 1) throw std::runtime_error("digest update failed");
}

std::string Md5::HexDigest() {
  std::array<unsigned char, EVP_MAX_MD_SIZE> out{};
  unsigned int len = 0;
  if (EVP_DigestFinal_ex(ctx_.get(), out.data(), &len) != 1) throw std::runtime_error("digest final failed");
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(static_cast<std::size_t>(len) * 2);
  for (unsigned int i = 0; i < len; ++i) {
    // High half first, with leading zeros kept: the byte 0x0A becomes "0a".
    hex.push_back(kHex[out[i] >> 4]);
    hex.push_back(kHex[out[i] & 15]);
  }
  return hex;
}

std::string Md5::Hex(std::string_view bytes) {
  Md5 md5;
  md5.Update(bytes);
  return md5.HexDigest();
}

}  // namespace Engine
