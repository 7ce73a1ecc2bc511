/*
 * Turns a film's decoded blocks into one PcmFeed voice on the mixer and derives film time from
 * that feed. push fixes the track, rate and channel count from the first accepted block and starts
 * the voice; later blocks must match. clock reads the feed's played frames while the voice runs,
 * then continues from the last reading on wall time. markEnded tells the feed that no more data
 * comes.
 */
#include "engine/audio/film_sound.h"

#include <algorithm>
#include <limits>

namespace halvex {

namespace {

// Appends the block's frames; a feed takes at most 2³² − 1 frames at once.
void appendBlock(PcmFeed& feed, const PcmBlock& block) {
  constexpr std::size_t kMostFrames = std::numeric_limits<std::uint32_t>::max();
  const std::int16_t* samples = block.samples;
  for (std::size_t left = block.frames; left > 0;) {
    const std::size_t frames = std::min(left, kMostFrames);
    feed.append(samples, static_cast<std::uint32_t>(frames));
    // The pointer moves by frames × channels: ten stereo frames advance it 20 samples.
    samples += frames * feed.channels();
    left -= frames;
  }
}

}  // namespace

FilmSound::FilmSound(Mixer& mixer, double leadInSeconds, std::int32_t track, float volume)
    : mixer_(mixer), leadIn_(leadInSeconds), track_(track), volume_(volume) {}

FilmSound::~FilmSound() {
  if (voiceId_ != 0) mixer_.stopVoice(voiceId_);
}

void FilmSound::push(const PcmBlock& block) {
  if (ended_ || block.frames == 0 || block.samples == nullptr || (block.channels != 1 && block.channels != 2) ||
      block.rate == 0) {
    return;
  }
  // The first block's track is adopted only when no track was given.
  if (track_ < 0) track_ = block.track;
  if (block.track != track_) {
    ++rejected_;
    return;
  }
  if (!feed_) {
    // The channel count was already checked to be 1 or 2, so the narrowing cast is exact.
    feed_ = std::make_shared<PcmFeed>(block.rate, static_cast<std::uint16_t>(block.channels));
    appendBlock(*feed_, block);
    voiceId_ = mixer_.playFeed(feed_, PlayParams{SoundChannel::Film, volume_, 0.0f, false});
    return;
  }
  if (block.rate != feed_->rate() || block.channels != feed_->channels()) {
    ++rejected_;
    return;
  }
  appendBlock(*feed_, block);
}

double FilmSound::clock(double t) {
  double result = t + clockOffset_;
  if (feed_) {
    // Counts as stopped when no voice started, the mixer no longer plays it, or the feed has run
    // dry.
    const bool stopped = voiceId_ == 0 || !mixer_.isPlaying(voiceId_) || feed_->drained();
    if (!stopped || !wallMode_) {
      // For example, 96000 frames at 48000 Hz with a 0.12 s lead-in give 1.88. The stored offset
      // lets wall time carry on from there.
      result = static_cast<double>(feed_->framesPlayed()) / feed_->rate() - leadIn_;
      // The negated comparison also turns NaN into 0.
      if (!(result > 0.0)) result = 0.0;
      clockOffset_ = result - t;
      if (stopped) wallMode_ = true;  // this was the last reading from the position
    }
  }
  // Wall time plus an older offset can fall below an earlier result; the max keeps film time from
  // going back.
  result = std::max(result, lastClock_);
  lastClock_ = result;
  return result;
}

void FilmSound::markEnded() {
  ended_ = true;
  if (feed_) feed_->markEnded();
}

double FilmSound::secondsFed() const {
  return feed_ ? static_cast<double>(feed_->framesAppended()) / feed_->rate() : 0.0;
}

double FilmSound::secondsMixed() const {
  return feed_ ? static_cast<double>(feed_->framesPlayed()) / feed_->rate() : 0.0;
}

std::uint32_t FilmSound::dropouts() const { return feed_ ? feed_->underruns() : 0; }

}  // namespace halvex
