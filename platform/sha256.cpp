/*
 * Digests with libcrypto's EVP interface: each Sha256 owns one EVP context, started at
 * construction and restarted after every finish so the object can be reused. sha256 digests one
 * span through a Sha256, and sha256Hex writes a digest as text.
 */
#include "platform/sha256.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace krv::platform {

struct Sha256::Context {
  EVP_MD_CTX* md = EVP_MD_CTX_new();
  ~Context() { EVP_MD_CTX_free(md); }
};

namespace {

void begin(EVP_MD_CTX* md) {
  // A context that could not be allocated or a failed start throws, from the constructor as well
  // as from finish.
  if (md == nullptr || EVP_DigestInit_ex(md, EVP_sha256(), nullptr) != 1) {
    throw std::runtime_error("SHA-256 nicht verfügbar");
  }
}

}  // namespace

Sha256::Sha256() : context_(std::make_unique<Context>()) { begin(context_->md); }

Sha256::~Sha256() = default;

void Sha256::update(std::span<const std::uint8_t> bytes) {
  if (!bytes.empty()) {
    EVP_DigestUpdate(context_->md, bytes.data(), bytes.size());
  }
}

Sha256Digest Sha256::finish() {
  Sha256Digest digest{};
  unsigned int size = 0;
  EVP_DigestFinal_ex(context_->md, digest.data(), &size);
  begin(context_->md);
  return digest;
}

Sha256Digest sha256(std::span<const std::uint8_t> bytes) {
  Sha256 hash;
  hash.update(bytes);
  return hash.finish();
}

std::string sha256Hex(const Sha256Digest& digest) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(digest.size() * 2);
  for (const std::uint8_t byte : digest) {
    // High nibble first: byte 0xA5 gives "a5".
    text.push_back(kDigits[byte >> 4]);
    text.push_back(kDigits[byte & 15]);
  }
  return text;
}

}  // namespace krv::platform
