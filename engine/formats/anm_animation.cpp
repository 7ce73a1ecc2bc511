/*
 * Parses an ANM file from a byte buffer into an Animation. parseAnm reads the 14-word head and
 * returns early, marked unsupported, when the loop word is above 1. Otherwise it checks that words
 * 7 to 13 are zero and that the three track counts in words 4 to 6 are at most 256, then walks the
 * offset table. Each offset, added to the table's end, locates a track that readTrack checks
 * through readAnmTrackHeader and whose usable keys it keeps. The furthest key end of all tracks
 * must equal the file size.
 */
#include "engine/formats/anm_animation.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/byte_view.h"
#include "engine/formats/format_error.h"

namespace halvex {
namespace {

constexpr std::uint32_t kHeadSize = 56;
constexpr std::uint32_t kHeadWords = 14;
constexpr std::uint32_t kFirstReservedWord = 7;
// Caps each list's count from the file, which bounds both the reservations and the offset table's
// length.
constexpr std::uint32_t kMaxTracksPerList = 256;
constexpr std::uint64_t kTrackHeaderSize = 4;
constexpr std::uint64_t kVectorKeySize = 16;
constexpr std::uint64_t kRotationKeySize = 36;

bool finite3(float x, float y, float z) { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

// A kept rotation key holds a finite quaternion of length 1 ± 0.01.
bool usableRotation(const Quaternion& q) {
  if (!finite3(q[0], q[1], q[2]) || !std::isfinite(q[3])) return false;
  // The earlier finite check keeps this length from being NaN; squares of huge finite components
  // can only overflow to infinity, which the next test rejects.
  const float length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
  // Keeps lengths within 0.01 of 1: (0, 0, 0, 0.995) is kept, (0, 0, 0, 0.98) is dropped.
  return !(std::fabs(length - 1.0f) > 0.01f);
}

// A 16-byte key: the time word, then x, y and z at offsets 4, 8 and 12.
VectorKey readVectorKey(ByteView view, std::uint64_t at) {
  VectorKey key;
  key.time = view.readU32(at);
  key.x = view.readFloat(at + 4);
  key.y = view.readFloat(at + 8);
  key.z = view.readFloat(at + 12);
  return key;
}

// A 36-byte key: the time word, three floats, a word at offset 16, then the quaternion's four
// floats at 20 to 35.
RotationKey readRotationKey(ByteView view, std::uint64_t at) {
  RotationKey key;
  key.time = view.readU32(at);
  key.a = view.readFloat(at + 4);
  key.b = view.readFloat(at + 8);
  key.c = view.readFloat(at + 12);
  key.word = view.readU32(at + 16);
  for (std::uint64_t i = 0; i < 4; ++i) key.q[i] = view.readFloat(at + 20 + 4 * i);
  return key;
}

// Reads the track at position into its list and returns the end of its keys.
std::uint64_t readTrack(ByteView view, std::uint64_t position, std::uint8_t kind, Animation& animation) {
  const AnmTrackHeader header = readAnmTrackHeader(view.data, view.size, position, kind);
  // Header byte 3 is only counted, never otherwise used.
  if (header.extra != 0) ++animation.extraByteTracks;
  const std::uint64_t keySize = kind == kAnmRotation ? kRotationKeySize : kVectorKeySize;
  // keyCount is a byte, so a track spans at most 255 keys; checking the end against the size first
  // keeps every key read inside the file.
  const std::uint64_t keysEnd = header.keysStart + header.keyCount * keySize;
  if (keysEnd > view.size) failFormat("ANM: ", "Spur länger als die Datei");

  if (kind == kAnmRotation) {
    RotationTrack track;
    track.node = header.node;
    track.keys.reserve(header.keyCount);
    for (std::uint64_t k = 0; k < header.keyCount; ++k) {
      const RotationKey key = readRotationKey(view, header.keysStart + k * keySize);
      // A dropped key leaves no entry, but the track is kept even if all of its keys are dropped.
      if (usableRotation(key.q)) {
        track.keys.push_back(key);
      } else {
        ++animation.droppedKeys;
      }
    }
    animation.rotationTracks.push_back(std::move(track));
  } else {
    AnimTrack track;
    track.node = header.node;
    track.keys.reserve(header.keyCount);
    for (std::uint64_t k = 0; k < header.keyCount; ++k) {
      const VectorKey key = readVectorKey(view, header.keysStart + k * keySize);
      if (finite3(key.x, key.y, key.z)) {
        track.keys.push_back(key);
      } else {
        ++animation.droppedKeys;
      }
    }
    (kind == kAnmTranslation ? animation.translationTracks : animation.scaleTracks).push_back(std::move(track));
  }
  // The end covers dropped keys as well, so file-size coverage does not depend on which keys were
  // kept.
  return keysEnd;
}

}  // namespace

AnmTrackHeader readAnmTrackHeader(const std::uint8_t* data, std::uint32_t size, std::uint64_t position,
                                  std::uint8_t expectedKind) {
  const ByteView view{data, size};
  // The 64-bit position may lie anywhere; the four header bytes must fit before any is read.
  if (!view.fits(position, kTrackHeaderSize)) failFormat("ANM: ", "Spur hinter dem Dateiende");
  AnmTrackHeader header;
  header.kind = view.readU8(position);
  header.node = view.readU8(position + 1);
  header.keyCount = view.readU8(position + 2);
  header.extra = view.readU8(position + 3);
  header.keysStart = position + kTrackHeaderSize;
  // A track's kind byte must match the list whose offset points to it.
  if (header.kind != expectedKind) {
    failFormat("ANM: ", "Spurart " + std::to_string(header.kind) + " in Liste " + std::to_string(expectedKind));
  }
  return header;
}

Animation parseAnm(const std::uint8_t* data, std::uint32_t size) {
  if (size < kHeadSize) failFormat("ANM: ", "kürzer als der Kopf");
  const ByteView view{data, size};
  std::uint32_t head[kHeadWords];
  for (std::uint32_t i = 0; i < kHeadWords; ++i) head[i] = view.readU32(4 * i);

  Animation animation;
  animation.header0 = head[0];
  animation.lastFrame = head[1];
  animation.loop = head[2];
  animation.header3 = head[3];
  // The reserved words and tracks are not checked in this case; only the four head fields are
  // filled.
  if (animation.loop > 1) {
    animation.unsupported = true;
    return animation;
  }
  for (std::uint32_t i = kFirstReservedWord; i < kHeadWords; ++i) {
    if (head[i] != 0) failFormat("ANM: ", "Kopffeld " + std::to_string(i) + " nicht 0");
  }
  const std::uint32_t counts[3] = {head[4], head[5], head[6]};
  for (std::uint32_t count : counts) {
    if (count > kMaxTracksPerList) failFormat("ANM: ", "Spurzahl unplausibel");
  }
  animation.translationTracks.reserve(counts[kAnmTranslation]);
  animation.rotationTracks.reserve(counts[kAnmRotation]);
  animation.scaleTracks.reserve(counts[kAnmScale]);

  // One offset word per track: counts 2, 1 and 2 put the data at 56 + 20 = 76.
  const std::uint64_t dataStart = kHeadSize + 4ull * (std::uint64_t{counts[0]} + counts[1] + counts[2]);
  if (dataStart > size) failFormat("ANM: ", "Versatzlisten länger als die Datei");

  // Offsets are relative to the end of the offset table. The sum is taken in
  // 64 bits: a huge offset must land past the end of the file, never wrap
  // round into the head.
  std::uint64_t end = dataStart;
  // offsetAt runs on across all three lists, so the table holds translation offsets first, then
  // rotation, then scale.
  std::uint64_t offsetAt = kHeadSize;
  for (std::uint8_t kind = kAnmTranslation; kind <= kAnmScale; ++kind) {
    for (std::uint32_t t = 0; t < counts[kind]; ++t, offsetAt += 4) {
      const std::uint64_t position = dataStart + view.readU32(offsetAt);
      const std::uint64_t keysEnd = readTrack(view, position, kind, animation);
      // Tracks may lie in any order or overlap; only the furthest end counts, and with no tracks
      // end stays at dataStart.
      if (keysEnd > end) end = keysEnd;
    }
  }
  // Trailing bytes past the last track fail, as does a file ending inside the offset table area.
  if (end != size) failFormat("ANM: ", "Spuren treffen das Dateiende nicht");
  return animation;
}

}  // namespace halvex
