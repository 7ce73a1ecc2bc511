#include "engine/audio/mixer_voice.h"

#include <algorithm>
#include <utility>

namespace halvex {

namespace {

constexpr std::uint64_t kLastFrame = 0xFFFFFFFFu;  // the last frame a 32.32 position can name

// How many of the next frames, at most most, have their frame P + 1 before
// end, so that both neighbours are among the frames in use.
std::uint32_t framesBefore(std::uint64_t position, std::uint64_t step, std::uint64_t end, std::uint32_t most) {
  if (end == 0) return 0;
  const std::uint64_t limit = std::min(end - 1, kLastFrame) << 32;  // positions below it have P + 1 < end
  if (position >= limit) return 0;
  const std::uint64_t count = (limit - position - 1) / step + 1;
  return count < most ? static_cast<std::uint32_t>(count) : most;
}

// Mixes count frames whose frames P and P + 1 are both among the frames in
// use, which start with source frame blockStart.
void mixRunOf(const std::int16_t* frames, MixerVoice& voice, const VoiceGains& gains, float* mix,
              std::uint32_t count) {
  voice.position = mixRun(MixRun{frames, voice.blockStart, voice.position, voice.step, voice.channels}, gains, mix,
                          count);
}

// Mixes one frame towards the given neighbour and moves on.
void mixOne(const std::int16_t* a, const std::int16_t* b, MixerVoice& voice, const VoiceGains& gains, float* mix) {
  mixFrame(a, b, voice.channels, voice.position, gains, mix);
  voice.position += voice.step;
}

// Moves the frames in use from source frame p on to the front of the block
// and returns how many.
std::uint32_t keepFrom(MixerVoice& voice, std::uint64_t p) {
  const std::uint64_t end = voice.blockStart + voice.blockCount;
  if (p < voice.blockStart || p >= end) return 0;
  const auto kept = static_cast<std::uint32_t>(end - p);
  const std::int16_t* from = voice.block.data() + (p - voice.blockStart) * voice.channels;
  std::copy(from, from + std::size_t{kept} * voice.channels, voice.block.data());
  return kept;
}

// Makes frame p of a stream, and frame p + 1 unless p is the last, part of
// the frames in use. False when nothing could be decoded.
bool readAhead(MixerVoice& voice, std::uint64_t p) {
  const std::uint64_t end = voice.blockStart + voice.blockCount;
  const bool hasP = p >= voice.blockStart && p < end;
  if (hasP && (p + 1 >= voice.frameCount || p + 1 < end)) return true;
  WavDecoder& decoder = voice.stream->decoder();
  const std::uint32_t kept = keepFrom(voice, p);
  if (!hasP) decoder.seek(static_cast<std::uint32_t>(p));
  voice.blockStart = p;
  voice.blockCount =
      kept + decoder.decode(voice.block.data() + std::size_t{kept} * voice.channels, kVoiceBlockFrames - kept);
  return voice.blockCount > 0;
}

// Clips and streams; a music voice moves on to its loop part at the end of
// the intro, keeping the position's fraction.
bool mixSampled(MixerVoice& voice, const VoiceGains& gains, float* mix, std::uint32_t frames,
                std::uint32_t outputRate) {
  std::uint32_t i = 0;
  while (i < frames) {
    std::uint64_t p = voice.position >> 32;
    if (p >= voice.frameCount) {
      if (voice.nextStream) {
        const std::uint64_t past = voice.position - (voice.frameCount << 32);
        setVoiceStream(voice, std::move(voice.nextStream), outputRate);
        voice.loop = voice.loopAfterSwitch;
        voice.position = past % (voice.frameCount << 32);
      } else if (!voice.loop) {
        return true;
      } else {
        voice.position %= voice.frameCount << 32;
      }
      p = voice.position >> 32;
    }
    if (voice.stream && !readAhead(voice, p)) return true;

    const std::int16_t* inUse = voice.clip ? voice.clip->samples.data() : voice.block.data();
    const std::uint64_t end = voice.blockStart + voice.blockCount;
    const std::uint32_t run = framesBefore(voice.position, voice.step, std::min(end, voice.frameCount), frames - i);
    if (run > 0) {
      mixRunOf(inUse, voice, gains, mix + 2 * std::size_t{i}, run);
      i += run;
      continue;
    }
    // The last frame moves towards the first when the voice loops and holds
    // otherwise. A stream that decoded fewer frames than it has holds too.
    const std::int16_t* a = inUse + (p - voice.blockStart) * voice.channels;
    const std::int16_t* b = a;
    if (p + 1 >= voice.frameCount) {
      if (voice.loop) b = voice.firstFrame.data();
    } else if (p + 1 < end) {
      b = a + voice.channels;
    }
    mixOne(a, b, voice, gains, mix + 2 * std::size_t{i});
    ++i;
  }
  return (voice.position >> 32) >= voice.frameCount && !voice.loop && !voice.nextStream;
}

// Feeds: pulls up to a block whenever the next frame is not at hand. The
// ended flag is read before the pull, so frames appended just before the
// end are never lost to the race.
bool mixFeed(MixerVoice& voice, const VoiceGains& gains, float* mix, std::uint32_t frames) {
  PcmFeed& feed = *voice.feed;
  bool finished = false;
  std::uint32_t i = 0;
  while (i < frames) {
    const std::uint64_t p = voice.position >> 32;
    std::uint64_t end = voice.blockStart + voice.blockCount;
    // A position below the block start has wrapped round after 2³² frames.
    if (p + 1 >= end || p < voice.blockStart) {
      const std::uint32_t kept = keepFrom(voice, p);
      const bool ended = feed.ended();
      voice.blockStart = p;
      voice.blockCount =
          kept + feed.pull(voice.block.data() + std::size_t{kept} * voice.channels, kVoiceBlockFrames - kept);
      if (voice.blockCount == 0 && ended) {
        finished = true;
        break;
      }
      if (voice.blockCount < 2 && !ended) {
        feed.countUnderrun();
        break;
      }
      end = p + voice.blockCount;
    }
    const std::uint32_t run = framesBefore(voice.position, voice.step, end, frames - i);
    if (run > 0) {
      mixRunOf(voice.block.data(), voice, gains, mix + 2 * std::size_t{i}, run);
      i += run;
      continue;
    }
    const std::int16_t* a = voice.block.data() + (p - voice.blockStart) * voice.channels;
    mixOne(a, p + 1 < end ? a + voice.channels : a, voice, gains, mix + 2 * std::size_t{i});
    ++i;
  }
  feed.setFramesPlayed(voice.position >> 32);
  return finished;
}

}  // namespace

std::uint64_t resampleStep(std::uint32_t sourceRate, std::uint32_t outputRate) {
  return (std::uint64_t{sourceRate} << 32) / outputRate;
}

void setVoiceStream(MixerVoice& voice, std::unique_ptr<WavStream> stream, std::uint32_t outputRate) {
  const WavInfo& info = stream->info();
  if (voice.block.size() < 2 * std::size_t{kVoiceBlockFrames}) voice.block.resize(2 * std::size_t{kVoiceBlockFrames});
  WavDecoder& decoder = stream->decoder();
  decoder.seek(0);
  const std::uint32_t count = decoder.decode(voice.block.data(), kVoiceBlockFrames);
  voice.channels = info.channels;
  voice.frameCount = info.frameCount;
  voice.blockStart = 0;
  voice.blockCount = count;
  voice.firstFrame = {voice.block[0], voice.block[info.channels == 2 ? 1 : 0]};
  voice.step = resampleStep(info.rate, outputRate);
  voice.stream = std::move(stream);
}

VoiceGains voiceGains(float volume, float channelGain, float pan) {
  const float level = volume * channelGain;
  return {level * std::min(1.0f - pan, 1.0f), level * std::min(1.0f + pan, 1.0f)};
}

bool mixVoice(MixerVoice& voice, const VoiceGains& gains, float* mix, std::uint32_t frames,
              std::uint32_t outputRate) {
  return voice.feed ? mixFeed(voice, gains, mix, frames) : mixSampled(voice, gains, mix, frames, outputRate);
}

}  // namespace halvex
