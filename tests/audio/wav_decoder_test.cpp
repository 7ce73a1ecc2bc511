#include "engine/audio/wav_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/files.h"
#include "engine/audio/wav_ima_block.h"
#include "engine/audio/wav_stream.h"
#include "tests/audio/audio_signal.h"
#include "tests/kit/ima_writer.h"
#include "tests/kit/kit_sounds.h"
#include "tests/kit/messages.h"
#include "tests/kit/temp_folder.h"
#include "tests/kit/wav_writer.h"

namespace halvex {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Samples = std::vector<std::int16_t>;

Bytes fixture(const std::string& name) { return readFile(std::string(KORVEL_AUDIO_FIXTURES) + "/" + name); }

Samples samplesOf(const Bytes& bytes) {
  Samples samples(bytes.size() / 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<std::int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  }
  return samples;
}

Samples decodeClip(const Bytes& file) { return decodeWavClip(file.data(), file.size())->samples; }

// Every block on its own, whatever the frame count says: the tools decode
// the frames that fill the last block too.
Samples decodeEveryBlock(const WavInfo& info) {
  Samples all;
  for (std::uint32_t start = 0; start < info.data.size; start += info.blockAlign) {
    const std::uint32_t size = std::min<std::uint32_t>(info.blockAlign, info.data.size - start);
    Samples block(std::size_t{info.samplesPerBlock} * info.channels);
    const std::uint32_t frames =
        decodeImaBlock(info.data.data + start, size, info.channels, block.data(), info.samplesPerBlock);
    all.insert(all.end(), block.begin(), block.begin() + std::size_t{frames} * info.channels);
  }
  return all;
}

// Decodes in pieces of the given sizes, round and round, until the end.
Samples decodeInPieces(WavDecoder& decoder, const std::vector<std::uint32_t>& pieces) {
  const std::uint32_t channels = decoder.info().channels;
  Samples all;
  for (std::size_t i = 0;; ++i) {
    Samples piece(std::size_t{pieces[i % pieces.size()]} * channels + 1, 0x5A5A);
    const std::uint32_t frames = decoder.decode(piece.data(), pieces[i % pieces.size()]);
    EXPECT_EQ(piece.back(), 0x5A5A);  // never more than asked for
    if (frames == 0) return all;
    all.insert(all.end(), piece.begin(), piece.begin() + std::size_t{frames} * channels);
  }
}

WavDecoder decoderOf(const Bytes& file) { return WavDecoder(parseWav(file.data(), file.size())); }

// The largest difference between two equally long runs of samples.
int largestDifference(const Samples& a, const Samples& b) {
  int largest = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) largest = std::max(largest, std::abs(a[i] - b[i]));
  return largest;
}

// Each fixture decodes to the decoding beside it, sample for sample. The
// sox decodings go on past a shorter fact count to the end of the last
// block; ffmpeg's fact count covers its whole blocks.
TEST(WavDecoder, FixturesDecodeAsTheirTools) {
  const struct {
    const char* name;
    const char* decoding;
    std::uint16_t channels;
    std::uint16_t blockAlign;
    std::uint16_t samplesPerBlock;
    std::uint32_t frames;
  } cases[] = {
      {"pcm8_mono_sox", ".s16", 1, 1, 1, 400},
      {"pcm16_stereo_ffmpeg", ".s16", 2, 4, 1, 400},
      {"ima_mono_sox", ".s16", 1, 256, 505, 2080},
      {"ima_stereo_sox", ".s16", 2, 512, 505, 2080},
      {"ima_mono_ffmpeg", ".sox.s16", 1, 1024, 2041, 2 * 2041},
      {"ima_stereo_ffmpeg", ".sox.s16", 2, 2048, 2041, 2 * 2041},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes file = fixture(std::string(c.name) + ".wav");
    const Samples tool = samplesOf(fixture(c.name + std::string(c.decoding)));
    const WavInfo info = parseWav(file.data(), file.size());
    EXPECT_EQ(info.rate, 8000u);
    EXPECT_EQ(info.channels, c.channels);
    EXPECT_EQ(info.blockAlign, c.blockAlign);
    EXPECT_EQ(info.samplesPerBlock, c.samplesPerBlock);
    ASSERT_EQ(info.frameCount, c.frames);

    const Samples clip = decodeClip(file);
    ASSERT_EQ(clip.size(), std::size_t{c.frames} * c.channels);
    ASSERT_GE(tool.size(), clip.size());
    EXPECT_TRUE(std::equal(clip.begin(), clip.end(), tool.begin()));
    if (info.formatTag == kWavFormatImaAdpcm) {
      EXPECT_EQ(decodeEveryBlock(info), tool);
    } else {
      EXPECT_EQ(clip.size(), tool.size());
    }
  }
}

// ffmpeg's own decoder rounds each difference as ((2 × code + 1) × step)
// / 8, so it strays from the standard step by a little, never by a wrongly
// placed code or channel.
TEST(WavDecoder, FfmpegFixturesStayCloseToFfmpegsOwnDecoding) {
  for (const char* name : {"ima_mono_ffmpeg", "ima_stereo_ffmpeg"}) {
    const Bytes file = fixture(std::string(name) + ".wav");
    const Samples ffmpeg = samplesOf(fixture(std::string(name) + ".s16"));
    const Samples clip = decodeClip(file);
    ASSERT_EQ(clip.size(), ffmpeg.size()) << name;
    EXPECT_NE(clip, ffmpeg) << name;
    EXPECT_LE(largestDifference(clip, ffmpeg), 64) << name;
  }
}

TEST(WavDecoder, PcmSampleValues) {
  const Bytes eight = kit::writeWav({kit::fmtChunk(kit::pcmFormat(1, 8000, 8)), kit::dataChunk({0, 1, 127, 128, 255})});
  EXPECT_EQ(decodeClip(eight), (Samples{-32768, -32512, -256, 0, 32512}));
  const Samples wide{-32768, -1, 0, 1, 32767, 258};
  const Bytes sixteen =
      kit::writeWav({kit::fmtChunk(kit::pcmFormat(2, 8000, 16)), kit::dataChunk(kit::sampleBytes(wide))});
  EXPECT_EQ(decodeClip(sixteen), wide);
}

TEST(WavDecoder, PiecesEqualOneWholeDecode) {
  const std::vector<std::uint32_t> pieces{1, 7, 504, 505, 506, 3, 1000};
  for (const char* name : {"ima_stereo_sox.wav", "ima_mono_ffmpeg.wav", "pcm8_mono_sox.wav"}) {
    const Bytes file = fixture(name);
    WavDecoder decoder = decoderOf(file);
    EXPECT_EQ(decodeInPieces(decoder, pieces), decodeClip(file)) << name;
    EXPECT_EQ(decoder.position(), decoder.info().frameCount);
  }
}

TEST(WavDecoder, Seeks) {
  const Bytes file = fixture("ima_stereo_sox.wav");  // 505 frames a block, 2080 frames
  const Samples whole = decodeClip(file);
  WavDecoder decoder = decoderOf(file);
  auto decodeAt = [&](std::uint32_t frame, std::uint32_t count) {
    decoder.seek(frame);
    Samples out(std::size_t{count} * 2);
    EXPECT_EQ(decoder.decode(out.data(), count), count);
    EXPECT_EQ(out, Samples(whole.begin() + 2 * frame, whole.begin() + 2 * (frame + count))) << "at " << frame;
  };
  decodeAt(700, 100);   // the middle of the second block
  decodeAt(10, 600);    // back, across a block boundary
  decodeAt(1515, 565);  // to the end, in the partly used last block

  Samples out(8);
  decoder.seek(2085);
  EXPECT_EQ(decoder.position(), 2080u);
  EXPECT_EQ(decoder.decode(out.data(), 4), 0u);
  decoder.seek(0);
  EXPECT_EQ(decodeInPieces(decoder, {333}), whole);
}

// Three 72-byte stereo blocks of 65 frames whose third block's left head
// has the step index 89; decoded holds what a decoder gives for the first
// two.
kit::ImaWav badThirdBlock() { return kit::imaWav(testSignal(3 * 65, 2, 7), 2, 8000, 72, 2); }

TEST(WavDecoder, BadStepIndexFailsWhenItsBlockIsReached) {
  const kit::ImaWav bad = badThirdBlock();
  const std::string message = "WAV: IMA-Schrittindex 89 über 88";
  WavDecoder decoder = decoderOf(bad.file);  // parsing is fine
  Samples out(2 * 130);
  EXPECT_EQ(decoder.decode(out.data(), 130), 130u);
  EXPECT_EQ(out, bad.decoded);
  EXPECT_EQ(kit::messageOf<std::runtime_error>([&] { decoder.decode(out.data(), 1); }), message);
  decoder.seek(140);
  EXPECT_EQ(kit::messageOf<std::runtime_error>([&] { decoder.decode(out.data(), 1); }), message);
  // The failed block left nothing behind: the second block decodes afresh.
  decoder.seek(65);
  EXPECT_EQ(decoder.decode(out.data(), 65), 65u);
  EXPECT_EQ(Samples(out.begin(), out.begin() + 130), Samples(bad.decoded.begin() + 130, bad.decoded.end()));
  EXPECT_EQ(kit::messageOf<std::runtime_error>([&] { decodeClip(bad.file); }), message);
}

// A frame count above what the data holds (a WavInfo not from parseWav)
// fails instead of reading past the data.
TEST(WavDecoder, FramesBeyondTheDataFail) {
  const kit::ImaEncoded block = kit::imaBlock(testSignal(65, 1, 1), 1);
  Bytes data = block.block;
  data.insert(data.end(), block.block.begin(), block.block.begin() + 20);  // a partial block of 33 frames
  const Bytes file = kit::writeWav({kit::fmtChunk(kit::imaFormat(1, 8000, 36)), kit::dataChunk(data)});
  const struct {
    std::uint32_t seekTo;
    std::string message;
  } cases[] = {
      {98, "WAV: IMA-Block kürzer als erwartet"},     // past the partial block's 33 frames
      {130, "ByteView::sub außerhalb des Bereichs"},  // a block starting beyond the data
  };
  for (const auto& c : cases) {
    WavInfo info = parseWav(file.data(), file.size());
    ASSERT_EQ(info.frameCount, 65u + 33u);
    info.frameCount = 1000;
    WavDecoder decoder(info);
    decoder.seek(c.seekTo);
    Samples out(4);
    EXPECT_EQ(kit::messageOf([&] { decoder.decode(out.data(), 1); }), c.message) << c.seekTo;
  }
}

TEST(WavStream, DecodesTheMappedFileItKeeps) {
  kit::TempFolder folder;
  const Bytes file = fixture("ima_mono_sox.wav");
  auto mapped = std::make_shared<const MappedFile>(folder.write("klang.wav", file));
  WavStream stream(mapped);
  mapped.reset();  // the stream holds the mapping alone
  EXPECT_EQ(stream.info().frameCount, 2080u);
  EXPECT_EQ(decodeInPieces(stream.decoder(), {4096}), decodeClip(file));

  for (const Bytes& bad : {Bytes{}, Bytes{'R', 'I', 'F', 'F'}}) {
    const auto badFile = std::make_shared<const MappedFile>(folder.write("kaputt.wav", bad));
    EXPECT_EQ(kit::messageOf<std::runtime_error>([&] { WavStream s(badFile); }), "WAV: kein RIFF/WAVE-Kopf");
  }
}

}  // namespace
}  // namespace halvex
