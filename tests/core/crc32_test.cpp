/*
 * Checks crc32Update against kit::crc32Bitwise and against the standard CRC-32 check value
 * 0xCBF43926 for "123456789". It also checks that feeding one chunk's result in as the running
 * value for the next chunk gives the same CRC as a single pass.
 */
#include "engine/core/crc32.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/kit/save_file_writer.h"

namespace halvex {
namespace {

std::uint32_t crcOf(const std::vector<std::uint8_t>& bytes, std::uint32_t running = 0) {
  return crc32Update(bytes.data(), static_cast<std::uint32_t>(bytes.size()), running);
}

TEST(Crc32Test, GivesTheCheckValueAndContinuesARunningValue) {
  const std::string check = "123456789";
  const std::vector<std::uint8_t> digits(check.begin(), check.end());
  EXPECT_EQ(crcOf(digits), 0xCBF43926u);
  EXPECT_EQ(kit::crc32Bitwise(digits), 0xCBF43926u);
  EXPECT_EQ(crcOf({}), 0u);

  std::vector<std::uint8_t> bytes(1000);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 37 + (i >> 3));
  const std::vector<std::uint8_t> head(bytes.begin(), bytes.begin() + 333);
  const std::vector<std::uint8_t> rest(bytes.begin() + 333, bytes.end());
  // Splitting 1000 bytes at 333: the CRC of head, passed as the running value over rest, must
  // equal the CRC of all 1000 bytes.
  EXPECT_EQ(crcOf(rest, crcOf(head)), crcOf(bytes));
  EXPECT_EQ(crcOf(bytes), kit::crc32Bitwise(bytes));
}

}  // namespace
}  // namespace halvex
