#pragma once
// One voice of the mixer and how it is mixed: a clip, a stream (with the
// loop part of a music piece behind it) or a feed, resampled to the output
// rate with a 32.32 fixed-point position and linear interpolation between
// neighbouring frames. Nothing here locks; the mixer calls it under its own
// lock.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/mix_run.h"
#include "engine/audio/pcm_feed.h"
#include "engine/audio/wav_decoder.h"
#include "engine/audio/wav_stream.h"

namespace halvex {

enum class SoundChannel : std::uint8_t { Effects = 0, Speech = 1, Music = 2, Film = 3 };
inline constexpr std::size_t kSoundChannelCount = 4;

// The request for a voice.
struct PlayParams {
  SoundChannel channel = SoundChannel::Effects;
  float volume = 1.0f;  // no limit
  float pan = 0.0f;     // −1 left … +1 right
  bool loop = false;
};

// Frames a stream or feed voice reads ahead at a time.
inline constexpr std::uint32_t kVoiceBlockFrames = 4096;

// One playing sound. The source is exactly one of clip, stream (with an
// optional next stream, the loop part of a music piece) and feed.
struct MixerVoice {
  std::uint32_t id = 0;  // never 0 once playing
  SoundChannel channel = SoundChannel::Effects;
  std::shared_ptr<const SoundClip> clip;
  std::unique_ptr<WavStream> stream;
  std::unique_ptr<WavStream> nextStream;
  std::shared_ptr<PcmFeed> feed;
  bool loopAfterSwitch = false;  // the loop flag once the next stream takes over

  std::uint16_t channels = 0;                // of the current source
  std::uint64_t frameCount = 0;              // of the current source; 0 for a feed
  std::array<std::int16_t, 2> firstFrame{};  // what a looping voice's last frame moves towards

  // Streams and feeds: the frames read ahead, with room for a block of
  // stereo frames whatever the source, so that the switch to a loop part
  // never allocates. For a clip the frames in use are the clip's samples.
  std::vector<std::int16_t> block;
  std::uint64_t blockStart = 0;  // source frame of the first frame in use
  std::uint32_t blockCount = 0;  // frames in use

  std::uint64_t position = 0;  // 32.32 fixed point, in source frames
  std::uint64_t step = 0;      // 32.32: source rate × 2³² / output rate
  float volume = 1.0f;
  float pan = 0.0f;  // limited to −1..1
  bool loop = false;
};

// source rate × 2³² / output rate, rounded down.
std::uint64_t resampleStep(std::uint32_t sourceRate, std::uint32_t outputRate);

// Makes the stream the voice's current source: its channels, frame count
// and rate, its first block decoded from frame 0 and its first frame. The
// previous stream is destroyed. Decoding errors pass to the caller, with the
// voice unchanged.
void setVoiceStream(MixerVoice& voice, std::unique_ptr<WavStream> stream, std::uint32_t outputRate);

// A voice's gains for one render: volume × channel gain, scaled down on the
// side it is panned away from (no attenuation at the centre).
VoiceGains voiceGains(float volume, float channelGain, float pan);

// Adds frames stereo frames of the voice to mix (2 values a frame) and
// moves it on. True when the voice has finished: a clip or stream past its
// end without loop, a stream that decodes nothing more, a feed that has
// ended and is empty. A feed that runs dry counts an underrun and stops
// for this render; its feed learns how far playback got. Decoding errors
// pass to the caller.
bool mixVoice(MixerVoice& voice, const VoiceGains& gains, float* mix, std::uint32_t frames,
              std::uint32_t outputRate);

}  // namespace halvex
