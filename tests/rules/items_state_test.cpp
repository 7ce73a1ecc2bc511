// The saved item block: blocks from the kit's writer read, written again
// byte for byte, and every fault refused with its message.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/gamedata/game_data.h"
#include "engine/rules/item_system.h"
#include "tests/kit/item_block_writer.h"

namespace halvex::game::test {
namespace {

// Every field is set to something other than its default, so a round trip of this block exercises
// each part of the format.
kit::ItemBlock fullBlock() {
  kit::ItemBlock block;
  kit::ItemBlockRecord carried;
  carried.id = 0x00B00001;
  carried.type = 16;
  carried.place = 0;
  carried.ownerKey = "vemur";
  carried.equipped = 1;
  carried.shieldHits = 4;
  kit::ItemBlockRecord lying;
  lying.id = 0x00B00002;
  lying.type = 21;
  lying.count = 3;
  lying.place = 2;
  lying.room = "ovlen/lager";
  lying.position = {10.5f, -2.0f, 300.25f};
  lying.noDrop = 1;
  lying.charge = 40;
  lying.level = 3;
  lying.reserved = 9;
  lying.scriptValue = -7;
  block.records = {carried, lying};
  block.nextSerial = 3;
  block.money = 250;
  block.counters = {{"Arrows", 12}, {"Knives", 3}};
  block.unlockedExits = {"demo/halle#1"};
  block.takenRoomItems = {"ovlen/lager#16#1,0,2", "ovlen/lager#85#0,0,0"};
  block.activeClass = {{"mira", 1}, {"vemur", 0}};
  // The end tick lies above 32 bits, which checks that it is carried as a 64-bit value.
  block.timedEffects = {{"vemur", 23, 0x100000005}};
  block.noticeType = 16;
  block.noticeUntil = 130;
  // A slot with an empty id list must also survive the round trip.
  block.savedEquipment = {{0x110, {0x00B00001, 0x00B00002}}, {0x120, {}}};
  return block;
}

ByteList written(const ItemsState& state) {
  ByteList out;
  ItemsState::write(state, out);
  return out;
}

// Returns the exception's message, or an empty string when the bytes read without error.
std::string readError(const std::vector<std::uint8_t>& bytes) {
  try {
    ItemsState::read(bytes.data(), bytes.size());
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

TEST(ItemsState, AFreshStateWrites56Bytes) {
  const ByteList bytes = written(ItemsState{});
  EXPECT_EQ(bytes.size(), 56u);
  // The engine's writer and the kit's writer agree on the empty block as well.
  EXPECT_EQ(bytes, kit::writeItemBlock(kit::ItemBlock{}));
}

TEST(ItemsState, ReadsEveryFieldAndWritesTheSameBytes) {
  const kit::Bytes bytes = kit::writeItemBlock(fullBlock());
  const ItemsState state = ItemsState::read(bytes.data(), bytes.size());
  ASSERT_EQ(state.records.size(), 2u);
  const ItemRecord& lying = state.records[1];
  EXPECT_EQ(lying.place, ItemPlace::InRoom);
  EXPECT_EQ(lying.room, "ovlen/lager");
  EXPECT_EQ(lying.position.z, 300.25f);
  EXPECT_TRUE(lying.noDrop);
  EXPECT_EQ(lying.scriptValue, -7);
  EXPECT_EQ(lying.flightTicks, 0);
  EXPECT_EQ(state.records[0].ownerKey, "vemur");
  EXPECT_EQ(state.counters.at("Knives"), 3);
  EXPECT_EQ(state.timedEffects.at(0).endTick, 0x100000005);
  EXPECT_EQ(state.savedEquipment.at(0x110).size(), 2u);
  EXPECT_EQ(state.noticeUntil, 130);
  EXPECT_EQ(state.find(0x00B00002), &state.records[1]);
  EXPECT_EQ(state.find(0x00B00009), nullptr);
  // Writing the state that was read gives back exactly the bytes that were read.
  EXPECT_EQ(written(state), bytes);

  // Bytes after the block are ignored.
  kit::Bytes longer = bytes;
  // Trailing bytes after a full block are ignored by read, so writing that state gives the
  // original block again.
  longer.insert(longer.end(), {1, 2, 3});
  EXPECT_EQ(written(ItemsState::read(longer.data(), longer.size())), bytes);
}

// A version 1 block has no saved-equipment section. The state read from it is written as version 2
// with an empty section, which is why the bytes are compared with the same block set to version 2.
TEST(ItemsState, AVersionOneBlockHasNoSavedEquipmentAndIsWrittenAsVersionTwo) {
  kit::ItemBlock block = fullBlock();
  block.savedEquipment.clear();
  block.version = 1;
  const kit::Bytes old = kit::writeItemBlock(block);
  const ItemsState state = ItemsState::read(old.data(), old.size());
  EXPECT_TRUE(state.savedEquipment.empty());
  block.version = 2;
  EXPECT_EQ(written(state), kit::writeItemBlock(block));
}

// Duplicate names in counters and activeClass are not refused: each later entry overwrites the
// earlier one.
TEST(ItemsState, RepeatedNamesKeepTheLastValue) {
  kit::ItemBlock block;
  block.counters = {{"Arrows", 1}, {"Arrows", 5}};
  block.activeClass = {{"vemur", 1}, {"vemur", 4}};
  const kit::Bytes bytes = kit::writeItemBlock(block);
  const ItemsState state = ItemsState::read(bytes.data(), bytes.size());
  EXPECT_EQ(state.counters.at("Arrows"), 5);
  EXPECT_EQ(state.activeClass.at("vemur"), 4);
}

TEST(ItemsState, FaultsAreRefusedWithTheirMessages) {
  // Takes a full block, applies one change to it and writes it, so each case differs from a valid
  // block in a single field.
  const auto block = [](auto change) {
    kit::ItemBlock b = fullBlock();
    change(b);
    return kit::writeItemBlock(b);
  };
  // A count that the block cannot hold: the count's word, then nothing.
  const auto countOnly = [](std::uint32_t count) {
    kit::ItemBlock b;
    kit::Bytes bytes = kit::writeItemBlock(b);
    // Keeps the first 8 bytes, the magic word and the version word (byte 4 starts the version, as
    // used below), and puts the record count right after them.
    bytes.resize(8);
    kit::ByteWriter out(bytes);
    out.u32(count);
    return out.take();
  };
  // The first record's owner key with that byte count, then nothing.
  const auto ownerKeyLength = [](std::uint32_t length) {
    kit::ByteWriter out;
    // The magic word, version 2, a record count of 1 and the first record's leading fields, then
    // the key's length word followed by one byte.
    out.u32(0x4D455449).u32(2).u32(1).i32(0x00B00001).i32(16).i32(1).u8(0).u32(length).u8('v');
    return out.take();
  };
  struct Case {
    const char* what;
    kit::Bytes bytes;
    std::string message;
  };
  // The limit is 0x100000 for counts and string lengths. One more is refused as too large, while
  // exactly 0x100000 passes the check and then fails when the bytes run out.
  const std::vector<Case> cases = {
      {"fewer than 4 bytes", {0x49, 0x54, 0x45}, "ByteView::read außerhalb des Bereichs"},
      {"another magic", block([](kit::ItemBlock& b) { b.magic = 0x4D455448; }), "ItemsState: keine Gegenstandsdaten"},
      {"no version", {0x49, 0x54, 0x45, 0x4D}, "ByteView::read außerhalb des Bereichs"},
      {"version 0", block([](kit::ItemBlock& b) { b.version = 0; }), "ItemsState: unbekannte Fassung 0"},
      {"version 3", block([](kit::ItemBlock& b) { b.version = 3; }), "ItemsState: unbekannte Fassung 3"},
      {"version 2^32-1", block([](kit::ItemBlock& b) { b.version = 0xFFFFFFFF; }),
       "ItemsState: unbekannte Fassung 4294967295"},
      {"place 4", block([](kit::ItemBlock& b) { b.records[1].place = 4; }), "ItemsState: unbekannter Ort"},
      {"0x100001 records", countOnly(0x100001), "ItemsState: Anzahl zu groß"},
      {"0x100000 records without bytes", countOnly(0x100000), "ByteView::read außerhalb des Bereichs"},
      {"a string of 0x100001 bytes", ownerKeyLength(0x100001), "ItemsState: Zeichenkette zu lang"},
      {"a string beyond the end", ownerKeyLength(2), "ByteView::sub außerhalb des Bereichs"},
      {"a saved list of 0x100001 ids",
       [] {
         kit::Bytes bytes = kit::writeItemBlock(kit::ItemBlock{});
         // The empty block ends with the saved-equipment count. Dropping its last 4 bytes and
         // writing a count of 1, slot 0x110 and an oversized id list reaches the list check.
         bytes.resize(bytes.size() - 4);
         kit::ByteWriter out(bytes);
         out.u32(1).i32(0x110).u32(0x100001);
         return out.take();
       }(),
       "ItemsState: Anzahl zu groß"},
      {"cut in the notice", [] {
         kit::Bytes bytes = kit::writeItemBlock(kit::ItemBlock{});
         // Cutting 8 bytes removes the saved-equipment count and the 4 bytes before it, which are
         // part of the notice, so the read runs past the end.
         bytes.resize(bytes.size() - 8);
         return bytes;
       }(), "ByteView::read außerhalb des Bereichs"},
  };
  for (const Case& c : cases) EXPECT_EQ(readError(c.bytes), c.message) << c.what;
}

// validateState only parses, so the live money stays 42. A loadState that throws also keeps it,
// and only a good load replaces it.
TEST(ItemsState, TheSinkChecksWithoutTouchingTheLiveStateAndAFailedLoadKeepsIt) {
  GameData catalogue;
  ItemSystem items(catalogue, {});
  items.state.money = 42;
  const kit::Bytes good = kit::writeItemBlock(fullBlock());
  items.validateState(good.data(), good.size());
  EXPECT_EQ(items.state.money, 42);
  kit::Bytes bad = good;
  bad[4] = 7;  // version 7
  EXPECT_THROW(items.validateState(bad.data(), bad.size()), std::runtime_error);
  EXPECT_THROW(items.loadState(bad.data(), bad.size()), std::runtime_error);
  EXPECT_EQ(items.state.money, 42);
  items.loadState(good.data(), good.size());
  EXPECT_EQ(items.state.money, 250);
  ByteList saved;
  EXPECT_TRUE(items.saveState(saved));
  // Saving the loaded state gives the exact bytes of the block that was loaded.
  EXPECT_EQ(saved, good);
}

}  // namespace
}  // namespace halvex::game::test
