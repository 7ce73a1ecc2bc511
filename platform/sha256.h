#pragma once
// SHA-256 digests, from libcrypto. A Sha256 takes bytes in pieces, so a large
// file need not be read whole; sha256 digests one block of bytes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace krv::platform {

using Sha256Digest = std::array<std::uint8_t, 32>;

class Sha256 {
public:
  Sha256();
  ~Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;

  void update(std::span<const std::uint8_t> bytes);
  // The digest of everything given since construction or the last finish;
  // the object then starts again empty.
  Sha256Digest finish();

private:
  struct Context;
  std::unique_ptr<Context> context_;
};

Sha256Digest sha256(std::span<const std::uint8_t> bytes);

// 64 lower-case hex digits.
std::string sha256Hex(const Sha256Digest& digest);

}  // namespace krv::platform
