// The head of a Smacker film read alone, from a file that holds nothing
// but its 104 header bytes: what room animations read of their films.

#include "engine/formats/smacker_header.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "tests/kit/messages.h"
#include "tests/kit/smacker_writer.h"

namespace halvex {
namespace {

using Bytes = std::vector<std::uint8_t>;

kit::SmackerWriter header(std::uint32_t frames, std::int32_t rate, bool ring) {
  kit::SmackerWriter film;
  film.frameCountWord = frames;
  film.frameRate = rate;
  film.ring = ring;
  return film;
}

void putU32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + std::size_t(i)] = std::uint8_t(value >> (8 * i));
}

TEST(SmackerHeaderAlone, FrameCountRingFrameAndDurationFromTheFile) {
  struct Case {
    std::uint32_t frames;
    std::int32_t rate;
    bool ring;
    double milliseconds;
  };
  const Case cases[] = {
      {8, 50, false, 50.0},       // a positive rate is milliseconds
      {12, -6667, true, 66.67},   // a negative one is 10 µs units, negated
      {100000, 0, false, 100.0},  // 0 is 100 ms; the most frames allowed
      {1, -10000, true, 100.0},
  };
  for (const Case& c : cases) {
    const Bytes file = header(c.frames, c.rate, c.ring).headerBytes();
    ASSERT_EQ(file.size(), 104u);
    const SmackerHeader h = parseSmackerHeader(viewOf(file));
    EXPECT_EQ(h.frames, c.frames) << c.rate;
    EXPECT_EQ(h.frameRate, c.rate);
    EXPECT_EQ(h.ringFrame(), c.ring);
    EXPECT_DOUBLE_EQ(h.frameMilliseconds(), c.milliseconds) << c.rate;
  }
}

TEST(SmackerHeaderAlone, RefusesShortFilesOtherSignaturesAndImplausibleSizes) {
  struct Damage {
    const char* what;
    std::function<void(Bytes&)> change;
    const char* message;
  };
  const Damage damages[] = {
      {"three bytes", [](Bytes& b) { b.resize(3); }, "ByteView::sub außerhalb des Bereichs"},
      {"signature alone", [](Bytes& b) { b.resize(4); }, "ByteView::read außerhalb des Bereichs"},
      {"without the spare word", [](Bytes& b) { b.resize(100); }, "ByteView::read außerhalb des Bereichs"},
      {"SMK3", [](Bytes& b) { b[3] = '3'; }, "Smacker: Kennung fehlt"},
      {"lower case", [](Bytes& b) { b[0] = 's'; }, "Smacker: Kennung fehlt"},
      {"width 0", [](Bytes& b) { putU32(b, 4, 0); }, "Smacker: unplausible Bildgröße"},
      {"width 4097", [](Bytes& b) { putU32(b, 4, 4097); }, "Smacker: unplausible Bildgröße"},
      {"height 0", [](Bytes& b) { putU32(b, 8, 0); }, "Smacker: unplausible Bildgröße"},
      {"height 0xFFFFFFFF", [](Bytes& b) { putU32(b, 8, 0xFFFFFFFFu); }, "Smacker: unplausible Bildgröße"},
      {"no frames", [](Bytes& b) { putU32(b, 12, 0); }, "Smacker: unplausible Bildzahl"},
      {"100001 frames", [](Bytes& b) { putU32(b, 12, 100001); }, "Smacker: unplausible Bildzahl"},
      {"4096 × 4096 and SMK4",
       [](Bytes& b) {
         b[3] = '4';
         putU32(b, 4, 4096);
         putU32(b, 8, 4096);
       },
       ""},
  };
  for (const Damage& d : damages) {
    Bytes file = header(10, 100, false).headerBytes();
    d.change(file);
    EXPECT_EQ(kit::messageOf([&] { parseSmackerHeader(viewOf(file)); }), d.message) << d.what;
  }
}

}  // namespace
}  // namespace halvex
