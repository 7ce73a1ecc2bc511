/*
 * Turns a parsed WAV into signed 16-bit frames. 8-bit and 16-bit PCM are converted straight from
 * the data bytes at the read position. IMA ADPCM is decoded a block at a time, and one block is
 * kept decoded in blockSamples_ for reads that start mid-block or ask for less than a block.
 * decode clamps each request to the frames left and advances position_. decodeWavClip runs one
 * decoder over a whole file.
 */
#include "engine/audio/wav_decoder.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

#include "engine/audio/wav_ima_block.h"

namespace halvex {

static_assert(std::endian::native == std::endian::little, "16-bit PCM is copied as it is stored");

namespace {

[[noreturn]] void failShortBlock() { throw std::runtime_error("WAV: IMA-Block kürzer als erwartet"); }

}  // namespace

WavDecoder::WavDecoder(const WavInfo& info) : info_(info) {
  if (info_.formatTag == kWavFormatImaAdpcm) {
    blockSamples_.resize(std::size_t{info_.samplesPerBlock} * info_.channels);
  }
}

std::uint32_t WavDecoder::decode(std::int16_t* out, std::uint32_t maxFrames) {
  // Clamps to the frames left, and a position at or past the end gives 0: with 100 frames,
  // position 90 and maxFrames 64, count is 10.
  const std::uint32_t count = std::min(maxFrames, info_.frameCount - std::min(position_, info_.frameCount));
  if (count == 0) return 0;
  if (info_.formatTag == kWavFormatImaAdpcm) {
    decodeIma(out, count);
  } else {
    decodePcm(out, count);
    // Only the PCM path moves the position here; decodeIma moves it piece by piece itself.
    position_ += count;
  }
  return count;
}

void WavDecoder::seek(std::uint32_t frame) { position_ = std::min(frame, info_.frameCount); }

void WavDecoder::decodePcm(std::int16_t* out, std::uint32_t frames) const {
  const std::uint64_t samples = std::uint64_t{frames} * info_.channels;
  const bool wide = info_.bitsPerSample == 16;
  // Frame n starts at byte n × blockAlign; the length is samples × 2 for 16-bit and × 1 for 8-bit.
  const ByteView bytes = info_.data.sub(std::uint64_t{position_} * info_.blockAlign, samples * (wide ? 2 : 1));
  if (wide) {
    std::memcpy(out, bytes.data, bytes.size);
    return;
  }
  for (std::uint32_t i = 0; i < bytes.size; ++i) {
    // 8-bit samples are unsigned around 128: 0 becomes −32768, 128 becomes 0, 255 becomes 32512.
    out[i] = static_cast<std::int16_t>((bytes.data[i] - 128) * 256);
  }
}

void WavDecoder::decodeIma(std::int16_t* out, std::uint32_t frames) {
  const std::uint32_t perBlock = info_.samplesPerBlock;
  const std::uint32_t channels = info_.channels;
  if (perBlock == 0) failShortBlock();
  while (frames > 0) {
    const std::uint64_t block = position_ / perBlock;
    const std::uint32_t offset = position_ % perBlock;
    std::uint32_t n = 0;
    // Decodes directly only at a block boundary with at least a whole block wanted, and not when
    // that block is already held, which is copied instead.
    if (offset == 0 && frames >= perBlock && static_cast<std::int64_t>(block) != heldBlock_) {
      // A whole block goes straight into out; the block held stays.
      const ByteView bytes = blockBytes(block);
      n = decodeImaBlock(bytes.data, bytes.size, channels, out, perBlock);
      if (n == 0) failShortBlock();
    } else {
      holdBlock(block);
      // Throws when the held block decoded fewer frames than the offset needs, as a short final
      // block can, instead of copying samples from beyond them.
      if (offset >= heldFrames_) failShortBlock();
      n = std::min(heldFrames_ - offset, frames);
      std::memcpy(out, blockSamples_.data() + std::size_t{offset} * channels, std::size_t{n} * channels * 2);
    }
    out += std::size_t{n} * channels;
    frames -= n;
    position_ += n;
  }
}

ByteView WavDecoder::blockBytes(std::uint64_t block) const {
  const std::uint64_t start = block * info_.blockAlign;
  const std::uint64_t length =
      start < info_.data.size ? std::min<std::uint64_t>(info_.blockAlign, info_.data.size - start) : 0;
  return info_.data.sub(start, length);
}

void WavDecoder::holdBlock(std::uint64_t block) {
  if (static_cast<std::int64_t>(block) == heldBlock_) return;
  const ByteView bytes = blockBytes(block);
  // Cleared first, so an exception from the decode leaves no block marked as held over partly
  // written samples.
  heldBlock_ = -1;
  heldFrames_ = decodeImaBlock(bytes.data, bytes.size, info_.channels, blockSamples_.data(), info_.samplesPerBlock);
  heldBlock_ = static_cast<std::int64_t>(block);
}

std::shared_ptr<const SoundClip> decodeWavClip(const std::uint8_t* bytes, std::size_t size) {
  WavDecoder decoder(parseWav(bytes, size));
  const WavInfo& info = decoder.info();
  auto clip = std::make_shared<SoundClip>();
  clip->rate = info.rate;
  clip->channels = info.channels;
  // Sized to channels × frameCount so the whole file decodes in one call straight into the clip.
  clip->samples.resize(std::size_t{info.channels} * info.frameCount);
  if (decoder.decode(clip->samples.data(), info.frameCount) < info.frameCount) {
    throw std::runtime_error("WAV: weniger Abtastpunkte dekodiert als angegeben");
  }
  return clip;
}

}  // namespace halvex
