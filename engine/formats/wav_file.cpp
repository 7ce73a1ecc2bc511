/*
 * Parses a RIFF WAVE file held in memory into a WavInfo. It walks the chunks from byte 12 and
 * keeps the last "fmt " fields, the "fact" count and the "data" view, then checks the channel
 * count and the rate. readFormat fills a local Format, and framesOfData checks its codec fields,
 * then sets the block size and counts the frames. Any rejected input goes through failFormat with
 * a message beginning "WAV: ".
 */
#include "engine/formats/wav_file.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/formats/format_error.h"

namespace halvex {

namespace {

// The chunks follow the 12-byte head: "RIFF", the length word and "WAVE".
constexpr std::uint32_t kFirstChunk = 12;

// Four bytes must lie at offset. parseWav checks the size before the head tags, and the loop reads
// a tag only when a full 8-byte chunk head fits before end.
bool hasTag(ByteView view, std::uint64_t offset, const char* tag) {
  return std::memcmp(view.data + offset, tag, 4) == 0;
}

// The fields of the last "fmt " chunk.
struct Format {
  // parseWav fails when no fmt chunk set this.
  bool found = false;
  std::uint16_t tag = 0;
  std::uint16_t channels = 0;
  std::uint32_t rate = 0;
  std::uint16_t blockAlign = 0;
  std::uint16_t bits = 0;
  // Read only for IMA ADPCM; stays 0 for other tags.
  std::uint16_t samplesPerBlock = 0;
};

// Reads the standard layout at offsets 0, 2, 4, 12 and 14; bytes 8 to 11 are not read. IMA also
// needs the extra-size word at 16 to be at least 2 before samples per block is read at 18.
Format readFormat(ByteView chunk) {
  if (chunk.size < 16) failFormat("WAV: fmt-Block zu kurz");
  Format format;
  format.found = true;
  format.tag = chunk.readU16(0);
  format.channels = chunk.readU16(2);
  format.rate = chunk.readU32(4);
  format.blockAlign = chunk.readU16(12);
  format.bits = chunk.readU16(14);
  if (format.tag == kWavFormatImaAdpcm) {
    if (chunk.size < 20 || chunk.readU16(16) < 2) failFormat("WAV: IMA-fmt ohne Zusatz");
    format.samplesPerBlock = chunk.readU16(18);
  }
  return format;
}

// Frames of the data; checks the format's codec fields and completes info.
std::uint64_t framesOfData(const Format& format, WavInfo& info) {
  const std::uint64_t bytes = info.data.size;
  if (format.tag == kWavFormatPcm) {
    if (format.bits != 8 && format.bits != 16) failFormat("WAV: PCM mit " + std::to_string(format.bits) + " Bit");
    // Channels is already known to be 1 or 2 and bits 8 or 16, so the divisor is at least 1. For
    // stereo 16-bit this gives 2 × 16 / 8 = 4, and a 1000-byte data chunk holds 250 frames.
    info.blockAlign = static_cast<std::uint16_t>(format.channels * format.bits / 8);
    info.samplesPerBlock = 1;
    return bytes / info.blockAlign;
  }
  if (format.tag == kWavFormatImaAdpcm) {
    if (format.bits != 4) failFormat("WAV: IMA-ADPCM mit " + std::to_string(format.bits) + " Bit");
    // Requiring room for every channel head also keeps blockAlign nonzero for the division below.
    // A mono block of 256 bytes must declare (256 − 4) × 2 + 1 = 505 samples.
    if (format.blockAlign < 4u * format.channels ||
        imaSamplesPerBlock(format.blockAlign, format.channels) != format.samplesPerBlock) {
      failFormat("WAV: IMA-Blockgröße passt nicht zu den Abtastpunkten je Block");
    }
    info.blockAlign = format.blockAlign;
    info.samplesPerBlock = format.samplesPerBlock;
    // Whole blocks count in full, and a trailing partial block counts by its own size. For mono,
    // 256-byte blocks and 600 bytes: 2 × 505 + (88 − 4) × 2 + 1 = 1179 frames. A remainder under 4
    // bytes adds none.
    return (bytes / format.blockAlign) * format.samplesPerBlock +
           imaSamplesPerBlock(bytes % format.blockAlign, format.channels);
  }
  // Every other format tag is rejected.
  failFormat("WAV: Formatkennung " + std::to_string(format.tag) + " nicht unterstützt");
}

}  // namespace

std::uint64_t imaSamplesPerBlock(std::uint64_t byteCount, std::uint32_t channels) {
  // In both formulas the channel heads count as one frame. For stereo 2048 bytes: (2040 / 8) × 8 +
  // 1 = 2041.
  if (channels != 1 && channels != 2) return 0;
  if (byteCount < kImaHeadBytes * channels) return 0;
  if (channels == 1) return (byteCount - 4) * 2 + 1;
  return ((byteCount - 8) / 8) * 8 + 1;
}

WavInfo parseWav(const std::uint8_t* bytes, std::size_t size) {
  const ByteView file = viewOf(bytes, size);
  if (file.size < kFirstChunk || !hasTag(file, 0, "RIFF") || !hasTag(file, 8, "WAVE")) {
    failFormat("WAV: kein RIFF/WAVE-Kopf");
  }
  // A RIFF length beyond the file is cut to the file size, and bytes after the RIFF length are
  // ignored.
  const std::uint64_t end = std::min<std::uint64_t>(file.size, std::uint64_t{file.readU32(4)} + 8);

  WavInfo info;
  Format format;
  bool dataFound = false;
  for (std::uint64_t offset = kFirstChunk; offset + kRiffChunkHead <= end;) {
    const std::uint64_t start = offset + kRiffChunkHead;
    const std::uint32_t chunkSize = file.readU32(offset + 4);
    // The loop condition keeps start at or below end, so this subtraction cannot wrap.
    if (chunkSize > end - start) {
      failFormat("WAV: Block \"" + std::string(reinterpret_cast<const char*>(file.data + offset), 4) +
                 "\" reicht über das Dateiende");
    }
    const ByteView chunk = file.sub(start, chunkSize);
    // A later chunk with the same tag overwrites an earlier one, so the last fmt and the last data
    // win.
    if (hasTag(file, offset, "fmt ")) {
      format = readFormat(chunk);
    } else if (hasTag(file, offset, "fact") && chunk.size >= 4) {
      info.factPresent = true;
      info.factCount = chunk.readU32(0);
    } else if (hasTag(file, offset, "data")) {
      info.data = chunk;
      dataFound = true;
    }
    // Odd sizes are padded to even. A 5-byte chunk at offset 12 puts the next one at 12 + 8 + 5 +
    // 1 = 26, and an offset past end ends the loop.
    offset = start + chunkSize + (chunkSize & 1u);
  }

  if (!format.found || !dataFound) failFormat("WAV: fmt- oder data-Block fehlt");
  if (format.channels == 0 || format.channels > 2) {
    failFormat("WAV: " + std::to_string(format.channels) + " Kanäle nicht unterstützt");
  }
  if (format.rate < 4000 || format.rate > 96000)
    failFormat("WAV: unplausible Abtastrate " + std::to_string(format.rate));
  info.formatTag = format.tag;
  info.channels = format.channels;
  info.rate = format.rate;
  info.bitsPerSample = format.bits;
  std::uint64_t frames = framesOfData(format, info);
  // The fact count can only shorten the frame count, never lengthen it.
  if (info.factPresent) frames = std::min<std::uint64_t>(frames, info.factCount);
  info.frameCount = static_cast<std::uint32_t>(std::min<std::uint64_t>(frames, UINT32_MAX));
  return info;
}

}  // namespace halvex
