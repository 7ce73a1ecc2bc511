#include "tests/kit/crc16.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Crc16ArcTest, MatchesPublishedAndHandWorkedValues) {
  struct Case {
    std::string bytes;
    std::uint16_t crc;
  };
  const Case cases[] = {
      {"123456789", 0xBB3D},         // the published check value of CRC-16/ARC
      {"", 0x0000},                  // initial value, no final xor
      {std::string("\x01", 1), 0xC0C1},  // 1 shifted out first: 8 rounds with 0xA001
      {std::string("\x80", 1), 0xA001},  // seven plain shifts, then one xor
  };
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> bytes(c.bytes.begin(), c.bytes.end());
    EXPECT_EQ(kit::crc16Arc(bytes.data(), bytes.size()), c.crc) << c.bytes;
    EXPECT_EQ(kit::crc16Arc(bytes), c.crc) << c.bytes;
  }
}

}  // namespace
