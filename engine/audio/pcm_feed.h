#pragma once
// A growing stream of interleaved 16-bit frames: film sound appends to it on
// the main thread, the mixer pulls from it on the audio thread and reports
// how far playback has got. Every operation holds the feed's lock for its
// whole length and calls nothing outside the feed while holding it.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace halvex {

class PcmFeed {
 public:
  // Throws "PcmFeed: Rate 0 oder Kanalzahl ungültig" unless rate > 0 and
  // channels is 1 or 2.
  PcmFeed(std::uint32_t rate, std::uint16_t channels);

  PcmFeed(const PcmFeed&) = delete;
  PcmFeed& operator=(const PcmFeed&) = delete;

  std::uint32_t rate() const { return rate_; }
  std::uint16_t channels() const { return channels_; }

  // Appends frames × channels samples; ignored once ended. The samples
  // already pulled are dropped first when they are at least half of those
  // held.
  void append(const std::int16_t* samples, std::uint32_t frames);

  // Copies up to maxFrames of the frames not yet pulled into out and returns
  // how many. Frames played stay as they are.
  std::uint32_t pull(std::int16_t* out, std::uint32_t maxFrames);

  // The mixer found too few frames.
  void countUnderrun();
  std::uint32_t underruns() const;

  // No more frames will be appended; never undone.
  void markEnded();
  bool ended() const;
  // Ended, and every appended frame reported played.
  bool drained() const;

  std::uint64_t framesAppended() const;
  std::uint64_t framesPlayed() const;
  // Frames played := min(frames, frames appended).
  void setFramesPlayed(std::uint64_t frames);

  // Samples held, including those pulled but not yet dropped.
  std::size_t storedSamples() const;

 private:
  const std::uint32_t rate_;
  const std::uint16_t channels_;
  mutable std::mutex mutex_;
  std::vector<std::int16_t> samples_;
  std::size_t readOffset_ = 0;  // index of the next sample to pull; a multiple of channels_
  std::uint64_t framesAppended_ = 0;
  std::uint64_t framesPlayed_ = 0;
  std::uint32_t underruns_ = 0;
  bool ended_ = false;
};

}  // namespace halvex
