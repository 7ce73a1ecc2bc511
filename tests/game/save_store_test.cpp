// The save store on a folder of kit-written saves, the lines of the save
// pages made from it, and the texts and picture those lines show.

#include "engine/game/save_store.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/game/room_label.h"
#include "engine/game/save_preview.h"
#include "engine/game/save_slot_entries.h"
#include "engine/game/save_texts.h"
#include "engine/render/asset_cache.h"
#include "tests/kit/messages.h"
#include "tests/kit/save_file_writer.h"
#include "tests/kit/scoped_env.h"
#include "tests/kit/temp_folder.h"
#include "tests/world/captured_log.h"
#include "tests/world/kit_world.h"

namespace halvex::game::test {
namespace {

// Builds the kit save these tests write. Its tick is 2 h 3 min 4 s at 30 ticks a second (7384 s)
// plus 29 ticks that make no full second. It carries a 2×1 preview and a three-byte session.
kit::KitSave kitSave(const std::string& name, const std::string& room) {
  kit::KitSave save;
  save.name = name;
  save.savedAt = 1700000000;  // 14.11.2023 22:13:20 UTC
  save.room = room;
  // 29 spare ticks are under one second, so the play time still reads 2:03:04 in the entries test
  // below.
  save.tick = 30 * (2 * 3600 + 3 * 60 + 4) + 29;
  save.width = 2;
  save.height = 1;
  save.pixels = {0xFF0000, 0x00FF80};
  save.session = {1, 2, 3};
  return save;
}

// Slot indices are zero-based, but file names and error texts count from one. Index 0 is save01,
// index -1 is reported as Platz 0, and index 20 of 20 as Platz 21.
TEST(SaveStoreTest, SlotsLiveInNumberedFilesAndOthersAreRefused) {
  const SaveStore store("spiele", 20);
  EXPECT_EQ(store.slotPath(0), "spiele/save01.sav");
  EXPECT_EQ(store.slotPath(19), "spiele/save20.sav");
  EXPECT_EQ(kit::messageOf([&] { store.slotPath(-1); }), "Spielstand: Platz 0 gibt es nicht");
  EXPECT_EQ(kit::messageOf([&] { store.slotPath(20); }), "Spielstand: Platz 21 gibt es nicht");
  EXPECT_EQ(kit::messageOf([&] { store.readSlot(20); }), "Spielstand: Platz 21 gibt es nicht");
  // A slot count of zero still gives one slot.
  EXPECT_EQ(SaveStore("spiele", 0).slotCount(), 1);
  // A trailing slash on the folder is not doubled, and a negative count still allows slot 0.
  EXPECT_EQ(SaveStore("spiele/", -3).slotPath(0), "spiele/save01.sav");
}

// Index 0 is left without a file, index 1 holds a good save and index 2 a damaged one.
TEST(SaveStoreTest, SlotInfoOfAMissingAGoodAndADamagedSlot) {
  const kit::TempFolder folder;
  const SaveStore store(folder.path(), 3);
  folder.write("save02.sav", kit::saveFileBytes(kit::kitSaveFile(kitSave("Gut", "tessival/markt"))));
  folder.write("save03.sav", kit::damagedSaveFile(kitSave("Kaputt", "tessival/markt"), kit::SaveDamage::ByteFlipped));

  // listSlots returns one entry per slot in index order, missing slots included.
  const std::vector<SaveSlotInfo> slots = store.listSlots();
  ASSERT_EQ(slots.size(), 3u);
  EXPECT_FALSE(slots[0].exists);
  EXPECT_FALSE(slots[0].damaged);

  EXPECT_TRUE(slots[1].exists);
  EXPECT_FALSE(slots[1].damaged);
  // The tick read back equals kitSave's 30 * 7384 + 29.
  EXPECT_EQ(slots[1].info, (SaveInfo{"Gut", 1700000000, "tessival/markt", 30 * 7384 + 29, 1}));
  EXPECT_EQ(slots[1].previewWidth, 2);
  EXPECT_EQ(slots[1].previewPixels, (std::vector<std::uint32_t>{0xFF0000, 0x00FF80}));
  EXPECT_EQ(store.readSlot(1).sessionState, (std::vector<std::uint8_t>{1, 2, 3}));

  EXPECT_TRUE(slots[2].exists);
  // A damaged slot counts as existing but carries only the read error: its info stays default and
  // its preview is empty.
  EXPECT_TRUE(slots[2].damaged);
  EXPECT_EQ(slots[2].error, "Spielstand: Prüfsumme falsch (Datei beschädigt)");
  EXPECT_EQ(slots[2].info, SaveInfo{});
  EXPECT_TRUE(slots[2].previewPixels.empty());

  // deleteSlot reports whether a file was removed, so a second delete of the same slot returns
  // false.
  EXPECT_TRUE(store.deleteSlot(1));
  EXPECT_FALSE(store.readSlotInfo(1).exists);
  EXPECT_FALSE(store.deleteSlot(1));
}

class SaveEntriesTest : public KitWorldTest {};

TEST_F(SaveEntriesTest, EntriesNameThePlaceByTheGlobalTextsAndLogDamagedSlots) {
  kit::ScopedEnv env;
  // The zone is fixed so the date text matches savedAt's UTC time of 22:13.
  env.set("TZ", "UTC0");
  const AssetCache assets(root());
  const kit::TempFolder folder;
  const SaveStore store(folder.path(), 4);
  folder.write("save01.sav", kit::saveFileBytes(kit::kitSaveFile(kitSave("Lager", "ovlen/reb_camp"))));
  folder.write("save02.sav", kit::saveFileBytes(kit::kitSaveFile(kitSave("Hafen", "tessival/dockside"))));
  // Index 2 (save03) stays missing, and index 3 holds a file cut short.
  folder.write("save04.sav", kit::damagedSaveFile(kitSave("Kaputt", "ovlen/reb_camp"), kit::SaveDamage::Cut));

  // The log is captured before the entries are built, so the damaged slot's line is recorded.
  CapturedLog log;
  const std::vector<SaveSlotEntry> entries = buildSaveSlotEntries(store, assets.texts());
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].name, "Lager");
  EXPECT_EQ(entries[0].placeLabel, "Rebellenlager");
  EXPECT_EQ(entries[0].dateText, "14.11.2023 22:13");
  EXPECT_EQ(entries[0].playTimeText, "2:03:04");
  EXPECT_EQ(entries[0].previewPixels, (std::vector<std::uint32_t>{0xFF0000, 0x00FF80}));
  EXPECT_EQ(entries[1].placeLabel, "Hafen von Tessival");
  EXPECT_FALSE(entries[2].exists);
  EXPECT_TRUE(entries[3].exists);
  EXPECT_TRUE(entries[3].damaged);
  EXPECT_EQ(entries[3].name, "");
  // The damaged slot leaves its name empty and logs exactly one line: its path, then the store's
  // error text.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"Spielstand " + store.slotPath(3) + ": Spielstand: Datei zu kurz"}));
}

TEST_F(SaveEntriesTest, RoomLabels) {
  const AssetCache assets(root());
  const struct {
    std::string room;
    std::string label;
  } cases[] = {
      {"ovlen/reb_camp", "Rebellenlager"},        // the room's own text
      {"x/Reb_Camp", "Rebellenlager"},            // upper-cased to find it
      {"lib_ent/keller", "Bibliothekseingang (keller)"},  // the area's text, the later record
      {"lib_ent", "Bibliothekseingang"},
      {"tessival/dockside", "Hafen von Tessival"},  // as the map names the place
      {"ovlen/h_camptp", "ovlen (h_camptp)"},      // a place whose room has no text
      {"tessival/", "tessival"},
      {"", ""},
  };
  // Each case is reported with its room name when the label differs.
  for (const auto& c : cases) EXPECT_EQ(roomLabel(assets.texts(), c.room), c.label) << c.room;
}

TEST(SaveTextsTest, PlayTimeAndDate) {
  const struct {
    std::int64_t ticks;
    const char* text;
  } times[] = {
      {0, "0:00:00"},
      {29, "0:00:00"},
      {30 * 3600, "1:00:00"},
      {30 * 3 * 3600, "3:00:00"},
      {30 * (100 * 3600 + 59 * 60 + 59) + 29, "100:59:59"},
  };
  // Play time drops partial seconds (29 ticks give 0:00:00), and hours are not wrapped, so 100
  // hours show as 100.
  for (const auto& t : times) EXPECT_EQ(formatPlayTime(t.ticks), t.text) << t.ticks;

  kit::ScopedEnv env;
  const struct {
    const char* zone;
    std::int64_t savedAt;
    const char* text;
  } dates[] = {
      {"UTC0", 0, "01.01.1970 00:00"},
      {"UTC0", 1700000000, "14.11.2023 22:13"},
      {"MEZ-1", 0, "01.01.1970 01:00"},
      {"XYZ+5", 1700000000, "14.11.2023 17:13"},
      {"UTC0", std::numeric_limits<std::int64_t>::max(), ""},  // no year to show
  };
  for (const auto& d : dates) {
    // Under POSIX TZ rules, MEZ-1 is one hour east of UTC, so midnight shows 01:00. XYZ+5 is five
    // hours west, so 22:13 shows 17:13.
    env.set("TZ", d.zone);
    // The largest int64 has no representable year, so the text is empty.
    EXPECT_EQ(formatSaveDate(d.savedAt), d.text) << d.zone << " " << d.savedAt;
  }
}

TEST(SavePreviewTest, BoxAveragesOfThreeByThreeToTwoByTwo) {
  // Red 1 to 9 row by row, green 255 minus red, blue x·y.
  std::vector<std::uint32_t> pixels;
  for (std::uint32_t y = 0; y < 3; ++y) {
    for (std::uint32_t x = 0; x < 3; ++x) {
      // For example, pixel (2, 1) has red 6, green 249 and blue 2.
      const std::uint32_t red = 1 + x + 3 * y;
      pixels.push_back(red << 16 | (255 - red) << 8 | x * y);
    }
  }
  // Bottom right traced: red 5, 6, 8, 9 average 7; green 250, 249, 247, 246 average 248; blue 1,
  // 2, 2, 4 sum to 9, and 9 / 4 truncates to 2. The result is 0x07F802.
  const PreviewImage image = downscalePreview(pixels, 3, 3, 2, 2);
  EXPECT_EQ(image.width, 2);
  EXPECT_EQ(image.height, 2);
  // Top left: (0, 0) alone. Top right: (1, 0) and (2, 0). Bottom left:
  // (0, 1) and (0, 2). Bottom right: rows and columns 1 and 2. Halves and
  // quarters are dropped.
  EXPECT_EQ(image.pixels, (std::vector<std::uint32_t>{0x01FE00, 0x02FC00, 0x05F900, 0x07F802}));
}

TEST(SavePreviewTest, AFrameBecomesFourByFourBlocks) {
  // Red 100 to 130 across each block, green 0 to 60 down it, blue the
  // block's own number.
  std::vector<std::uint32_t> frame(640 * 480);
  for (std::uint32_t y = 0; y < 480; ++y) {
    for (std::uint32_t x = 0; x < 640; ++x) {
      // Inside every 4×4 block, red runs 100, 110, 120, 130 and green 0, 20, 40, 60. Blue x/4 +
      // y/4 is constant per block.
      frame[y * 640 + x] = (100 + 10 * (x % 4)) << 16 | (20 * (y % 4)) << 8 | ((x / 4 + y / 4) & 0xFF);
    }
  }
  // Each output pixel averages one 4×4 block: red 460 / 4 = 115, green 120 / 4 = 30, and blue
  // keeps the block number x + y.
  const PreviewImage image = downscalePreview(frame, 640, 480, 160, 120);
  ASSERT_EQ(image.width, 160);
  ASSERT_EQ(image.height, 120);
  ASSERT_EQ(image.pixels.size(), 160u * 120u);
  for (std::uint32_t y = 0; y < 120; ++y) {
    for (std::uint32_t x = 0; x < 160; ++x) {
      ASSERT_EQ(image.pixels[y * 160 + x], 115u << 16 | 30u << 8 | ((x + y) & 0xFF)) << x << "," << y;
    }
  }

  // Empty input, a zero target width and a negative source width each yield an empty PreviewImage.
  EXPECT_EQ(downscalePreview({}, 640, 480, 160, 120), PreviewImage{});
  EXPECT_EQ(downscalePreview(frame, 640, 480, 0, 120), PreviewImage{});
  EXPECT_EQ(downscalePreview(frame, -640, 480, 160, 120), PreviewImage{});
  // Fewer pixels than the size claims: nothing is read past them.
  EXPECT_EQ(downscalePreview(frame, 640, 481, 160, 120), PreviewImage{});
}

}  // namespace
}  // namespace halvex::game::test
