/*
 * Turns text length into reading ticks at 30 ticks a second, and converts between ticks and frames
 * of speech at a sample rate.
 */
#include "tests/kit/reading_time.h"

#include "tests/kit/wav_writer.h"

namespace kit {

namespace {
constexpr std::uint64_t kTicksPerSecond = 30;
}  // namespace

std::int32_t readingTicks(std::string_view text) {
  const std::int64_t tenths = static_cast<std::int64_t>(text.size()) * kReadingTenthsPerLetter;
  // Adding 9 before dividing rounds the tenths up; "AB" gives 36 tenths, 4 ticks, 64 in all.
  return kReadingStartTicks + static_cast<std::int32_t>((tenths + 9) / 10);
}

std::uint32_t speechFramesFor(std::int32_t ticks, std::uint32_t rate) {
  // Rounds down: 64 ticks at 11025 Hz give 23520 frames.
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ticks) * rate / kTicksPerSecond);
}

std::int32_t speechTicksOf(std::uint64_t frames, std::uint32_t rate) {
  // Rounds up, so 23520 frames at 11025 Hz come back as 64 ticks.
  return static_cast<std::int32_t>((frames * kTicksPerSecond + rate - 1) / rate);
}

std::vector<std::uint8_t> silentSpeechWav(std::int32_t ticks, std::uint32_t rate) {
  // 0x80 is the midpoint of unsigned 8-bit PCM, that is, silence.
  return writeWav({fmtChunk(pcmFormat(1, rate, 8)),
                   dataChunk(std::vector<std::uint8_t>(speechFramesFor(ticks, rate), 0x80))});
}

}  // namespace kit
