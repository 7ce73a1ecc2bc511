/*
 * Reads a raw disk-audio dump as signed 16-bit little-endian samples. It also trims the leading
 * silence, starting the kept samples on an even index so that stereo frames stay whole.
 */
#include "tests/kit/disk_audio.h"

#include <algorithm>

#include "tests/kit/messages.h"

namespace kit {

std::vector<std::int16_t> diskAudioSamples(const std::string& path) {
  const std::string bytes = readText(path);
  std::vector<std::int16_t> samples;
  samples.reserve(bytes.size() / 2);
  // Each sample needs two bytes, so an odd last byte is dropped. The low byte comes first: bytes
  // 0x34 0x12 give 0x1234.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    samples.push_back(static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                                (static_cast<std::uint8_t>(bytes[i + 1]) << 8)));
  }
  return samples;
}

std::vector<std::int16_t> afterTheSilence(const std::vector<std::int16_t>& samples, std::size_t count) {
  const auto first = std::find_if(samples.begin(), samples.end(), [](std::int16_t v) { return v != 0; });
  // Rounds down to an even index so the cut starts on a left sample. If the first nonzero value is
  // at index 5 (a right sample), the cut starts at 4. When every sample is zero, start equals size
  // and the result is empty.
  const std::size_t start = static_cast<std::size_t>(first - samples.begin()) / 2 * 2;
  return std::vector<std::int16_t>(
      samples.begin() + static_cast<std::ptrdiff_t>(start),
      samples.begin() + static_cast<std::ptrdiff_t>(std::min(samples.size(), start + count)));
}

}  // namespace kit
