/*
 * Checks the one-shot sha256 function and the incremental Sha256 object against fixed hex digests,
 * including a million bytes fed in uneven pieces and the same object reused after finish().
 */
#include "platform/sha256.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace krv::platform {
namespace {

// Views the string's bytes as unsigned bytes without copying, so the span is valid only while the
// text it points into lives.
std::span<const std::uint8_t> textSpan(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(Sha256, KnownDigestsWholeAndInPieces) {
  EXPECT_EQ(sha256Hex(sha256({})),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(sha256Hex(sha256(textSpan("abc"))),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");

  // A million 'a' given in uneven pieces; the same object then starts again.
  const std::vector<std::uint8_t> piece(999, 'a');
  Sha256 hash;
  std::size_t left = 1'000'000;
  while (left > 0) {
    // 1,000,000 = 1,001 × 999 + 1, so the last update carries a single byte and the object must
    // join a tail shorter than any earlier piece.
    const std::size_t size = std::min(left, piece.size());
    hash.update({piece.data(), size});
    left -= size;
  }
  EXPECT_EQ(sha256Hex(hash.finish()),
            "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
  // finish() must leave the object ready for a new message: hashing "abc" afterwards has to equal
  // a fresh one-shot digest.
  hash.update(textSpan("abc"));
  EXPECT_EQ(hash.finish(), sha256(textSpan("abc")));
}

}  // namespace
}  // namespace krv::platform
