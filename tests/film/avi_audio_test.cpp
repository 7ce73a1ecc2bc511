/*
 * Checks how AviAudioStream turns an AVI sound stream into PCM blocks handed to a sink, and checks
 * decodeAviImaBlock, which decodes a single IMA ADPCM block. Films come from ffmpeg fixtures or
 * from SoundFilm, which builds them with the test kit's AVI writer and parses them with parseAvi.
 * Collector copies what each sink call delivers. Each decodeNext call takes one chunk and advances
 * the public counters nextChunk and framesDecoded, which the tests also set directly to restart or
 * skip. Refusals are checked by the message of the thrown exception.
 */
#include <gtest/gtest.h>

#include "engine/film/avi_audio_stream.h"
#include "engine/film/avi_ima_block.h"
#include "tests/film/avi_test_support.h"
#include "tests/kit/avi_writer.h"
#include "tests/kit/ima_writer.h"
#include "tests/kit/wav_writer.h"

namespace halvex {
namespace {

using test::Bytes;
using Samples = std::vector<std::int16_t>;

// What a sink received.
struct Received {
  int track = -1;
  std::uint32_t rate = 0;
  int channels = 0;
  std::size_t frames = 0;
  double startSeconds = -1.0;
  Samples samples;
};

// The lambda captures this, so the Collector must outlive, and stay in place during, every
// decodeNext call that uses its sink.
struct Collector {
  std::vector<Received> blocks;
  PcmBlockSink sink() {
    return [this](const PcmBlock& block) {
      Received r{block.track, block.rate, block.channels, block.frames, block.startSeconds, {}};
      // frames × channels interleaved samples are copied out of the block's pointer during the
      // call, so the record stays readable after the sink returns; 3 stereo frames copy 6 samples.
      r.samples.assign(block.samples, block.samples + block.frames * std::size_t(block.channels));
      blocks.push_back(std::move(r));
    };
  }
  // Joins all blocks in the order received, the form the reference comparison needs.
  Samples samples() const {
    Samples all;
    for (const Received& r : blocks) all.insert(all.end(), r.samples.begin(), r.samples.end());
    return all;
  }
};

// A file of a video stream (0) and a sound stream (1) of the format with
// these sound chunks, parsed.
struct SoundFilm {
  Bytes bytes;
  AviFile avi;

  // Stream 0 is an 8 × 8 MJPG video stream with no chunks; every given chunk becomes a "wb" chunk
  // of stream 1, in the given order.
  SoundFilm(const kit::WavFormat& format, const std::vector<Bytes>& chunks) {
    kit::AviWriter writer;
    writer.streams.push_back(kit::aviVideoStream(8, 8, "MJPG", "MJPG"));
    writer.streams.push_back(kit::aviSoundStream(format));
    for (const Bytes& chunk : chunks) writer.chunk(1, "wb", chunk);
    bytes = writer.bytes();
    avi = parseAvi(bytes.data(), bytes.size());
  }
  // The stream reads through bytes.data() and the offsets in avi, so the SoundFilm must outlive
  // the stream; the last argument is the track number its blocks report.
  AviAudioStream stream() const { return AviAudioStream(bytes.data(), bytes.size(), avi.streams[1], 1); }
};

// Lets one chunk hold several IMA blocks back to back.
Bytes joined(const std::vector<Bytes>& parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// A ramp of frames × channels samples with big jumps, so that the encoder
// uses every code.
Samples signal(std::size_t frames, int channels, int seed) {
  Samples samples;
  for (std::size_t i = 0; i < frames * std::size_t(channels); ++i) {
    // Each value is (i × step + 20000 on every seventh sample) % 30000 − 15000, so it stays within
    // −15000..14999; with seed 0, sample 0 is 5000 and sample 1 is −14300.
    samples.push_back(std::int16_t((int(i) * (700 + 300 * seed) + (i % 7 == 0 ? 20000 : 0)) % 30000 - 15000));
  }
  return samples;
}

TEST(AviAudioStream, FfmpegFilmsDecodeToTheReferenceSamples) {
  // The PCM against ffmpeg's own samples; the IMA ADPCM against sox's
  // decoding of the same blocks (ffmpeg's decoder rounds differently).
  for (const auto& [film, reference] : {std::pair{"mjpeg_pcm.avi", "mjpeg_pcm.s16"},
                                        std::pair{"mjpeg_ima.avi", "mjpeg_ima.sox.s16"}}) {
    SCOPED_TRACE(film);
    const Bytes file = test::aviFixture(film);
    const AviFile avi = parseAvi(file.data(), file.size());
    AviAudioStream stream(file.data(), file.size(), avi.streams[1], 1);
    Collector collector;
    // Each call consumes one chunk; false means no chunk was left.
    while (stream.decodeNext(collector.sink())) {
    }
    const Samples expected = test::s16Samples(test::aviFixture(reference));
    EXPECT_EQ(collector.samples(), expected);
    std::uint64_t before = 0;
    for (const Received& block : collector.blocks) {
      EXPECT_EQ(block.track, 1);
      EXPECT_EQ(block.rate, 8000u);
      EXPECT_EQ(block.channels, 2);
      // A block starts at the frames before it divided by the rate: after 4000 frames at 8000 Hz
      // it starts at 0.5 s.
      EXPECT_EQ(block.startSeconds, double(before) / 8000.0);
      before += block.frames;
    }
    // Frames, not samples: two interleaved stereo samples make one frame.
    EXPECT_EQ(stream.framesDecoded, expected.size() / 2);
    EXPECT_EQ(stream.nextChunk, avi.streams[1].chunks.size());
  }
}

// Chunks cut into blocks of the block align, the last one shorter: in mono
// 2 × 1024 + 20 bytes are 2041 + 2041 + 33 frames.
TEST(AviAudioStream, ImaChunksAreCutIntoBlocks) {
  struct Case {
    int channels;
    std::uint16_t blockAlign;
    std::vector<std::size_t> blockFrames;
  };
  // Each case lists the frames of each block; the first block always fills the block align. In
  // stereo, 2041 frames are 8 head bytes plus 2040 × 2 samples at 4 bits = 2048 bytes, and 33
  // frames are 8 + 32 = 40 bytes.
  for (const Case& c : {Case{1, 1024, {2041, 2041, 33}}, Case{2, 2048, {2041, 17}}, Case{2, 40, {33, 33, 9}}}) {
    SCOPED_TRACE(c.blockAlign);
    std::vector<Bytes> blocks;
    Samples expected;
    for (std::size_t b = 0; b < c.blockFrames.size(); ++b) {
      const kit::ImaEncoded encoded = kit::imaBlock(signal(c.blockFrames[b], c.channels, int(b)), c.channels, 20);
      blocks.push_back(encoded.block);
      expected.insert(expected.end(), encoded.decoded.begin(), encoded.decoded.end());
    }
    ASSERT_EQ(blocks[0].size(), c.blockAlign);
    // Both chunks hold the same joined blocks; each chunk reaches the sink as a single block of
    // all its blocks' frames.
    const SoundFilm film(kit::imaFormat(std::uint16_t(c.channels), 11025, c.blockAlign), {joined(blocks), joined(blocks)});
    AviAudioStream stream = film.stream();
    Collector collector;
    ASSERT_TRUE(stream.decodeNext(collector.sink()));
    ASSERT_TRUE(stream.decodeNext(collector.sink()));
    EXPECT_FALSE(stream.decodeNext(collector.sink()));
    std::size_t frames = 0;
    for (std::size_t f : c.blockFrames) frames += f;
    ASSERT_EQ(collector.blocks.size(), 2u);
    EXPECT_EQ(collector.blocks[0].frames, frames);
    EXPECT_EQ(collector.blocks[0].samples, expected);
    // The second chunk starts after the first one's frames; in the mono case that is 2115 frames,
    // 2115 / 11025 s.
    EXPECT_EQ(collector.blocks[1].startSeconds, double(frames) / 11025.0);
    EXPECT_EQ(stream.framesDecoded, 2 * frames);
  }
}

// PCM: size / 2 samples, frames = samples / channels; the film player
// starts the sound again by setting both counters to 0; no sink is needed.
TEST(AviAudioStream, PcmChunksAndRestart) {
  const Bytes first = kit::sampleBytes({1, -2, 3, -4, 5, -6});
  Bytes odd = kit::sampleBytes({7, 8, 9});
  odd.push_back(0x55);  // 7 bytes: three samples, one frame of two channels
  // 12 bytes are 6 samples, 3 stereo frames; the 7 bytes are 3 samples, of which only 1 whole
  // frame is kept; the third chunk is empty.
  const SoundFilm film(kit::pcmFormat(2, 8000, 16), {first, odd, {}});
  AviAudioStream stream = film.stream();
  // With no sink the chunk is still decoded and counted: 3 + 1 = 4 frames.
  EXPECT_TRUE(stream.decodeNext(nullptr));
  EXPECT_TRUE(stream.decodeNext(nullptr));
  EXPECT_EQ(stream.framesDecoded, 4u);

  Collector collector;
  // The empty chunk still counts as a decoded chunk and reaches the sink as 0 frames at the
  // current position.
  EXPECT_TRUE(stream.decodeNext(collector.sink()));
  EXPECT_FALSE(stream.decodeNext(collector.sink()));
  ASSERT_EQ(collector.blocks.size(), 1u);
  EXPECT_EQ(collector.blocks[0].frames, 0u);
  EXPECT_EQ(collector.blocks[0].startSeconds, 4.0 / 8000.0);

  stream.nextChunk = 0;
  stream.framesDecoded = 0;
  collector.blocks.clear();
  EXPECT_TRUE(stream.decodeNext(collector.sink()));
  EXPECT_TRUE(stream.decodeNext(collector.sink()));
  ASSERT_EQ(collector.blocks.size(), 2u);
  EXPECT_EQ(collector.blocks[0].samples, (Samples{1, -2, 3, -4, 5, -6}));
  EXPECT_EQ(collector.blocks[0].startSeconds, 0.0);
  // Sample 9 and the stray byte are dropped, and this block starts after the first chunk's 3
  // frames.
  EXPECT_EQ(collector.blocks[1].samples, (Samples{7, 8}));
  EXPECT_EQ(collector.blocks[1].startSeconds, 3.0 / 8000.0);
}

TEST(AviAudioStream, RefusesOtherStreamsAndFormats) {
  const SoundFilm film(kit::pcmFormat(1, 8000, 16), {});
  // Building the stream on the video stream throws at once.
  EXPECT_EQ(test::thrownMessage([&] { AviAudioStream(film.bytes.data(), film.bytes.size(), film.avi.streams[0], 0); }),
            "AVI: kein Tonstrom");
  kit::WavFormat mp3 = kit::pcmFormat(1, 8000, 16);
  mp3.tag = 85;
  const SoundFilm other(mp3, {});
  // An unsupported format tag is refused when the stream is built, before any chunk is read.
  EXPECT_EQ(test::thrownMessage([&] { other.stream(); }), "AVI: Tonformat 85 nicht unterstützt");
}

// A chunk that fails is consumed; the frames decoded stay, the sink is not
// called, and the next call goes on with the next chunk.
TEST(AviAudioStream, ChunkFailuresConsumeTheChunk) {
  kit::WavFormat pcm8 = kit::pcmFormat(1, 8000, 8);
  kit::WavFormat silentPcm = kit::pcmFormat(1, 8000, 16);
  silentPcm.channels = 0;
  kit::WavFormat imaAlignZero = kit::imaFormat(1, 8000, 256);
  imaAlignZero.blockAlign = 0;
  kit::WavFormat imaThree = kit::imaFormat(1, 8000, 256);
  imaThree.channels = 3;
  Bytes badIndex = kit::imaBlock(signal(505, 1, 0), 1).block;
  // Byte 2 of a mono block is the head's step index; 89 is one past the largest index, 88.
  badIndex[2] = 89;
  struct Case {
    const char* name;
    kit::WavFormat format;
    Bytes chunk;
    std::string message;
  };
  const Case cases[] = {
      {"8-bit PCM", pcm8, Bytes(100, 0x80), "AVI: nur 16-Bit-PCM"},
      {"PCM of no channels", silentPcm, Bytes(100), "AVI: Tonstrom ohne Kanäle"},
      {"IMA ADPCM with block align 0", imaAlignZero, Bytes(256), "IMA ADPCM: Block kürzer als sein Kopf"},
      {"IMA ADPCM with block align 0, empty chunk", imaAlignZero, Bytes{}, "IMA ADPCM: Block kürzer als sein Kopf"},
      {"IMA ADPCM of three channels", imaThree, Bytes(256), "IMA ADPCM: nur Mono und Stereo"},
      {"IMA ADPCM step index 89", kit::imaFormat(1, 8000, 256), badIndex, "IMA ADPCM: Schrittindex über 88"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Chunk 0 is skipped by starting at chunk 1, so each format only meets its bad chunk, which is
    // given twice.
    const SoundFilm film(c.format, {kit::sampleBytes({1, 2}), c.chunk, c.chunk});
    AviAudioStream stream = film.stream();
    stream.nextChunk = 1;
    Collector collector;
    EXPECT_EQ(test::thrownMessage([&] { stream.decodeNext(collector.sink()); }), c.message);
    // The failing chunk is still consumed, and no frames are counted.
    EXPECT_EQ(stream.nextChunk, 2u);
    EXPECT_EQ(stream.framesDecoded, 0u);
    EXPECT_TRUE(collector.blocks.empty());
    // The identical second chunk fails the same way; after it the stream reports its end.
    EXPECT_EQ(test::thrownMessage([&] { stream.decodeNext(collector.sink()); }), c.message);
    EXPECT_FALSE(stream.decodeNext(collector.sink()));
  }

  // A chunk outside the file (a stream record made by hand).
  const SoundFilm film(kit::pcmFormat(1, 8000, 16), {});
  AviStream outside = film.avi.streams[1];
  // Offset 2 bytes before the file's end with size 4 reaches 2 bytes past it; the error comes from
  // the byte view, and the chunk is still consumed.
  outside.chunks = {AviChunk{film.bytes.size() - 2, 4}};
  AviAudioStream stream(film.bytes.data(), film.bytes.size(), outside, 1);
  EXPECT_EQ(test::thrownMessage([&] { stream.decodeNext(nullptr); }), "ByteView::sub außerhalb des Bereichs");
  EXPECT_EQ(stream.nextChunk, 1u);
}

// Bytes after the last whole group are ignored; predictor and step index
// are clamped (hand-computed: the largest step is 32767, its full
// difference 4095 + 8191 + 16383 + 32767 = 61436).
TEST(DecodeAviImaBlock, GroupsAndLimits) {
  const kit::ImaEncoded encoded = kit::imaBlock(signal(33, 2, 1), 2, 40);
  // Stereo: each head is 4 bytes; each 8-byte group holds 4 bytes of the left channel and 4 of the
  // right, 8 samples each, so 1 + 4 × 8 = 33 frames.
  ASSERT_EQ(encoded.block.size(), 8u + 4 * 8);  // heads and four groups
  Bytes longer = encoded.block;
  longer.insert(longer.end(), {0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77});  // less than a group
  // The leading −1 shows that decoding appends to the vector rather than replacing it.
  Samples out{-1};
  EXPECT_EQ(decodeAviImaBlock(longer.data(), longer.size(), 2, out), 33u);
  EXPECT_EQ(Samples(out.begin() + 1, out.end()), encoded.decoded);

  // Head predictor 32767 at step index 88; the 8 nibbles give 9 frames with the head's sample.
  const Bytes extreme = kit::imaBlock({kit::ImaHead{32767, 88, 0}}, {{7, 15, 15, 0, 0, 0, 0, 0}});
  Samples limits;
  EXPECT_EQ(decodeAviImaBlock(extreme.data(), extreme.size(), 1, limits), 9u);
  // Nibble 7 adds the full difference and clamps at 32767; the first 15 subtracts 61436 and gives
  // −28669; the second 15 would fall below −32768 and is clamped there.
  EXPECT_EQ(Samples(limits.begin(), limits.begin() + 4), (Samples{32767, 32767, 32767 - 61436, -32768}));

  // Refusals append nothing.
  const Bytes stereo = encoded.block;
  Bytes badRight = stereo;
  // Byte 6 is the step index of the right channel's head, which starts at byte 4.
  badRight[6] = 89;
  struct Refusal {
    const Bytes* block;
    std::size_t length;
    int channels;
    const char* message;
  };
  // Channel counts 0 and 3 are refused; 7 bytes are shorter than the two stereo heads (8), and 3
  // bytes are shorter than one mono head (4).
  for (const Refusal& r : {Refusal{&stereo, stereo.size(), 0, "IMA ADPCM: nur Mono und Stereo"},
                           Refusal{&stereo, stereo.size(), 3, "IMA ADPCM: nur Mono und Stereo"},
                           Refusal{&stereo, 7, 2, "IMA ADPCM: Block kürzer als sein Kopf"},
                           Refusal{&stereo, 3, 1, "IMA ADPCM: Block kürzer als sein Kopf"},
                           Refusal{&badRight, badRight.size(), 2, "IMA ADPCM: Schrittindex über 88"}}) {
    SCOPED_TRACE(r.message);
    Samples none;
    EXPECT_EQ(test::thrownMessage([&] { decodeAviImaBlock(r.block->data(), r.length, r.channels, none); }), r.message);
    EXPECT_TRUE(none.empty());
  }
  Samples head;
  // Exactly the 8 head bytes decode to one frame: the two head predictors.
  EXPECT_EQ(decodeAviImaBlock(stereo.data(), 8, 2, head), 1u);  // the heads alone
  EXPECT_EQ(head, Samples(encoded.decoded.begin(), encoded.decoded.begin() + 2));
}

}  // namespace
}  // namespace halvex
