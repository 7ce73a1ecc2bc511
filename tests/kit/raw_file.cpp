/*
 * Writes a RAW picture as eleven head words, the 768-byte palette and then the pixels, in that
 * order.
 */
#include "tests/kit/raw_file.h"

#include "tests/kit/byte_writer.h"

namespace kit {

std::vector<std::uint8_t> writeRaw(std::uint32_t width, std::uint32_t height,
                                   const std::array<std::uint8_t, 768>& palette,
                                   const std::vector<std::uint8_t>& pixels) {
  ByteWriter out;
  // Word 4 takes the real pixel count rather than width times height, so a pixel vector of the
  // wrong size shows in the head.
  const std::uint32_t words[11] = {0, width, height, 0, static_cast<std::uint32_t>(pixels.size()), width, 0, 0, 0, 0, 0};
  for (const std::uint32_t word : words) out.u32(word);
  out.bytes(std::vector<std::uint8_t>(palette.begin(), palette.end()));
  out.bytes(pixels);
  return out.take();
}

}  // namespace kit
