// SmackerDecoder on films written by the kit: the head, stepping through
// the frames and the ring frame, palettes, sound blocks and the refusals.

#include "engine/film/smacker_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/film/smacker_test_support.h"
#include "tests/formats/allocation_probe.h"
#include "tests/kit/messages.h"
#include "tests/kit/smacker_films.h"

namespace halvex {
namespace {

using test::Bytes;

kit::SmkSound soundOf(int track, Bytes pcm) {
  kit::SmkSound sound;
  sound.track = track;
  sound.pcm = std::move(pcm);
  return sound;
}

// 16 × 16 (16 blocks), three frames of mixed blocks, a palette in frame 0
// and compressed 16-bit mono sound on track 0.
kit::SmackerWriter smallFilm(int frames = 3) {
  kit::SmackerWriter film;
  film.width = 16;
  film.height = 16;
  film.frameRate = 40;
  // The braces give present, compressed, 16-bit, stereo and rate in that order; the header test
  // reads this track back as 0xE0000000 | 11025.
  film.tracks[0] = kit::SmkTrack{true, true, true, false, 11025, 0};
  for (int n = 0; n < frames; ++n) {
    kit::SmkFrame frame;
    frame.picture = kit::smkMixedPicture(16, 16, n, 9);
    // Only frame 0 carries a palette, so later frames decode with the palette it set.
    if (n == 0) frame.palette = kit::smkTurningPalette(0);
    // 40 ms per frame at 11025 Hz is 441 samples, and starting frame n at sample n × 441 makes the
    // tone run on across frames.
    frame.sounds.push_back(soundOf(0, kit::smkToneBytes(std::size_t(n) * 441, 441, false, true)));
    film.frames.push_back(std::move(frame));
  }
  return film;
}

// Decodes every frame with a sink; the message of the failure, "" for none.
std::string failureOf(const Bytes& file) {
  // A sink is set because without one the decoder skips sound blocks, and damage to them would
  // then go unnoticed.
  return kit::messageOf([&] {
    SmackerDecoder decoder(file.data(), file.size());
    decoder.soundSink = [](const PcmBlock&) {};
    while (decoder.nextFrame(false)) {
    }
  });
}

void putU32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  // Little-endian, lowest byte first: 4100 = 0x1004 is written as 04 10 00 00.
  for (int i = 0; i < 4; ++i) bytes[at + std::size_t(i)] = std::uint8_t(value >> (8 * i));
}

TEST(SmackerHeader, FieldsAndFrameDuration) {
  kit::SmackerWriter film = smallFilm(2);
  film.version = 4;
  film.interlaced = true;
  film.tracks[5] = kit::SmkTrack{true, false, false, true, 22050, 0};
  const Bytes file = film.bytes();
  const SmackerHeader h = parseSmackerHeader(viewOf(file));
  EXPECT_EQ(h.version, 4);
  EXPECT_EQ(h.width, 16u);
  EXPECT_EQ(h.height, 16u);
  EXPECT_EQ(h.frames, 2u);
  // The interlaced film shows up as flags value 2.
  EXPECT_EQ(h.flags, 2u);
  // The rate sits in the low bits and the track's properties in the top nibble: 0xE for present,
  // compressed and 16-bit, 0x5 for present and stereo.
  EXPECT_EQ(h.audioRate[0], 0xE0000000u | 11025u);
  EXPECT_EQ(h.audioRate[5], 0x50000000u | 22050u);
  const SmackerTrackInfo stereo = smackerTrackInfo(h.audioRate[5]);
  EXPECT_TRUE(stereo.present && stereo.stereo && !stereo.compressed && !stereo.sixteenBit && !stereo.bink);
  EXPECT_EQ(stereo.rate, 22050u);
  // Either bit 26 or bit 27 alone marks a track as Bink.
  EXPECT_TRUE(smackerTrackInfo(0x04000000u).bink && smackerTrackInfo(0x08000000u).bink);

  // A positive word is milliseconds, a negative one hundredths of them (−6667 gives 66.67) and 0
  // falls back to 100.
  const std::pair<std::int32_t, double> rates[] = {{-10000, 100.0}, {0, 100.0}, {40, 40.0}, {-6667, 66.67}};
  for (const auto& [word, ms] : rates) {
    SmackerHeader r;
    r.frameRate = word;
    EXPECT_DOUBLE_EQ(r.frameMilliseconds(), ms) << word;
  }
}

// One case of damage: the writer is changed before it writes, the bytes after, and the decoder
// must fail with exactly the given message.
struct Damage {
  const char* name;
  std::function<void(kit::SmackerWriter&)> film;  // changes to the writer
  std::function<void(Bytes&)> bytes;              // changes to the bytes written
  const char* message;
};

// Pass-throughs for cases that need only one of the two changes.
void noBytes(Bytes&) {}
void noFilm(kit::SmackerWriter&) {}

TEST(SmackerDecoder, RefusesDamagedFilms) {
  // The word edits hit the head at byte 4 (width), 8 (height) and 12 (frame count), and byte 3 is
  // the signature's last; the resize cases cut the file inside the head, then inside the frame
  // table.
  const Damage damages[] = {
      {"642 wide",
       [](kit::SmackerWriter& f) {
         f.width = 642;
         f.frames.resize(1);
         f.frames[0].picture = {};
       },
       noBytes, "Smacker: Bildmaße nicht durch 4 teilbar"},
      {"other signature", noFilm, [](Bytes& b) { b[3] = '3'; }, "Smacker: Kennung fehlt"},
      {"width 0", noFilm, [](Bytes& b) { putU32(b, 4, 0); }, "Smacker: unplausible Bildgröße"},
      {"height 4100", noFilm, [](Bytes& b) { putU32(b, 8, 4100); }, "Smacker: unplausible Bildgröße"},
      {"no frames", noFilm, [](Bytes& b) { putU32(b, 12, 0); }, "Smacker: unplausible Bildzahl"},
      {"100001 frames", noFilm, [](Bytes& b) { putU32(b, 12, 100001); }, "Smacker: unplausible Bildzahl"},
      {"three bytes", noFilm, [](Bytes& b) { b.resize(3); }, "ByteView::sub außerhalb des Bereichs"},
      {"head without its last word", noFilm, [](Bytes& b) { b.resize(100); }, "ByteView::read außerhalb des Bereichs"},
      {"frame table cut", noFilm, [](Bytes& b) { b.resize(110); }, "ByteView::read außerhalb des Bereichs"},
      {"tree data past the end", [](kit::SmackerWriter& f) { f.treesSizeWord = 1u << 20; }, noBytes,
       "ByteView::sub außerhalb des Bereichs"},
      {"end bit of a tree", [](kit::SmackerWriter& f) { f.trees[kit::kSmkMClr].endBit = 1; }, noBytes,
       "Smacker: Endbit hinter großem Baum ist nicht 0 (Baum MClr)"},
      {"tree too deep",
       [](kit::SmackerWriter& f) {
         // Values 1 to 33 at depths 1 to 33, plus value 100 at depth 33, fill a complete tree
         // whose two deepest codes take 33 bits.
         std::vector<std::pair<std::uint32_t, int>> depths;
         for (int d = 1; d <= 33; ++d) depths.emplace_back(std::uint32_t(d), d);
         depths.emplace_back(100u, 33);
         f.trees[kit::kSmkType].depths = depths;
         // The frames carry empty raw picture bits, so the expected failure comes from reading the
         // Type tree, before any picture.
         for (kit::SmkFrame& frame : f.frames) frame.picture.raw = Bytes{};
       },
       noBytes, "Smacker: Huffman-Baum zu tief (Baum Type)"},
      {"tree data too short", [](kit::SmackerWriter& f) { f.treesSizeWord = 1; }, noBytes,
       "Smacker: Bitstrom zu kurz (Baum MMap)"},
      {"a frame past the end", noFilm, [](Bytes& b) { b.resize(b.size() - 4); }, "Smacker: Bild 2 hinter Dateiende"},
      {"palette length 0", [](kit::SmackerWriter& f) { f.frames[0].palette->lengthByte = 0; }, noBytes,
       "Smacker: Palettenblock mit Länge 0"},
      {"palette flagged in an empty frame",
       [](kit::SmackerWriter& f) {
         // Frame 1's type byte claims a palette, but its size word is cut to 2.
         f.frames[1].typeByte = 1;
         f.frames[1].sizeWord = 2;
       },
       noBytes, "Smacker: Palettenblock fehlt"},
      {"palette block running out",
       [](kit::SmackerWriter& f) {
         // 0xFF skips 128 entries and 0xFE skips 127, reaching index 255: one entry short of 256,
         // so the decoder reads past the block.
         f.frames[0].palette->commands = Bytes{0xFF, 0xFE};
       },
       noBytes, "ByteView::read außerhalb des Bereichs"},
      {"palette copy 193 + 64",
       [](kit::SmackerWriter& f) {
         // Copying 64 entries from 193 would read source indices 193 to 256.
         f.frames[0].palette->commands = Bytes{0x7F, 193};
       },
       noBytes, "Smacker: Palettenkopie über Index 255"},
      {"palette block past the frame", [](kit::SmackerWriter& f) { f.frames[0].palette->lengthByte = 255; }, noBytes,
       "ByteView::sub außerhalb des Bereichs"},
      {"Bink bits", [](kit::SmackerWriter& f) { f.tracks[0].moreBits = 1u << 26; }, noBytes,
       "Smacker: Bink-Ton nicht unterstützt"},
      {"SMK4 full block",
       [](kit::SmackerWriter& f) {
         f.version = 4;
         // All 16 blocks of frame 1 are full blocks, which a version 4 film may not use.
         f.frames[1].picture.types.assign(16, kit::SmkBlock::Full);
       },
       noBytes, "Smacker: SMK4-Vollblöcke nicht unterstützt"},
      {"sound stereo against a mono head", [](kit::SmackerWriter& f) { f.frames[1].sounds[0].stereoBit = true; },
       noBytes, "Smacker: Tonblock passt nicht zum Kopf"},
      {"sound 8-bit against a 16-bit head", [](kit::SmackerWriter& f) { f.frames[1].sounds[0].sixteenBitBit = false; },
       noBytes, "Smacker: Tonblock passt nicht zum Kopf"},
      {"sound block of 3 bytes", [](kit::SmackerWriter& f) { f.frames[2].sounds[0].lengthWord = 3; }, noBytes,
       "Smacker: Tonblock zu kurz"},
      {"sound block past the frame", [](kit::SmackerWriter& f) { f.frames[2].sounds[0].lengthWord = 1u << 20; },
       noBytes, "ByteView::sub außerhalb des Bereichs"},
      {"sound block unpacking to 4 GiB",
       [](kit::SmackerWriter& f) { f.frames[1].sounds[0].unpackedSize = 0xFFFFFFFFu; }, noBytes,
       "Smacker: Tonblock zu groß"},
      {"sound bits short",
       [](kit::SmackerWriter& f) {
         // Five bytes stand in for the sound bits, too few for the block, so the bit reader's own
         // message is expected.
         f.frames[1].sounds[0].raw = Bytes{0x10, 0, 0, 0, 0x05};
       },
       noBytes, "Smacker: Bitstrom zu kurz"},
      {"short picture bit stream",
       [](kit::SmackerWriter& f) {
         // With frame 1's sound removed, the picture stream is the one that runs out.
         f.frames[1].sounds.clear();
         f.frames[1].picture.raw = Bytes{};
       },
       noBytes, "Smacker: Bitstrom zu kurz"},
  };
  // The undamaged film must decode cleanly, or every case below could fail for a reason not its
  // own.
  ASSERT_EQ(failureOf(smallFilm().bytes()), "");
  for (const Damage& d : damages) {
    kit::SmackerWriter film = smallFilm();
    d.film(film);
    Bytes file = film.bytes();
    d.bytes(file);
    EXPECT_EQ(failureOf(file), d.message) << d.name;
  }
}

TEST(SmackerDecoder, RingFrameLeadsBackToFrame0WithLoopOnly) {
  // Eleven frames are written, but the header counts ten: the last one written becomes the ring
  // frame.
  kit::SmackerWriter film = smallFilm(11);
  film.ring = true;
  const Bytes file = film.bytes();
  const std::vector<Bytes> pictures = film.shownPictures();
  SmackerDecoder decoder(file.data(), file.size());
  EXPECT_EQ(decoder.currentFrame(), -1);
  EXPECT_EQ(decoder.header().frames, 10u);
  for (int n = 0; n < 10; ++n) ASSERT_TRUE(decoder.nextFrame(false));
  EXPECT_EQ(decoder.currentFrame(), 9);

  // Without looping, stepping past the last frame returns false and leaves frame 9 and its picture
  // in place.
  EXPECT_FALSE(decoder.nextFrame(false));
  EXPECT_EQ(decoder.currentFrame(), 9);
  EXPECT_EQ(decoder.image().pixels, pictures[9]);

  // The ring frame is reported as frame 0, yet it shows its own picture, the eleventh one written.
  EXPECT_TRUE(decoder.nextFrame(true));  // table entry 10, the ring frame
  EXPECT_EQ(decoder.currentFrame(), 0);
  EXPECT_EQ(decoder.image().pixels, pictures[10]);
  EXPECT_TRUE(decoder.nextFrame(true));
  EXPECT_EQ(decoder.currentFrame(), 1);

  // Without a ring frame the loop starts again at frame 0.
  const Bytes plain = smallFilm(2).bytes();
  SmackerDecoder again(plain.data(), plain.size());
  // A two-frame film without a ring frame wraps on the third looping step.
  ASSERT_TRUE(again.nextFrame(true) && again.nextFrame(true));
  EXPECT_TRUE(again.nextFrame(true));
  EXPECT_EQ(again.currentFrame(), 0);
  EXPECT_EQ(again.image().pixels, pictures[0]);  // frame 0 has no void block
}

// 256 × 160 is 2560 blocks: frame 0 one solid colour (runs of 2048 and
// 512), frame 1 mono and full blocks with 1000 void ones at the end coded
// as one run of 2048 that the picture's end cuts short, frame 2 the same
// with 412 void blocks in a run of 512.
TEST(SmackerDecoder, LongRunsStopAtThePictureEnd) {
  kit::SmackerWriter film;
  film.width = 256;
  film.height = 160;
  for (const std::size_t voids : {std::size_t{0}, std::size_t{1000}, std::size_t{412}}) {
    kit::SmkFrame frame;
    if (voids == 0) {
      // Frame 0 is every one of the 2560 blocks solid in colour 77.
      frame.picture.types.assign(2560, kit::SmkBlock::Solid);
      frame.picture.pixels.assign(256 * 160, 77);
    } else {
      frame.picture = kit::smkMixedPicture(256, 160, int(voids), 5, kit::SmkBlockMix{1, 1, 0, 0});
      // The last `voids` blocks of the mixed picture are made void, so they keep the previous
      // frame's pixels.
      std::fill(frame.picture.types.end() - std::ptrdiff_t(voids), frame.picture.types.end(), kit::SmkBlock::Void);
      frame.picture.lastRunPastEnd = true;
    }
    film.frames.push_back(std::move(frame));
  }
  const test::DecodedFilm decoded = test::decodeAll(film.bytes());
  EXPECT_TRUE(decoded.pictures == film.shownPictures());
}

TEST(SmackerDecoder, PaletteSkipsCopiesAndLiterals) {
  kit::SmackerWriter film = smallFilm(3);
  film.frames[1].palette = kit::SmkPalette{};
  // 64 entries copied from 192 reach index 255 exactly; then skips to 256,
  // and the bytes after are not read.
  film.frames[1].palette->commands = Bytes{0x7F, 192, 0xFF, 0xBF, 0x40, 255, 0x01, 0x02};
  film.frames[2].palette = kit::SmkPalette{};
  // 0x85 skips 6 entries, 0x3F 0x20 0x01 is one literal entry, 0xFF skips 128 and 0xF8 skips 121:
  // 6 + 1 + 128 + 121 = 256.
  film.frames[2].palette->commands = Bytes{0x85, 0x3F, 0x20, 0x01, 0xFF, 0xF8};
  const Bytes file = film.bytes();
  SmackerDecoder decoder(file.data(), file.size());
  ASSERT_TRUE(decoder.nextFrame(false));
  const Palette first = decoder.palette();
  EXPECT_EQ(first.rgb, film.shownPalettes()[0]);
  ASSERT_TRUE(decoder.nextFrame(false));
  const Palette second = decoder.palette();
  for (std::size_t i = 0; i < 768; ++i) {
    // Bytes below 192 are entries 0 to 63, copied from entries 192 on, which start at byte 576 of
    // the first palette.
    EXPECT_EQ(second.rgb[i], i < 192 ? first.rgb[i + 576] : first.rgb[i]) << i;
  }
  ASSERT_TRUE(decoder.nextFrame(false));
  const Palette third = decoder.palette();
  // Six entries kept, then entry 6 = (63, 32, 1) widened: 255, 130, 4.
  for (std::size_t i = 0; i < 768; ++i) {
    if (i / 3 == 6) continue;
    EXPECT_EQ(third.rgb[i], second.rgb[i]) << i;
  }
  EXPECT_EQ(third.rgb[18], 255);
  EXPECT_EQ(third.rgb[19], 130);
  EXPECT_EQ(third.rgb[20], 4);
}

struct Heard {
  std::vector<PcmBlock> blocks;
  std::vector<std::vector<std::int16_t>> samples;
};

// Runs the whole film with a sink that copies frames × channels samples out of each block as it
// arrives.
Heard listen(const Bytes& file) {
  Heard heard;
  SmackerDecoder decoder(file.data(), file.size());
  decoder.soundSink = [&heard](const PcmBlock& block) {
    heard.blocks.push_back(block);
    heard.samples.emplace_back(block.samples, block.samples + block.frames * std::size_t(block.channels));
  };
  while (decoder.nextFrame(false)) {
  }
  return heard;
}

TEST(SmackerSound, BlocksOfOneTrackAndBlocksWithoutSound) {
  kit::SmackerWriter film = smallFilm(3);
  film.tracks[0] = {};
  // Track 0 is removed and track 2 is compressed 8-bit stereo at 8000 Hz.
  film.tracks[2] = kit::SmkTrack{true, true, false, true, 8000, 0};
  for (int n = 0; n < 3; ++n) {
    film.frames[std::size_t(n)].sounds = {soundOf(2, kit::smkToneBytes(std::size_t(n) * 100, 100, true, false))};
  }
  film.frames[1].sounds[0].silent = true;
  const Heard heard = listen(film.bytes());
  ASSERT_EQ(heard.blocks.size(), 2u);  // frame 1's block holds no sound
  for (std::size_t i = 0; i < 2; ++i) {
    const PcmBlock& block = heard.blocks[i];
    EXPECT_EQ(block.track, 2);
    EXPECT_EQ(block.rate, 8000u);
    EXPECT_EQ(block.channels, 2);
    EXPECT_EQ(block.frames, 100u);
    // Blocks start at frame index × 40 ms, so the second block heard, from frame 2, starts at 0.08
    // s.
    EXPECT_DOUBLE_EQ(block.startSeconds, double(2 * i) * 0.04);
    const Bytes tone = kit::smkToneBytes(2 * i * 100, 100, true, false);
    ASSERT_EQ(heard.samples[i].size(), tone.size());
    // 8-bit samples are unsigned around 128 and widened to 16 bits: 0x80 gives 0 and 0xFF gives
    // 32512.
    for (std::size_t k = 0; k < tone.size(); ++k) EXPECT_EQ(heard.samples[i][k], (int(tone[k]) - 128) * 256) << k;
  }
}

TEST(SmackerSound, StartValuesAlwaysAndAtMost4MiB) {
  struct Case {
    std::uint32_t unpacked;
    std::size_t frames;
  };
  // 16-bit mono: 2 bytes give the start value alone; 0 bytes still give it.
  for (const Case c : {Case{2, 1}, Case{0, 1}, Case{4u << 20, 2u << 20}}) {
    kit::SmackerWriter film = smallFilm(1);
    film.frames[0].sounds[0].pcm = {0x34, 0x12};
    film.frames[0].sounds[0].unpackedSize = c.unpacked;
    const Heard heard = listen(film.bytes());
    ASSERT_EQ(heard.blocks.size(), 1u) << c.unpacked;
    EXPECT_EQ(heard.blocks[0].frames, c.frames) << c.unpacked;
    EXPECT_EQ(heard.samples[0].front(), 0x1234);
    EXPECT_EQ(heard.samples[0].back(), 0x1234);  // empty trees: every difference 0
  }
  // 12 bytes may not ask for more: the trees take no bits.
  kit::SmackerWriter film = smallFilm(1);
  film.frames[0].sounds[0].pcm = {0x34, 0x12};
  // Two bytes over the 4 MiB limit are refused.
  film.frames[0].sounds[0].unpackedSize = (4u << 20) + 2;
  const Bytes file = film.bytes();
  EXPECT_EQ(failureOf(file), "Smacker: Tonblock zu groß");
}

// The sample buffer is sized from the film's sound blocks before the first
// one decodes. A length word of a later frame that reaches past its frame
// must not size it: that frame fails only when it is reached.
TEST(SmackerSound, ABlockPastItsFrameDoesNotSizeTheSampleBuffer) {
  kit::SmackerWriter film = smallFilm(3);
  // With a raw track, a length word of 1 << 28 would ask for a sample buffer of hundreds of MiB.
  film.tracks[0].compressed = false;  // raw 16-bit: the length word alone says how many samples
  film.frames[2].sounds[0].lengthWord = 1u << 28;
  const Bytes file = film.bytes();
  SmackerDecoder decoder(file.data(), file.size());
  std::size_t blocks = 0;
  decoder.soundSink = [&blocks](const PcmBlock&) { ++blocks; };
  std::size_t largest = 0;
  {
    test::AllocationProbe probe;
    ASSERT_TRUE(decoder.nextFrame(false));
    largest = probe.largest();
  }
  EXPECT_EQ(blocks, 1u);
  // The first frame's largest allocation stays under 1 MiB, so the damaged length word of frame 2
  // did not size the buffer.
  EXPECT_LT(largest, std::size_t{1} << 20);
  // Frame 1 still decodes; only frame 2 throws, when it is reached.
  ASSERT_TRUE(decoder.nextFrame(false));
  EXPECT_EQ(kit::messageOf([&] { decoder.nextFrame(false); }), "ByteView::sub außerhalb des Bereichs");
}

TEST(SmackerSound, WithoutASinkSoundBlocksAreSkipped) {
  kit::SmackerWriter film = smallFilm(3);
  film.frames[1].sounds[0].raw = Bytes{1, 2, 3, 4, 0xFF};  // nonsense
  film.frames[2].sounds[0].stereoBit = true;
  const Bytes file = film.bytes();
  SmackerDecoder decoder(file.data(), file.size());
  for (int n = 0; n < 3; ++n) ASSERT_TRUE(decoder.nextFrame(false)) << n;
  EXPECT_EQ(decoder.image().pixels, film.shownPictures()[2]);
  // With a sink the same file fails, so the damage the decoder skipped is real.
  EXPECT_NE(failureOf(file), "");
}

TEST(SmackerDecoder, FramesDecodeWithoutAllocating) {
  const kit::SmkFixture fixture = kit::smackerFixtureFilms().front();
  const Bytes file = fixture.film.bytes();
  SmackerDecoder decoder(file.data(), file.size());
  std::size_t blocks = 0;
  decoder.soundSink = [&blocks](const PcmBlock&) { ++blocks; };
  // The first two frames are decoded before the probe starts, so any sizing of buffers happens
  // outside it.
  ASSERT_TRUE(decoder.nextFrame(false));
  ASSERT_TRUE(decoder.nextFrame(false));
  std::size_t largest = 0;
  {
    test::AllocationProbe probe;
    // Decodes the remaining frames, then loops until frame 0 comes round again.
    while (decoder.nextFrame(true) && decoder.currentFrame() != 0) {
    }
    largest = probe.largest();
  }
  EXPECT_EQ(largest, 0u);
  // One block per written frame, plus one for the frame decoded on wrapping.
  EXPECT_EQ(blocks, fixture.film.frames.size() + 1);
}

}  // namespace
}  // namespace halvex
