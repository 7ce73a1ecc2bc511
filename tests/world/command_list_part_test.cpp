// The command lists' part of a saved game, against the kit's writer of its
// byte layout: full and short records, the count check, and restoring.

#include "engine/world/command_list_part.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/byte_view.h"
#include "tests/kit/command_list_part_writer.h"

namespace halvex::game::test {
namespace {

// The extreme int32 words fill record fields so that the round trip covers the ends of the word
// range.
constexpr std::int32_t kWordMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kWordMax = std::numeric_limits<std::int32_t>::max();

// Turns a kit record into the engine's state field by field; the braced values follow the order in
// which CommandListState takes them, so a field added to either side must be placed to match.
CommandListState stateOf(const kit::CommandListRecord& r) {
  return {r.characterId, r.startAddress, r.listAddress, r.programCounter, r.phase,   r.counter, r.cycleIndex,
          r.rounds,      r.partner,      r.targetX,     r.targetY,        r.targetZ, r.stopped};
}

// Reads the part for the given save version from the first byte on. When position is given, it
// receives the reader's position afterwards, so a test can check that exactly the part was
// consumed.
std::vector<CommandListState> read(const std::vector<std::uint8_t>& bytes, std::int32_t version,
                                   std::uint32_t* position = nullptr) {
  // The reader starts at position 0.
  ByteReader reader(viewOf(bytes));
  std::vector<CommandListState> states = readCommandListPart(reader, version);
  if (position != nullptr) *position = reader.position;
  return states;
}

// One ordinary record and one of extreme words, a huge float and negative zero. Each must survive
// both the engine's writer and its reader unchanged.
TEST(CommandListPart, WritesAndReadsTheFullRecords) {
  const std::vector<kit::CommandListRecord> records = {
      {0xC00010, 0x0DA00040, 0x0DA00080, 7, 2, 13, -1, 4, 0xC00020, -150.5f, 0.0f, 60.25f, 0},
      {0xC00020, 0x0DA00100, 0x0DA00100, kWordMax, 15, kWordMin, kWordMax, kWordMin, 0xC00010, 1e30f, -0.0f, -3.0f, 1},
  };
  const std::vector<std::uint8_t> bytes = kit::commandListPart(records);
  // A four-byte count word, then one fixed-size record for each entry.
  ASSERT_EQ(bytes.size(), 4u + 2u * kCommandListRecordSize);

  std::vector<CommandListState> states;
  for (const kit::CommandListRecord& r : records) states.push_back(stateOf(r));
  // The single leading byte checks that writeCommandListPart appends to the vector rather than
  // replacing its contents.
  std::vector<std::uint8_t> written = {0xAB};  // appended after what is there
  writeCommandListPart(states, written);
  EXPECT_EQ(std::vector<std::uint8_t>(written.begin() + 1, written.end()), bytes);

  std::uint32_t position = 0;
  // Version 22 reads full records. A position equal to the size shows that nothing is left over.
  EXPECT_EQ(read(bytes, 22, &position), states);
  EXPECT_EQ(position, bytes.size());
  // A full part with a count of 0 also reads at version 15, giving no states.
  EXPECT_EQ(read(kit::commandListPart({}), 15), std::vector<CommandListState>{});
}

// Short records, read here at versions 7 and 14, carry fewer fields than full ones. Every field
// they lack stays at CommandListState's default, except the ones derived below.
TEST(CommandListPart, ShortRecordsRunFromTheirStart) {
  const std::vector<kit::ShortCommandListRecord> records = {
      {0xC00010, 0x0DA00040, 3, 9, 0, 0, 0},
      {0xC00020, 0x0DA00080, 5, 0, 1, 0, 0},
      {0xC00030, 0x0DA000C0, 0, 2, 0, 7, 1},
  };
  const std::vector<std::uint8_t> bytes = kit::shortCommandListPart(records);
  for (const std::int32_t version : {7, 14}) {
    std::uint32_t position = 0;
    const std::vector<CommandListState> states = read(bytes, version, &position);
    EXPECT_EQ(position, bytes.size()) << version;
    ASSERT_EQ(states.size(), records.size()) << version;
    for (std::size_t i = 0; i < records.size(); ++i) {
      CommandListState want;
      want.characterId = records[i].characterId;
      want.startAddress = records[i].startAddress;
      // A short record has no list address of its own, so the list runs from its start address.
      want.listAddress = records[i].startAddress;
      want.programCounter = records[i].programCounter;
      want.counter = records[i].counter;
      // Either flag nonzero gives phase 2; both zero give phase 1.
      want.phase = records[i].firstFlag != 0 || records[i].secondFlag != 0 ? 2 : 1;
      want.stopped = records[i].stopped;
      EXPECT_EQ(states[i], want) << version << " " << i;
    }
  }
  // Below version 7 there is no part.
  std::uint32_t position = 1;
  // The position starts at 1, so reading back 0 proves the reader consumed nothing at version 6.
  EXPECT_TRUE(read(bytes, 6, &position).empty());
  EXPECT_EQ(position, 0u);
}

// The count is checked against the bytes left after the count word, divided by 16. With 98 bytes
// left, 98 / 16 is 6.125, so a count of 7 is refused before any record is read. A count of 6
// passes but needs six records, far more than 98 bytes, so the reader runs out.
TEST(CommandListPart, RefusesACountAboveTheBytesLeftBySixteen) {
  std::vector<std::uint8_t> bytes = kit::commandListPart({{}, {}});  // 98 bytes after the count
  kit::putU32(bytes, 0, 7);
  try {
    read(bytes, 22);
    // Reached only if read returns instead of throwing.
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Spielstand: Anzahl unplausibel");
  }
  // Six pass the check but the records end early.
  kit::putU32(bytes, 0, 6);
  EXPECT_THROW(read(bytes, 22), std::out_of_range);
  // The largest count is refused at version 9, with the short layout, as well.
  kit::putU32(bytes, 0, 0xFFFFFFFFu);
  EXPECT_THROW(read(bytes, 9), std::runtime_error);
}

}  // namespace
}  // namespace halvex::game::test
