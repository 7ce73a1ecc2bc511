#pragma once
// The software mixer: voices of decoded clips, streamed WAV files, music (an
// intro once, then its loop part) and film-sound feeds, each at its own
// rate, mixed with linear interpolation into one stereo 16-bit stream at the
// output rate. Every voice belongs to one of four gain channels.
//
// The audio thread calls render; everything else comes from the main thread.
// One lock guards the voices, gains, counters and ids; every public
// operation holds it for its whole length. A feed's own lock is only ever
// taken inside the mixer's, never the other way round.

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/mixer_voice.h"

namespace halvex {

class Mixer {
 public:
  // The output rate every sound device of the engine runs at.
  static constexpr std::uint32_t kDefaultRate = 44100;
  static constexpr std::size_t kMaxVoices = 48;

  // An output rate of 0 means kDefaultRate.
  explicit Mixer(std::uint32_t outputRate);

  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  std::uint32_t outputRate() const { return outputRate_; }

  // Each returns the new voice's id, or 0 when nothing plays: no source, an
  // empty one (no channels, frames or rate), or 48 voices of which none is
  // a non-looping effect that could make room. Clips of more than two
  // channels or 2³² frames, which a voice cannot address, are refused too.
  // The first block of a stream is decoded here; its errors pass to the
  // caller.
  std::uint32_t playClip(std::shared_ptr<const SoundClip> clip, const PlayParams& params);
  std::uint32_t playStream(std::unique_ptr<WavStream> stream, const PlayParams& params);
  // The intro plays once, then the loop part with the request's loop flag;
  // a loop part without frames is dropped (the intro then plays alone).
  std::uint32_t playMusic(std::unique_ptr<WavStream> intro, std::unique_ptr<WavStream> loopPart,
                          const PlayParams& params);
  // Feeds never loop. The voice ends when the feed has ended and is empty.
  std::uint32_t playFeed(std::shared_ptr<PcmFeed> feed, const PlayParams& params);

  // Mixes frames stereo frames (2 × frames values, left first) into out. A
  // voice that finishes, or whose decoding fails, is removed.
  void render(std::int16_t* out, std::uint32_t frames);

  // Gains below 0 and NaN are stored as 0; the film channel starts at 1 like
  // the others.
  void setChannelGain(SoundChannel channel, float gain);
  // 0 for a channel that does not exist.
  float channelGain(SoundChannel channel) const;
  // While held, effects and speech are not mixed and keep their places.
  void pauseEffects(bool held);
  void setVoiceVolume(std::uint32_t id, float volume);
  void stopVoice(std::uint32_t id);
  void stopAll();
  bool isPlaying(std::uint32_t id) const;

  // Output values that had to be limited to the 16-bit range.
  std::uint64_t clippedSamples() const;
  // The living voices' ids in start order.
  std::vector<std::uint32_t> voiceIds() const;
  // The id the next voice gets (0 gives 1); lets tests reach the wrap.
  void restartIdsAt(std::uint32_t id);

 private:
  // Runs under the caller's lock: makes room at the limit, gives the id and
  // appends the voice.
  std::uint32_t addVoice(MixerVoice voice, const PlayParams& params, std::uint32_t sourceRate);

  const std::uint32_t outputRate_;
  mutable std::mutex mutex_;
  bool effectsHeld_ = false;
  std::array<float, kSoundChannelCount> gains_{1.0f, 1.0f, 1.0f, 1.0f};
  std::uint32_t nextId_ = 1;
  std::vector<MixerVoice> voices_;  // in start order
  std::vector<float> mix_;          // 2 values a frame, kept between renders
  std::uint64_t clipped_ = 0;
};

}  // namespace halvex
