// The sound blocks of Smacker frames: raw 8-bit unsigned or 16-bit signed
// samples, or Huffman-coded differences (see decodeCompressedAudio).

#include <algorithm>

#include "engine/film/smacker_decoder.h"
#include "engine/formats/format_error.h"

namespace halvex {

std::int16_t* SmackerDecoder::sampleBuffer(std::uint64_t count) {
  if (samples_.size() < count) samples_.resize(count);
  return samples_.data();
}

void SmackerDecoder::prepareSound() {
  soundPrepared_ = true;
  for (SmackerSmallTree& tree : soundTrees_) tree.reserve();
  sampleBuffer(largestSoundBlock());
}

// The most samples one sound block of the film gives: a raw block by its
// length, a compressed one by its unpacked size (at most 4 MiB) and its
// start values. Frames whose layout is broken count up to the break (a block
// longer than the rest of its frame is one); their decoding fails later.
std::uint64_t SmackerDecoder::largestSoundBlock() const {
  std::uint64_t largest = 0;
  const ByteView file = viewOf(bytes_, size_);
  for (std::size_t n = 0; n < frameTypes_.size(); ++n) {
    const std::uint8_t type = frameTypes_[n];
    const std::uint32_t size = frameSizes_[n] & ~3u;
    if (!(type & 0xFE) || !file.fits(frameOffsets_[n], size)) continue;
    const ByteView frame = file.sub(frameOffsets_[n], size);
    std::uint64_t p = (type & 1u) && size > 0 ? 4u * frame.readU8(0) : 0;
    for (std::size_t track = 0; track < 7; ++track) {
      if (!(type & (2u << track))) continue;
      if (!frame.fits(p, 4)) break;
      const std::uint32_t length = frame.readU32(p);
      if (length < 4 || !frame.fits(p, length)) break;
      const SmackerTrackInfo& info = tracks_[track];
      std::uint64_t samples = 0;
      if (!info.compressed) {
        samples = info.sixteenBit ? (length - 4) / 2 : length - 4;
      } else if (frame.fits(p + 4, 4)) {
        const std::uint32_t unpacked = std::min(frame.readU32(p + 4), kSmackerMaxUnpackedSound);
        samples = (info.sixteenBit ? unpacked / 2 : unpacked) + 2;
      }
      largest = std::max(largest, samples);
      p += length;
    }
  }
  return largest;
}

void SmackerDecoder::decodeAudio(int track, ByteView block, std::uint32_t frame) {
  const SmackerTrackInfo& info = tracks_[std::size_t(track)];
  if (info.bink) failFormat("Smacker: Bink-Ton nicht unterstützt");
  if (!soundPrepared_) prepareSound();
  const int channels = info.stereo ? 2 : 1;
  std::size_t count = 0;
  if (info.compressed) {
    count = decodeCompressedAudio(info, block);
    if (count == 0) return;  // a block without sound
  } else if (info.sixteenBit) {
    count = block.size / 2;
    std::int16_t* out = sampleBuffer(count);
    for (std::size_t i = 0; i < count; ++i) out[i] = std::int16_t(block.data[2 * i] | block.data[2 * i + 1] << 8);
  } else {
    count = block.size;
    std::int16_t* out = sampleBuffer(count);
    for (std::size_t i = 0; i < count; ++i) out[i] = std::int16_t((int(block.data[i]) - 128) * 256);
  }
  PcmBlock pcm;
  pcm.track = track;
  pcm.rate = info.rate;
  pcm.channels = channels;
  pcm.samples = samples_.data();
  pcm.frames = count / std::size_t(channels);
  pcm.startSeconds = double(frame) * header_.frameMilliseconds() / 1000.0;
  soundSink(pcm);
}

// The block: the unpacked size in bytes (32 bits), then a bit stream: a
// presence bit (0: no sound, nothing delivered), the stereo and the 16-bit
// bits (they must match the track's), one 8-bit tree per channel and byte
// of a sample (channel 0 first, low byte before high byte), the start value
// of each channel (right channel first; 16-bit ones with their bytes
// swapped), and then per further sample the difference to its channel's
// value before. Returns the number of samples, 0 for a block without sound.
std::size_t SmackerDecoder::decodeCompressedAudio(const SmackerTrackInfo& info, ByteView block) {
  const std::uint32_t unpacked = block.readU32(0);
  SmackerBitReader bits(block.data + 4, block.size - 4);
  if (!bits.readBit()) return 0;
  const bool stereo = bits.readBit();
  const bool sixteen = bits.readBit();
  if (stereo != info.stereo || sixteen != info.sixteenBit) {
    failFormat("Smacker: Tonblock passt nicht zum Kopf");
  }
  // Without this bound an empty tree, which takes no bits, would let a few
  // bytes ask for gigabytes of samples.
  if (unpacked > kSmackerMaxUnpackedSound) failFormat("Smacker: Tonblock zu groß");
  const int channels = stereo ? 2 : 1;
  const int treeCount = 1 << (int(stereo) + int(sixteen));
  for (int i = 0; i < treeCount; ++i) readSmallTree(bits, soundTrees_[std::size_t(i)]);

  const std::size_t count = sixteen ? unpacked / 2 : unpacked;
  std::int16_t* const out = sampleBuffer(std::max<std::size_t>(count, std::size_t(channels)));
  std::uint32_t value[2] = {0, 0};
  if (sixteen) {
    for (int ch = channels - 1; ch >= 0; --ch) {
      const std::uint32_t v = bits.readBits(16);
      value[ch] = (v >> 8 | v << 8) & 0xFFFF;
    }
    for (int ch = 0; ch < channels; ++ch) out[ch] = std::int16_t(value[ch]);
    const SmackerSmallTree* const trees = soundTrees_.data();
    for (std::size_t k = std::size_t(channels); k < count; ++k) {
      const std::size_t ch = stereo ? (k & 1) : 0;
      const std::uint32_t lo = trees[2 * ch].decode(bits);
      const std::uint32_t hi = trees[2 * ch + 1].decode(bits);
      value[ch] = (value[ch] + lo + 256 * hi) & 0xFFFF;
      out[k] = std::int16_t(value[ch]);
    }
  } else {
    for (int ch = channels - 1; ch >= 0; --ch) value[ch] = bits.readBits(8);
    for (int ch = 0; ch < channels; ++ch) out[ch] = std::int16_t(int(value[ch]) * 256 - 32768);
    for (std::size_t k = std::size_t(channels); k < count; ++k) {
      const std::size_t ch = stereo ? (k & 1) : 0;
      value[ch] = (value[ch] + soundTrees_[ch].decode(bits)) & 0xFF;
      out[k] = std::int16_t(int(value[ch]) * 256 - 32768);
    }
  }
  return std::max<std::size_t>(count, std::size_t(channels));
}

}  // namespace halvex
