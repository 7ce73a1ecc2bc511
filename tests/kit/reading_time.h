#pragma once
// How long the kit's spoken lines last. A line with speech gives way by
// itself once its speech has played, so the kit gives every such line a
// speech at least as long as a slow reader needs for its text: two seconds
// and 60 ms a character (a byte of the Latin-1 text).

#include <cstdint>
#include <string_view>
#include <vector>

namespace kit {

inline constexpr std::int32_t kReadingStartTicks = 60;      // 2 seconds
inline constexpr std::int32_t kReadingTenthsPerLetter = 18;  // 60 ms: 1.8 ticks

// The ticks a slow reader needs for the text.
std::int32_t readingTicks(std::string_view text);

// The most frames at the rate that the engine measures as the ticks
// (ceil(frames / rate × 30)); the rate is above 30.
std::uint32_t speechFramesFor(std::int32_t ticks, std::uint32_t rate);

// The ticks the engine measures for frames at the rate.
std::int32_t speechTicksOf(std::uint64_t frames, std::uint32_t rate);

// A WAV of 8-bit mono PCM silence at the rate that the engine measures as
// the ticks.
std::vector<std::uint8_t> silentSpeechWav(std::int32_t ticks, std::uint32_t rate);

}  // namespace kit
