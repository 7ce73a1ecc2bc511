#pragma once
// Hands the decoded sound of one film to the mixer and gives the film a
// clock that follows the sound actually played: while the sound plays, film
// time is the played position less the output latency; before the first
// block it is the wall time; once the sound has stopped it runs on with the
// wall time from where the sound left it. It never goes backwards.
//
// Main thread only. The feed is shared with the audio thread; the mixer's
// lock and the feed's are taken one after the other, never both at once.

#include <cstdint>
#include <memory>

#include "engine/audio/mixer.h"
#include "engine/audio/pcm_block.h"
#include "engine/audio/pcm_feed.h"

namespace halvex {

class FilmSound {
 public:
  // The mixer must outlive the film sound. A negative track plays the first
  // track that arrives.
  FilmSound(Mixer& mixer, double leadInSeconds, std::int32_t track, float volume);
  // Stops the voice at once.
  ~FilmSound();

  FilmSound(const FilmSound&) = delete;
  FilmSound& operator=(const FilmSound&) = delete;

  // Blocks after the end, and blocks without frames, with a rate of 0 or
  // with other than 1 or 2 channels, are ignored. Blocks of another track,
  // or with another rate or channel count than the first, are rejected. The
  // first block starts the feed's voice on the film channel.
  void push(const PcmBlock& block);

  // The film time for the film's wall-clock time t, in seconds.
  double clock(double t);

  // No more blocks; the mixer plays out what it holds.
  void markEnded();

  double secondsFed() const;
  double secondsMixed() const;
  std::uint32_t dropouts() const;
  std::uint32_t rejectedBlocks() const { return rejected_; }
  std::uint32_t voiceId() const { return voiceId_; }

 private:
  Mixer& mixer_;
  const double leadIn_;
  std::int32_t track_;
  const float volume_;
  std::shared_ptr<PcmFeed> feed_;
  std::uint32_t voiceId_ = 0;
  bool ended_ = false;
  bool wallMode_ = false;
  double clockOffset_ = 0.0;  // film time minus wall time, from the last position reading
  double lastClock_ = 0.0;    // the largest film time returned
  std::uint32_t rejected_ = 0;
};

}  // namespace halvex
