/*
 * Decodes an AVI sound stream one chunk per call. The constructor refuses non-audio streams and
 * formats other than PCM and IMA ADPCM. Each decodeNext takes the chunk at nextChunk, decodes it
 * into the reused samples_ buffer and hands the sink a PcmBlock that points into that buffer.
 * framesDecoded adds up over the calls and gives each block's start time, so restarting needs both
 * counters reset.
 */
#include "engine/film/avi_audio_stream.h"

#include <algorithm>
#include <string>

#include "engine/core/byte_view.h"
#include "engine/film/avi_ima_block.h"
#include "engine/formats/format_error.h"
#include "engine/formats/wav_file.h"

namespace halvex {

AviAudioStream::AviAudioStream(const std::uint8_t* bytes, std::size_t size, const AviStream& stream,
                               int streamIndex)
    : bytes_(bytes), size_(size), stream_(stream), streamIndex_(streamIndex) {
  if (stream.type != "auds") failFormat("AVI: kein Tonstrom");
  if (stream.formatTag != kWavFormatPcm && stream.formatTag != kWavFormatImaAdpcm) {
    failFormat("AVI: Tonformat " + std::to_string(stream.formatTag) + " nicht unterstützt");
  }
}

bool AviAudioStream::decodeNext(const PcmBlockSink& sink) {
  if (nextChunk >= stream_.chunks.size()) return false;
  // nextChunk advances before decoding, so a chunk that throws is skipped on the next call.
  const AviChunk chunk = stream_.chunks[nextChunk++];
  // Written as a subtraction so that an offset plus a size near the 64-bit limit cannot wrap.
  if (chunk.offset > size_ || size_ - chunk.offset < chunk.size) throwViewSubOutOfRange();
  const std::uint8_t* data = bytes_ + chunk.offset;
  samples_.clear();
  const std::size_t frames = stream_.formatTag == kWavFormatPcm ? decodePcm(data, chunk.size)
                                                                : decodeIma(data, chunk.size);
  if (sink) {
    PcmBlock block;
    block.track = streamIndex_;
    block.rate = stream_.samplesPerSecond;
    block.channels = stream_.channels;
    // These samples live in samples_, which the next call clears and refills, so the sink must
    // copy what it keeps.
    block.samples = samples_.data();
    block.frames = frames;
    block.startSeconds =
        stream_.samplesPerSecond == 0 ? 0.0 : double(framesDecoded) / double(stream_.samplesPerSecond);
    sink(block);
  }
  framesDecoded += frames;
  return true;
}

std::size_t AviAudioStream::decodePcm(const std::uint8_t* data, std::size_t size) {
  if (stream_.bitsPerSample != 16) failFormat("AVI: nur 16-Bit-PCM");
  if (stream_.channels == 0) failFormat("AVI: Tonstrom ohne Kanäle");
  // Little-endian pairs; an odd trailing byte is dropped.
  samples_.resize(size / 2);
  for (std::size_t i = 0; i < samples_.size(); ++i) {
    samples_[i] = std::int16_t(data[2 * i] | (data[2 * i + 1] << 8));
  }
  // A frame is one sample per channel; e.g. 1000 samples over 2 channels are 500 frames.
  return samples_.size() / stream_.channels;
}

std::size_t AviAudioStream::decodeIma(const std::uint8_t* data, std::size_t size) {
  const std::size_t blockAlign = stream_.blockAlign;
  // A block align of 0 is one block of no bytes, refused as shorter than
  // its head (cutting by it would never end).
  if (blockAlign == 0) return decodeAviImaBlock(data, 0, stream_.channels, samples_);
  std::size_t frames = 0;
  // The last block may be shorter than blockAlign; decodeAviImaBlock refuses it only if it is
  // shorter than its head.
  for (std::size_t at = 0; at < size; at += blockAlign) {
    frames += decodeAviImaBlock(data + at, std::min(blockAlign, size - at), stream_.channels, samples_);
  }
  return frames;
}

}  // namespace halvex
