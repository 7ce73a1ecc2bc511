/*
 * Tests the bounds-checked byte reading used for binary data and the saved-state encodings.
 * ByteView reads at explicit offsets and cuts sub-views; ByteReader moves a position over a view
 * and adds skip, seek and length-prefixed strings, blobs and counts; the byte_append writers
 * produce the same layouts. Every failure must throw with its exact message and leave the reader's
 * position where it was.
 */
#include "engine/core/byte_view.h"
#include "engine/core/byte_append.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/kit/messages.h"

namespace halvex {
namespace {

// The exact texts of the std::out_of_range errors, one for each kind of access.
const char* const kRead = "ByteView::read außerhalb des Bereichs";
const char* const kSub = "ByteView::sub außerhalb des Bereichs";
const char* const kSkip = "ByteReader::skip außerhalb des Bereichs";
const char* const kSeek = "ByteReader::seek außerhalb des Bereichs";

// Gives the error's message, or an empty text when the call returns normally.
std::string failureOf(const std::function<void()>& call) { return kit::messageOf<std::out_of_range>(call); }

struct BoundCase {
  const char* name;
  std::function<void(ByteView)> call;
  const char* expected;  // "" = succeeds
};

TEST(ByteView, BoundsAndMessages) {
  const std::uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  const ByteView view{bytes, 8};
  // The offsets near 0xFFFFFFFF check that offset plus length is not worked out in 32 bits:
  // readU32(0xFFFFFFFD) would end at 1 after wrapping and must still be refused.
  const BoundCase cases[] = {
      {"sub(size, 0)", [](ByteView v) { v.sub(v.size, 0); }, ""},
      {"sub(size, 1)", [](ByteView v) { v.sub(v.size, 1); }, kSub},
      {"sub(size + 1, 0)", [](ByteView v) { v.sub(v.size + 1ull, 0); }, kSub},
      {"sub(0, size)", [](ByteView v) { v.sub(0, v.size); }, ""},
      {"sub(2, 0xFFFFFFFF)", [](ByteView v) { v.sub(2, 0xFFFFFFFFu); }, kSub},
      {"sub(0xFFFFFFFF, 2)", [](ByteView v) { v.sub(0xFFFFFFFFu, 2); }, kSub},
      {"readU32(size - 4)", [](ByteView v) { v.readU32(v.size - 4); }, ""},
      {"readU32(size - 3)", [](ByteView v) { v.readU32(v.size - 3); }, kRead},
      {"readU32(0xFFFFFFFF)", [](ByteView v) { v.readU32(0xFFFFFFFFu); }, kRead},
      {"readU32(0xFFFFFFFD)", [](ByteView v) { v.readU32(0xFFFFFFFDu); }, kRead},
      {"readU16(size - 1)", [](ByteView v) { v.readU16(v.size - 1); }, kRead},
      {"readU8(size - 1)", [](ByteView v) { v.readU8(v.size - 1); }, ""},
      {"readU8(size)", [](ByteView v) { v.readU8(v.size); }, kRead},
      {"readU16Be(size - 1)", [](ByteView v) { readU16Be(v, v.size - 1); }, kRead},
      {"readU32Be(0xFFFFFFFF)", [](ByteView v) { readU32Be(v, 0xFFFFFFFFu); }, kRead},
      {"readFloat(size - 2)", [](ByteView v) { v.readFloat(v.size - 2); }, kRead},
  };
  for (const BoundCase& c : cases) {
    EXPECT_EQ(failureOf([&] { c.call(view); }), c.expected) << c.name;
  }
}

TEST(ByteView, EmptyViewMayHaveAnyPointer) {
  // An empty view never dereferences its pointer, so any value is allowed; a read fails on the
  // size alone.
  const ByteView empty{reinterpret_cast<const std::uint8_t*>(0x1), 0};
  EXPECT_EQ(empty.sub(0, 0).size, 0u);
  EXPECT_EQ(failureOf([&] { empty.readU8(0); }), kRead);
}

TEST(ByteView, ByteOrder) {
  const std::uint8_t bytes[] = {0x12, 0x34, 0x56, 0x78, 0x00, 0x00, 0x80, 0xBF};
  const ByteView view{bytes, sizeof bytes};
  // The Be helpers read big-endian, so 0x12 0x34 gives 0x1234, while the view's own reads are
  // little-endian and give 0x78563412 from the same bytes.
  EXPECT_EQ(readU16Be(view, 0), 0x1234);
  EXPECT_EQ(readU32Be(view, 0), 0x12345678u);
  EXPECT_EQ(view.readU32(0), 0x78563412u);
  EXPECT_EQ(view.readU16(1), 0x5634);
  // The bytes 0x80 0xBF at offset 6 read as 0xBF80, a negative value once taken as signed.
  EXPECT_EQ(view.readI16(6), static_cast<std::int16_t>(0xBF80));
  EXPECT_EQ(view.readFloat(4), -1.0f);
  // Unaligned read.
  EXPECT_EQ(view.readU32(1), 0x00785634u);
}

TEST(ByteReader, CursorMovesAndFailuresLeaveItAlone) {
  // Counting the reads, 1 + 1 + 2 + 4 bytes bring the position to 8, leaving three bytes for the
  // failing 4-byte reads.
  const std::uint8_t bytes[] = {0x01, 0x02, 0x34, 0x12, 0x00, 0x00, 0x80, 0x3F, 0xAA, 0xBB, 0xCC};
  ByteReader reader{ByteView{bytes, sizeof bytes}};
  EXPECT_EQ(reader.readU8(), 1);
  // The byte 0x02 reads as true, so readBool does not require exactly 1.
  EXPECT_TRUE(reader.readBool());
  EXPECT_EQ(reader.readU16(), 0x1234);
  EXPECT_EQ(reader.readFloat(), 1.0f);
  EXPECT_EQ(reader.position, 8u);
  EXPECT_EQ(failureOf([&] { reader.readU32(); }), kRead);
  EXPECT_EQ(reader.position, 8u);
  EXPECT_EQ(failureOf([&] { reader.skip(4); }), kSkip);
  EXPECT_EQ(reader.position, 8u);
  // A view that is too long fails with the sub message, so readView cuts its result through sub.
  EXPECT_EQ(failureOf([&] { reader.readView(4); }), kSub);
  EXPECT_EQ(reader.readView(3).size, 3u);
  // After readView(3) the position is at the end, where skipping nothing still succeeds but any
  // read fails.
  EXPECT_EQ(failureOf([&] { reader.skip(0); }), "");
  EXPECT_EQ(failureOf([&] { reader.readU8(); }), kRead);
}

TEST(ByteReader, SeekToEndThenReadFails) {
  const std::uint8_t bytes[4] = {};
  ByteReader reader{ByteView{bytes, 4}};
  // Seeking to exactly the size is allowed and leaves nothing to read; one past it is refused.
  EXPECT_EQ(failureOf([&] { reader.seek(4); }), "");
  EXPECT_EQ(failureOf([&] { reader.readU8(); }), kRead);
  EXPECT_EQ(failureOf([&] { reader.seek(5); }), kSeek);
  EXPECT_EQ(reader.position, 4u);
  EXPECT_EQ(failureOf([&] { reader.seek(0xFFFFFFFFFFFFFFFFull); }), kSeek);
  reader.seek(1);
  // From position 1 the huge skip must be refused, not wrapped around to an earlier position.
  EXPECT_EQ(failureOf([&] { reader.skip(0xFFFFFFFFull); }), kSkip);
}

TEST(ByteReader, Vec3StopsAfterTheValuesRead) {
  std::uint8_t bytes[20] = {};
  const float values[2] = {1.5f, -2.0f};
  std::memcpy(bytes, values, sizeof values);
  // Only 10 of the 20 bytes are in the view, so x and y fit and z does not.
  ByteReader reader{ByteView{bytes, 10}};
  EXPECT_EQ(failureOf([&] { reader.readVec3(); }), kRead);
  // The components are read one after another, so the position stops after y instead of going back
  // to the start of the vector.
  EXPECT_EQ(reader.position, 8u);

  ByteReader whole{ByteView{bytes, 12}};
  const Vec3 v = whole.readVec3();
  EXPECT_EQ(v.x, 1.5f);
  EXPECT_EQ(v.y, -2.0f);
  // z comes from the zeroed rest of the array.
  EXPECT_EQ(v.z, 0.0f);
  EXPECT_EQ(whole.remaining(), 0u);
}

}  // namespace
}  // namespace halvex

namespace halvex {
namespace {

// Catches any std::exception, unlike failureOf, because the saved-state refusals are not shown to
// throw std::out_of_range.
std::string savedFailureOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& error) {
    return error.what();
  }
  return "";
}

// The saved-state encodings as bytes written by hand, read back, and their
// refusals, each leaving the position where it was.
TEST(ByteReader, SavedStateEncodings) {
  // Strings and blobs carry a 4-byte little-endian length before their bytes; the last group is a
  // count of 7 followed by only six bytes.
  const std::vector<std::uint8_t> bytes = {
      0x02, 0x00, 0x00, 0x00, 'a',  'b',                          // string "ab"
      0xFE, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00,             // int64 0x1FFFFFFFE
      0x01, 0x00, 0x00, 0x00, 0x07,                               // block of one byte
      0x07, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x3F, 0x09, 0x09  // 7, six bytes left
  };
  ByteReader reader(viewOf(bytes));
  EXPECT_EQ(reader.readString(), "ab");
  EXPECT_EQ(reader.readI64(), 0x1FFFFFFFELL);
  const ByteView block = reader.readBlob();
  ASSERT_EQ(block.size, 1u);
  EXPECT_EQ(block.data[0], 7);
  const std::uint32_t at = reader.position;
  // With 4 as its argument the count of 7 is refused against the six bytes left; the string and
  // blob reads refuse the same length as too long.
  EXPECT_EQ(savedFailureOf([&] { reader.readCount(4); }), "Spielstand: Anzahl unplausibel");
  EXPECT_EQ(savedFailureOf([&] { reader.readString(); }), "Spielstand: Zeichenkette abgeschnitten");
  EXPECT_EQ(savedFailureOf([&] { reader.readBlob(); }), "Spielstand: Abschnitt abgeschnitten");
  // None of the three refusals moves the position.
  EXPECT_EQ(reader.position, at);
  // With 0 as its argument the count is returned without any check, and its four bytes are
  // consumed.
  EXPECT_EQ(reader.readCount(0), 7u);  // unchecked
  // Six bytes remain, too few for eight, so this fails with the view's read message and keeps the
  // position after the count.
  EXPECT_EQ(savedFailureOf([&] { reader.readI64(); }), "ByteView::read außerhalb des Bereichs");
  EXPECT_EQ(reader.position, at + 4);
}

// What the writers write, the reader reads back.
TEST(ByteAppend, WritesTheEncodingsTheReaderReads) {
  // The writers append to the vector: a bool as one byte, an int64 as eight little-endian bytes, a
  // vector as three floats, and strings and blobs with a 4-byte length first.
  std::vector<std::uint8_t> out;
  writeBool(out, true);
  writeI64(out, -2);
  writeVec3(out, {1.0f, -0.0f, 2.5f});
  writeString(out, "xyz");
  writeBlob(out, {1, 2});
  // The minus zero appears as 0x00 0x00 0x00 0x80, so its sign bit is written rather than dropped.
  EXPECT_EQ(out, (std::vector<std::uint8_t>{1, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x80,
                                            0x3F, 0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x20, 0x40, 3,    0,    0,
                                            0,    'x',  'y',  'z',  2,    0,    0,    0,    1,    2}));
}

}  // namespace
}  // namespace halvex
