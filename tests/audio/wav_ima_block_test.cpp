#include "engine/audio/wav_ima_block.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "tests/audio/audio_signal.h"
#include "tests/kit/ima_writer.h"
#include "tests/kit/messages.h"

namespace halvex {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Samples = std::vector<std::int16_t>;

Samples decodeAll(const Bytes& block, std::uint32_t channels, std::uint32_t maxFrames = 100000) {
  Samples out(imaSamplesPerBlock(block.size(), channels) * channels);
  const std::uint32_t frames =
      decodeImaBlock(block.data(), static_cast<std::uint32_t>(block.size()), channels, out.data(), maxFrames);
  out.resize(std::size_t{frames} * channels);
  return out;
}

TEST(ImaBlock, FramesPerBlock) {
  const struct {
    std::uint64_t bytes;
    std::uint32_t channels;
    std::uint64_t frames;
  } cases[] = {
      // Common block sizes.
      {1024, 1, 2041}, {2048, 2, 2041}, {256, 1, 505}, {512, 2, 505},
      // Below and at the heads; stereo counts whole 8-byte groups only.
      {3, 1, 0}, {4, 1, 1}, {5, 1, 3}, {7, 2, 0}, {8, 2, 1}, {15, 2, 1}, {16, 2, 9}, {23, 2, 9},
      // No 32-bit wrap; no other channel counts.
      {0xFFFFFFFF, 1, 0x1FFFFFFF7},
      {64, 3, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(imaSamplesPerBlock(c.bytes, c.channels), c.frames) << c.bytes << " bytes, " << c.channels << " channels";
  }
}

// Worked by hand from the step rule: difference = step/8, plus step/4,
// step/2 and step for code bits 0, 1, 2; bit 3 negates.
TEST(ImaBlock, HandWorkedCodes) {
  // Mono from 0 at index 0: code 7 (step 7) gives +11 and index 8; code 15
  // (step 16) gives -30 and index 16; code 0 (step 34) +4 and index 15;
  // code 8 (step 31) -3 and index 14.
  EXPECT_EQ(decodeAll(kit::imaBlock({{0, 0}}, {{7, 15, 0, 8}}), 1), (Samples{0, 11, -19, -15, -18}));

  // Stereo at the ends of the range: left from 32767 at index 88 clamps up,
  // then falls by 61436 twice (the second clamps); right from -32760 at
  // index 0 clamps down on code 15, and codes 0 keep the index at 0.
  const Bytes stereo = kit::imaBlock({{32767, 88}, {-32760, 0}}, {{7, 15, 15}, {15, 0, 0}});
  const Samples frames = decodeAll(stereo, 2);
  ASSERT_EQ(frames.size(), 18u);
  EXPECT_EQ(Samples(frames.begin(), frames.begin() + 8),
            (Samples{32767, -32760, 32767, -32768, -28669, -32766, -32768, -32765}));
}

TEST(ImaBlock, EncodedBlocksDecodeAsEncoded) {
  for (std::uint32_t channels : {1u, 2u}) {
    for (std::uint32_t frames : {1u, 2u, 9u, 10u, 17u, 505u, 2041u}) {
      const kit::ImaEncoded encoded =
          kit::imaBlock(testSignal(frames, channels, frames), static_cast<int>(channels), 40);
      EXPECT_EQ(decodeAll(encoded.block, channels), encoded.decoded)
          << channels << " channels, " << frames << " frames";
    }
  }
}

TEST(ImaBlock, StopsAtTheFrameLimit) {
  constexpr std::int16_t kUntouched = 0x5A5A;
  for (std::uint32_t channels : {1u, 2u}) {
    const kit::ImaEncoded encoded = kit::imaBlock(testSignal(25, channels, 3), static_cast<int>(channels));
    for (std::uint32_t limit : {0u, 1u, 2u, 8u, 9u, 10u, 24u, 25u}) {
      Samples out(encoded.decoded.size() + 2, kUntouched);
      const std::uint32_t frames = decodeImaBlock(
          encoded.block.data(), static_cast<std::uint32_t>(encoded.block.size()), channels, out.data(), limit);
      ASSERT_EQ(frames, limit);
      const std::size_t written = std::size_t{limit} * channels;
      EXPECT_TRUE(std::equal(out.begin(), out.begin() + written, encoded.decoded.begin()));
      EXPECT_EQ(std::count(out.begin() + written, out.end(), kUntouched), out.end() - (out.begin() + written))
          << channels << " channels, limit " << limit;
    }
  }
}

TEST(ImaBlock, StepIndexAbove88) {
  const struct {
    Bytes block;
    std::uint32_t channels;
    std::string message;
  } cases[] = {
      {kit::imaBlock({{0, 89}}, {{1, 2}}), 1, "WAV: IMA-Schrittindex 89 über 88"},
      {kit::imaBlock({{0, 0}, {0, 255}}, {{1}, {2}}), 2, "WAV: IMA-Schrittindex 255 über 88"},
      {kit::imaBlock({{0, 88}, {0, 88}}, {{1}, {2}}), 2, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kit::messageOf<std::runtime_error>([&] { decodeAll(c.block, c.channels); }), c.message);
    // Nothing wanted, nothing read.
    EXPECT_EQ(decodeAll(c.block, c.channels, 0).size(), 0u);
  }
}

}  // namespace
}  // namespace halvex
