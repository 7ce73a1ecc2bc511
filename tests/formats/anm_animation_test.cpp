/*
 * Tests parseAnm against a hand-made quad animation, against files built by kit::writeAnm, and
 * against broken files whose std::runtime_error messages must match exactly. Broken files come
 * either from a bare head or from patching one offset word or key-count byte of the good file.
 * Further tests pin the parse rules: offsets taken without 32-bit wrap, a loop word above 1
 * marking the file unsupported, tracks placed anywhere, and unusable keys or extra-byte tracks
 * counted rather than refused.
 */
#include "engine/formats/anm_animation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/formats/quad_model_files.h"
#include "tests/kit/anm_writer.h"
#include "tests/kit/messages.h"

namespace halvex {
namespace {

using kit::Bytes;

Animation parseAnmFile(const Bytes& file) { return parseAnm(file.data(), static_cast<std::uint32_t>(file.size())); }

std::string failure(const Bytes& file) {
  return kit::messageOf<std::runtime_error>([&] { parseAnmFile(file); });
}

// Offsets in the hand-made quad animation.
constexpr std::size_t kTranslationOffsetWord = 56;
// The head is 14 words (56 bytes), then one offset word per track in translation, rotation, scale
// order, so with one track of each the words sit at 56, 60 and 64 and track data starts at 68.
// Offsets count from there: translation at 0 (36 bytes), rotation at 36 (76 bytes), and byte 2 of
// the scale track's header holds its key count.
constexpr std::size_t kScaleOffsetWord = 64;
constexpr std::size_t kScaleKeyCount = 68 + 36 + 76 + 2;
constexpr std::uint32_t kRotationTrackOffset = 36;

Bytes patched(Bytes bytes, std::size_t offset, std::uint32_t value) {
  kit::putU32(bytes, offset, value);
  return bytes;
}

// Translation and scale animate node 1 and rotation node 0; the second rotation key is a 90° turn
// about z, stored as sin 45° and cos 45°.
TEST(AnmAnimation, HandMadeFileParses) {
  const Animation animation = parseAnmFile(quad::handAnm());
  EXPECT_EQ(animation.lastFrame, 10u);
  EXPECT_EQ(animation.loop, 1u);
  EXPECT_FALSE(animation.unsupported);
  EXPECT_EQ(animation.droppedKeys, 0u);
  EXPECT_EQ(animation.extraByteTracks, 0u);

  ASSERT_EQ(animation.translationTracks.size(), 1u);
  const AnimTrack& move = animation.translationTracks[0];
  EXPECT_EQ(move.node, 1);
  ASSERT_EQ(move.keys.size(), 2u);
  EXPECT_EQ(move.keys[1].time, 10u);
  EXPECT_EQ(move.keys[1].y, 7.0f);

  ASSERT_EQ(animation.rotationTracks.size(), 1u);
  const RotationTrack& turn = animation.rotationTracks[0];
  EXPECT_EQ(turn.node, 0);
  ASSERT_EQ(turn.keys.size(), 2u);
  EXPECT_EQ(turn.keys[0].q, (Quaternion{0, 0, 0, 1}));
  EXPECT_EQ(turn.keys[1].q, (Quaternion{0, 0, 0.70710677f, 0.70710677f}));

  ASSERT_EQ(animation.scaleTracks.size(), 1u);
  EXPECT_EQ(animation.scaleTracks[0].node, 1);
  EXPECT_EQ(animation.scaleTracks[0].keys[1].x, 3.0f);
}

// Byte-for-byte equality lets later tests build files with kit::writeAnm and still stand for the
// hand-made layout.
TEST(AnmAnimation, KitWriterMatchesTheHandMadeFile) { EXPECT_EQ(kit::writeAnm(quad::kitAnm()), quad::handAnm()); }

TEST(AnmAnimation, MessageTable) {
  const Bytes good = quad::handAnm();
  // Builds a file that is only the 56-byte head of a default AnmHead after one change, plus extra
  // zero bytes; nonzero track counts then need offset words the file may lack.
  const auto head = [](const std::function<void(kit::AnmHead&)>& change, std::size_t extra = 0) {
    kit::AnmHead h;
    change(h);
    Bytes bytes = kit::anmHead(h);
    bytes.resize(bytes.size() + extra, 0);
    return bytes;
  };
  Bytes oneMore = good;
  oneMore.push_back(0);

  struct Case {
    const char* name;
    Bytes file;
    const char* expected;
  };
  // reserved[i] is head word 7 + i, and when two are set only the lower word is named. A rotation
  // count of 2 needs 8 offset bytes where the padded file has 4. The patched scale offset puts its
  // 4-byte header 3 bytes before the end; list and kind numbers 0, 1, 2 follow translation,
  // rotation, scale. The last two rows show the file must end exactly where the furthest track
  // ends: one byte more, or a key count of 1 instead of 2, is refused.
  const std::vector<Case> cases = {
      {"empty", Bytes{}, "ANM: kürzer als der Kopf"},
      {"55 bytes", Bytes(55, 0), "ANM: kürzer als der Kopf"},
      {"word 9", head([](kit::AnmHead& h) { h.reserved[2] = 1; }), "ANM: Kopffeld 9 nicht 0"},
      {"first of words 8 and 12", head([](kit::AnmHead& h) { h.reserved[1] = h.reserved[5] = 7; }),
       "ANM: Kopffeld 8 nicht 0"},
      {"word 13", head([](kit::AnmHead& h) { h.reserved[6] = 0x80000000u; }), "ANM: Kopffeld 13 nicht 0"},
      {"translation tracks", head([](kit::AnmHead& h) { h.translationCount = 257; }), "ANM: Spurzahl unplausibel"},
      {"rotation tracks", head([](kit::AnmHead& h) { h.rotationCount = 257; }), "ANM: Spurzahl unplausibel"},
      {"scale tracks", head([](kit::AnmHead& h) { h.scaleCount = 0xFFFFFFFFu; }), "ANM: Spurzahl unplausibel"},
      {"offset table", head([](kit::AnmHead& h) { h.rotationCount = 2; }, 4),
       "ANM: Versatzlisten länger als die Datei"},
      {"track past the end", patched(good, kScaleOffsetWord, static_cast<std::uint32_t>(good.size() - 68 - 3)),
       "ANM: Spur hinter dem Dateiende"},
      {"largest offset", patched(good, kScaleOffsetWord, 0xFFFFFFFFu), "ANM: Spur hinter dem Dateiende"},
      {"rotation track in the translation list", patched(good, kTranslationOffsetWord, kRotationTrackOffset),
       "ANM: Spurart 1 in Liste 0"},
      {"translation track in the scale list", patched(good, kScaleOffsetWord, 0), "ANM: Spurart 0 in Liste 2"},
      {"keys past the end", [&] { Bytes b = good; b[kScaleKeyCount] = 3; return b; }(),
       "ANM: Spur länger als die Datei"},
      {"byte after the last track", oneMore, "ANM: Spuren treffen das Dateiende nicht"},
      {"last track ends early", [&] { Bytes b = good; b[kScaleKeyCount] = 1; return b; }(),
       "ANM: Spuren treffen das Dateiende nicht"},
  };
  for (const Case& c : cases) EXPECT_EQ(failure(c.file), c.expected) << c.name;
}

TEST(AnmAnimation, HugeOffsetCannotWrapIntoTheHead) {
  // One translation track whose offset, added to the data start of 60 in
  // 32 bits, would come round to 0: the head's first word (0) reads as an
  // empty translation track there, and the file would pass. Taken in 64
  // bits the track lies far past the end.
  kit::AnmHead head;
  head.translationCount = 1;
  // 0x100000000 − 60 still fits the offset word; with no track data the file is the head and that
  // one word, 60 bytes.
  const Bytes file = kit::anmFile(head, {0x100000000ull - 60}, {});
  ASSERT_EQ(file.size(), 60u);
  EXPECT_EQ(failure(file), "ANM: Spur hinter dem Dateiende");

  // The position argument is 64-bit: at 0 the head's first word reads as a 4-byte track header so
  // keys start at 4, 2^32 must not wrap to 0, and at 57 only 3 of the header's 4 bytes remain.
  const AnmTrackHeader inFile = readAnmTrackHeader(file.data(), 60, 0, kAnmTranslation);
  EXPECT_EQ(inFile.keysStart, 4u);
  EXPECT_EQ(kit::messageOf<std::runtime_error>([&] { readAnmTrackHeader(file.data(), 60, 0x100000000ull, 0); }),
            "ANM: Spur hinter dem Dateiende");
  EXPECT_EQ(kit::messageOf<std::runtime_error>([&] { readAnmTrackHeader(file.data(), 60, 57, 0); }),
            "ANM: Spur hinter dem Dateiende");
}

TEST(AnmAnimation, EmptyAndUnsupportedFiles) {
  const Animation empty = parseAnmFile(Bytes(56, 0));
  EXPECT_FALSE(empty.unsupported);
  EXPECT_TRUE(empty.translationTracks.empty());
  EXPECT_TRUE(empty.rotationTracks.empty());
  EXPECT_TRUE(empty.scaleTracks.empty());

  // A loop word above 1: nothing after the first four words is looked at.
  kit::AnmHead head;
  // The nonzero reserved words and 100000 translation tracks would each be refused if checked; a
  // loop word of 2 stops the parse first, and only the first four head words are kept.
  head.header0 = 3;
  head.lastFrame = 40;
  head.loop = 2;
  head.header3 = 4;
  head.translationCount = 100000;
  head.reserved = {1, 2, 3, 4, 5, 6, 7};
  const Animation odd = parseAnmFile(kit::anmHead(head));
  EXPECT_TRUE(odd.unsupported);
  EXPECT_EQ(odd.header0, 3u);
  EXPECT_EQ(odd.lastFrame, 40u);
  EXPECT_EQ(odd.loop, 2u);
  EXPECT_EQ(odd.header3, 4u);
  EXPECT_TRUE(odd.translationTracks.empty());
}

TEST(AnmAnimation, TracksMayLieAnywhereAndShareBytes) {
  kit::AnmVectorTrack move{3, 0, {{0, 1, 2, 3}}};
  kit::AnmVectorTrack grow{4, 0, {{0, 2, 2, 2}, {5, 4, 4, 4}}};
  const Bytes moveBytes = kit::anmTrack(kit::kAnmKindTranslation, move);
  const Bytes growBytes = kit::anmTrack(kit::kAnmKindScale, grow);

  // Two translation offsets naming the same track; the scale track first in
  // the data, after two unused bytes.
  kit::AnmHead head;
  head.translationCount = 2;
  head.scaleCount = 1;
  Bytes data(2 + growBytes.size());
  data[0] = 0xAB;
  data[1] = 0xCD;
  std::copy(growBytes.begin(), growBytes.end(), data.begin() + 2);
  const std::uint32_t moveAt = static_cast<std::uint32_t>(data.size());
  data.insert(data.end(), moveBytes.begin(), moveBytes.end());
  // Offsets {moveAt, moveAt, 2}: both translation entries name one track and the scale entry skips
  // the two filler bytes. Gaps, shared bytes and a scale track before the translation track are
  // accepted, since the furthest track ends at the file's end.
  const Animation animation = parseAnmFile(kit::anmFile(head, {moveAt, moveAt, 2}, data));

  ASSERT_EQ(animation.translationTracks.size(), 2u);
  EXPECT_EQ(animation.translationTracks[0].node, 3);
  EXPECT_EQ(animation.translationTracks[1].node, 3);
  EXPECT_EQ(animation.translationTracks[1].keys[0].z, 3.0f);
  ASSERT_EQ(animation.scaleTracks.size(), 1u);
  EXPECT_EQ(animation.scaleTracks[0].keys.size(), 2u);
}

TEST(AnmAnimation, UnusableKeysAreDroppedAndCounted) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  kit::AnmAnimation file;
  file.translation = {{0, 0, {{0, 1, 2, 3}, {1, nan, 0, 0}, {2, 0, inf, 0}, {3, 0, 0, -inf}, {4, 4, 5, 6}}}};
  file.scale = {{0, 0, {{0, nan, nan, nan}}}};
  kit::AnmRotationKey kept;
  kept.time = 7;
  // Non-default a, b, c and word values let the checks below show that a kept key keeps every
  // field, not just its quaternion.
  kept.a = 1.5f;
  kept.b = 2.5f;
  kept.c = 3.5f;
  kept.word = 0xDEADBEEF;
  kept.q = {0, 0, 0, 1.005f};
  kit::AnmRotationKey tooLong;
  tooLong.q = {0, 0, 0, 1.02f};
  kit::AnmRotationKey tooShort;
  tooShort.q = {0, 0, 0, 0.985f};
  kit::AnmRotationKey notANumber;
  notANumber.q = {nan, 0, 0, 1};
  kit::AnmRotationKey infinite;
  infinite.q = {0, inf, 0, 1};
  kit::AnmRotationKey tilted;
  tilted.q = {0, 0, 0.6f, 0.8f};
  file.rotation = {{2, 0, {tooLong, kept, tooShort, notANumber, infinite, tilted}}};

  const Animation animation = parseAnmFile(kit::writeAnm(file));
  // Dropped: translation keys with NaN, +inf and −inf (3), the all-NaN scale key (1), and rotation
  // keys of length 1.02, 0.985, NaN and infinity (4); lengths 1.005 and exactly 1 stay.
  EXPECT_EQ(animation.droppedKeys, 3u + 1u + 4u);
  ASSERT_EQ(animation.translationTracks[0].keys.size(), 2u);
  EXPECT_EQ(animation.translationTracks[0].keys[1].time, 4u);
  // A track whose keys were all dropped stays in its list, empty.
  ASSERT_EQ(animation.scaleTracks.size(), 1u);
  EXPECT_TRUE(animation.scaleTracks[0].keys.empty());
  const std::vector<RotationKey>& keys = animation.rotationTracks[0].keys;
  ASSERT_EQ(keys.size(), 2u);
  // Kept keys are kept whole.
  EXPECT_EQ(keys[0].time, 7u);
  EXPECT_EQ(keys[0].a, 1.5f);
  EXPECT_EQ(keys[0].b, 2.5f);
  EXPECT_EQ(keys[0].c, 3.5f);
  EXPECT_EQ(keys[0].word, 0xDEADBEEFu);
  EXPECT_EQ(keys[0].q[3], 1.005f);
  EXPECT_EQ(keys[1].q[2], 0.6f);
}

TEST(AnmAnimation, TracksWithAnExtraByteAreCounted) {
  kit::AnmAnimation file;
  // The second field is the extra byte; values 1 and 255 are counted and 0 is not, giving 2, and
  // such tracks still parse into their lists.
  file.translation = {{0, 1, {}}, {1, 0, {}}};
  file.rotation = {{0, 255, {}}};
  file.scale = {{0, 0, {}}};
  const Animation animation = parseAnmFile(kit::writeAnm(file));
  EXPECT_EQ(animation.extraByteTracks, 2u);
  EXPECT_EQ(animation.translationTracks.size(), 2u);
}

}  // namespace
}  // namespace halvex
