/*
 * Keeps the feed's frames in one vector of interleaved samples with a read offset. append adds at
 * the back, pull copies from the offset and moves it on, and the pulled prefix is only erased on a
 * later append. Beside the samples sit counters for frames appended and played, the underrun count
 * and the ended flag. Every method holds the feed's mutex for its whole body.
 */
#include "engine/audio/pcm_feed.h"

#include <algorithm>
#include <stdexcept>

namespace halvex {

namespace {

// Runs in the initializer list, so a bad rate or channel count throws before the feed exists.
std::uint32_t checkedRate(std::uint32_t rate, std::uint16_t channels) {
  if (rate == 0 || (channels != 1 && channels != 2)) {
    throw std::runtime_error("PcmFeed: Rate 0 oder Kanalzahl ungültig");
  }
  return rate;
}

}  // namespace

PcmFeed::PcmFeed(std::uint32_t rate, std::uint16_t channels)
    : rate_(checkedRate(rate, channels)), channels_(channels) {}

void PcmFeed::append(const std::int16_t* samples, std::uint32_t frames) {
  const std::lock_guard lock(mutex_);
  if (ended_) return;
  // Compacts only when the pulled part is at least half of what is held, so the erase never moves
  // more samples than it frees: 1000 held with offset 600 erases 600 and shifts 400.
  if (readOffset_ != 0 && readOffset_ >= samples_.size() / 2) {
    samples_.erase(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(readOffset_));
    readOffset_ = 0;
  }
  samples_.insert(samples_.end(), samples, samples + std::size_t{frames} * channels_);
  framesAppended_ += frames;
}

std::uint32_t PcmFeed::pull(std::int16_t* out, std::uint32_t maxFrames) {
  const std::lock_guard lock(mutex_);
  // readOffset_ stays a multiple of channels_ because append and pull both move whole frames, so
  // this division is exact.
  const std::size_t available = (samples_.size() - readOffset_) / channels_;
  const auto frames = static_cast<std::uint32_t>(std::min<std::size_t>(maxFrames, available));
  const std::size_t count = std::size_t{frames} * channels_;
  std::copy_n(samples_.data() + readOffset_, count, out);
  readOffset_ += count;
  return frames;
}

void PcmFeed::countUnderrun() {
  const std::lock_guard lock(mutex_);
  ++underruns_;
}

std::uint32_t PcmFeed::underruns() const {
  const std::lock_guard lock(mutex_);
  return underruns_;
}

void PcmFeed::markEnded() {
  const std::lock_guard lock(mutex_);
  ended_ = true;
}

bool PcmFeed::ended() const {
  const std::lock_guard lock(mutex_);
  return ended_;
}

bool PcmFeed::drained() const {
  const std::lock_guard lock(mutex_);
  return ended_ && framesPlayed_ >= framesAppended_;
}

std::uint64_t PcmFeed::framesAppended() const {
  const std::lock_guard lock(mutex_);
  return framesAppended_;
}

std::uint64_t PcmFeed::framesPlayed() const {
  const std::lock_guard lock(mutex_);
  return framesPlayed_;
}

void PcmFeed::setFramesPlayed(std::uint64_t frames) {
  const std::lock_guard lock(mutex_);
  // Clamped so that drained compares against a count no larger than what was really appended.
  framesPlayed_ = std::min(frames, framesAppended_);
}

std::size_t PcmFeed::storedSamples() const {
  const std::lock_guard lock(mutex_);
  return samples_.size();
}

}  // namespace halvex
