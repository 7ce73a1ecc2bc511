/*
 * Keeps the playing voices (clips, WAV streams, intro-plus-loop music and PCM feeds) in one vector
 * guarded by one mutex, which every public call takes. Each play call checks its source, fills a
 * MixerVoice and hands it to addVoice, which evicts if full, gives the id, step, volume and pan,
 * and appends it. render zeroes the float mix, lets mixVoice add each voice, removes the voices it
 * reports finished or that throw, then converts the mix with mixToOutput and adds its limited
 * count to clipped_.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/audio/mix_output.h"

namespace halvex {

namespace {

constexpr std::uint32_t kLargestId = std::numeric_limits<std::uint32_t>::max();

std::size_t channelIndex(SoundChannel channel) { return static_cast<std::size_t>(channel); }

}  // namespace

// A rate of 0 falls back to kDefaultRate. addVoice keeps the size at or below kMaxVoices, so after
// this reserve push_back never reallocates.
Mixer::Mixer(std::uint32_t outputRate) : outputRate_(outputRate == 0 ? kDefaultRate : outputRate) {
  voices_.reserve(kMaxVoices);
}

std::uint32_t Mixer::playClip(std::shared_ptr<const SoundClip> clip, const PlayParams& params) {
  const std::lock_guard lock(mutex_);
  // A 32.32 position names at most 2³² frames.
  if (!clip || clip->channels == 0 || clip->channels > 2 || clip->rate == 0 || clip->frames() == 0 ||
      clip->frames() > kLargestId) {
    return 0;
  }
  MixerVoice voice;
  voice.channels = clip->channels;
  voice.frameCount = clip->frames();
  // Fits, since frames() was checked to be at most kLargestId.
  voice.blockCount = static_cast<std::uint32_t>(voice.frameCount);
  // A mono clip puts sample 0 on both sides.
  voice.firstFrame = {clip->samples[0], clip->samples[clip->channels == 2 ? 1 : 0]};
  voice.loop = params.loop;
  const std::uint32_t rate = clip->rate;
  voice.clip = std::move(clip);
  return addVoice(std::move(voice), params, rate);
}

std::uint32_t Mixer::playStream(std::unique_ptr<WavStream> stream, const PlayParams& params) {
  const std::lock_guard lock(mutex_);
  if (!stream || stream->info().frameCount == 0) return 0;
  const std::uint32_t rate = stream->info().rate;
  MixerVoice voice;
  setVoiceStream(voice, std::move(stream), outputRate_);
  voice.loop = params.loop;
  voice.loopAfterSwitch = params.loop;
  return addVoice(std::move(voice), params, rate);
}

std::uint32_t Mixer::playMusic(std::unique_ptr<WavStream> intro, std::unique_ptr<WavStream> loopPart,
                               const PlayParams& params) {
  const std::lock_guard lock(mutex_);
  if (!intro || intro->info().frameCount == 0) return 0;
  // An empty loop part is dropped, so the intro alone plays and loops as params.loop says.
  if (loopPart && loopPart->info().frameCount == 0) loopPart.reset();
  const std::uint32_t rate = intro->info().rate;
  MixerVoice voice;
  setVoiceStream(voice, std::move(intro), outputRate_);
  // With a loop part waiting, the intro itself must not loop; params.loop is kept in
  // loopAfterSwitch instead.
  voice.loop = loopPart ? false : params.loop;
  voice.loopAfterSwitch = params.loop;
  voice.nextStream = std::move(loopPart);
  return addVoice(std::move(voice), params, rate);
}

std::uint32_t Mixer::playFeed(std::shared_ptr<PcmFeed> feed, const PlayParams& params) {
  const std::lock_guard lock(mutex_);
  if (!feed) return 0;
  MixerVoice voice;
  voice.channels = feed->channels();
  // Room for kVoiceBlockFrames frames of two values, whatever the feed's channel count.
  voice.block.resize(2 * std::size_t{kVoiceBlockFrames});
  const std::uint32_t rate = feed->rate();
  voice.feed = std::move(feed);
  return addVoice(std::move(voice), params, rate);
}

std::uint32_t Mixer::addVoice(MixerVoice voice, const PlayParams& params, std::uint32_t sourceRate) {
  if (voices_.size() >= kMaxVoices) {
    // Erase keeps the order, so the earliest added non-looping Effects voice goes first; if there
    // is none the new voice is refused with id 0.
    const auto evictable = std::find_if(voices_.begin(), voices_.end(), [](const MixerVoice& v) {
      return v.channel == SoundChannel::Effects && !v.loop;
    });
    if (evictable == voices_.end()) return 0;
    voices_.erase(evictable);
  }
  voice.id = nextId_;
  // The wrap skips 0: after 4294967295 comes 1, so 0 stays free as the failure result that
  // isPlaying rejects.
  nextId_ = nextId_ == kLargestId ? 1 : nextId_ + 1;
  voice.channel = params.channel;
  voice.step = resampleStep(sourceRate, outputRate_);
  voice.volume = params.volume;
  // A NaN pan becomes 1.0; any other value is limited to −1..1.
  voice.pan = std::isnan(params.pan) ? 1.0f : std::clamp(params.pan, -1.0f, 1.0f);
  voices_.push_back(std::move(voice));
  return voices_.back().id;
}

void Mixer::render(std::int16_t* out, std::uint32_t frames) {
  const std::lock_guard lock(mutex_);
  const std::size_t values = 2 * std::size_t{frames};
  mix_.assign(values, 0.0f);
  // i moves on only when the voice stays, because erase shifts the next voice into slot i.
  for (std::size_t i = 0; i < voices_.size();) {
    MixerVoice& voice = voices_[i];
    const std::size_t channel = channelIndex(voice.channel);
    // Held voices are neither mixed nor removed, so they resume where they stopped.
    if (effectsHeld_ && (voice.channel == SoundChannel::Effects || voice.channel == SoundChannel::Speech)) {
      ++i;
      continue;
    }
    // A channel outside the table still plays on, silently, at gain 0.
    const float channelGain = channel < kSoundChannelCount ? gains_[channel] : 0.0f;
    bool finished = true;
    try {
      // finished starts true, so a voice whose mixing throws is removed.
      finished = mixVoice(voice, voiceGains(voice.volume, channelGain, voice.pan), mix_.data(), frames, outputRate_);
    } catch (...) {
      // A damaged stream ends its own voice; the others play on.
    }
    if (finished) {
      voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  clipped_ += mixToOutput(mix_.data(), out, values);
}

void Mixer::setChannelGain(SoundChannel channel, float gain) {
  const std::lock_guard lock(mutex_);
  const std::size_t index = channelIndex(channel);
  // Negative gains and NaN (which fails the comparison) become 0.
  if (index < kSoundChannelCount) gains_[index] = gain > 0.0f ? gain : 0.0f;
}

float Mixer::channelGain(SoundChannel channel) const {
  const std::lock_guard lock(mutex_);
  const std::size_t index = channelIndex(channel);
  return index < kSoundChannelCount ? gains_[index] : 0.0f;
}

void Mixer::pauseEffects(bool held) {
  const std::lock_guard lock(mutex_);
  effectsHeld_ = held;
}

void Mixer::setVoiceVolume(std::uint32_t id, float volume) {
  const std::lock_guard lock(mutex_);
  const auto voice = std::find_if(voices_.begin(), voices_.end(), [id](const MixerVoice& v) { return v.id == id; });
  if (voice != voices_.end()) voice->volume = volume;
}

void Mixer::stopVoice(std::uint32_t id) {
  const std::lock_guard lock(mutex_);
  std::erase_if(voices_, [id](const MixerVoice& v) { return v.id == id; });
}

void Mixer::stopAll() {
  const std::lock_guard lock(mutex_);
  voices_.clear();
}

bool Mixer::isPlaying(std::uint32_t id) const {
  const std::lock_guard lock(mutex_);
  return id != 0 && std::any_of(voices_.begin(), voices_.end(), [id](const MixerVoice& v) { return v.id == id; });
}

std::uint64_t Mixer::clippedSamples() const {
  const std::lock_guard lock(mutex_);
  return clipped_;
}

std::vector<std::uint32_t> Mixer::voiceIds() const {
  const std::lock_guard lock(mutex_);
  std::vector<std::uint32_t> ids;
  for (const MixerVoice& voice : voices_) ids.push_back(voice.id);
  return ids;
}

void Mixer::restartIdsAt(std::uint32_t id) {
  const std::lock_guard lock(mutex_);
  // Id 0 is never handed out, so it becomes 1.
  nextId_ = id == 0 ? 1 : id;
}

}  // namespace halvex
