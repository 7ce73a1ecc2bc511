// The save file container: files written by the kit from the byte layout
// are read, and every fault gives its message; the engine's writer gives
// the kit's bytes.

#include "engine/game/save_file.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "common/files.h"

#include "tests/kit/messages.h"
#include "tests/kit/save_file_writer.h"
#include "tests/kit/temp_folder.h"

namespace halvex::game::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Passes the size as 32 bits. headerOnly asks for a header-only read, which the tests show still
// fills the name and picture but leaves the session state and item records empty.
SaveGame parse(const Bytes& bytes, bool headerOnly = false) {
  return parseSaveContainer(bytes.data(), static_cast<std::uint32_t>(bytes.size()), headerOnly);
}

// Returns the message of what parse throws, or an empty string when it throws nothing, which is
// what the header-only cases that read whole expect.
std::string parseError(const Bytes& bytes, bool headerOnly) {
  return kit::messageOf([&] { parse(bytes, headerOnly); });
}

// A save with a 2 × 2 picture, a session state and two item records.
kit::KitSave kitSave() {
  kit::KitSave save;
  save.name = "Am Hafen";
  save.savedAt = 1700000000;
  save.room = "tessival/dockside";
  save.tick = 4321;
  save.width = 2;
  save.height = 2;
  save.pixels = {0x102030, 0x405060, 0x708090, 0xA0B0C0};
  save.session = {22, 0, 0, 0, 9, 8, 7};
  // Record values at the ends of the 32-bit range check that they pass through the writer and the
  // reader unchanged.
  save.items = {{1, 2, 3, 4, 5}, {0xFFFFFFFF, 0, 7, 0x80000000, 9}};
  return save;
}

// The same save as kitSave, field by field, in the engine's own type, so the writer's output can
// be compared with the kit's bytes.
SaveGame engineSave() {
  SaveGame save;
  save.name = "Am Hafen";
  save.savedAt = 1700000000;
  save.roomName = "tessival/dockside";
  save.tick = 4321;
  save.previewWidth = 2;
  save.previewHeight = 2;
  save.previewPixels = {0x102030, 0x405060, 0x708090, 0xA0B0C0};
  save.sessionState = {22, 0, 0, 0, 9, 8, 7};
  save.itemRecords = {{1, 2, 3, 4, 5}, {0xFFFFFFFF, 0, 7, 0x80000000, 9}};
  return save;
}

// Compares field by field, formatVersion included, so that a failure names the field that differs.
void expectSame(const SaveGame& a, const SaveGame& b) {
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(a.savedAt, b.savedAt);
  EXPECT_EQ(a.roomName, b.roomName);
  EXPECT_EQ(a.tick, b.tick);
  EXPECT_EQ(a.formatVersion, b.formatVersion);
  EXPECT_EQ(a.previewWidth, b.previewWidth);
  EXPECT_EQ(a.previewHeight, b.previewHeight);
  EXPECT_EQ(a.previewPixels, b.previewPixels);
  EXPECT_EQ(a.sessionState, b.sessionState);
  EXPECT_EQ(a.itemRecords, b.itemRecords);
}

TEST(SaveFileTest, TheWriterGivesTheLayoutsBytesAndTheReaderReadsThemBack) {
  const Bytes bytes = serializeSaveGame(engineSave());
  EXPECT_EQ(bytes, kit::saveFileBytes(kit::kitSaveFile(kitSave())));
  expectSame(parse(bytes), engineSave());

  const SaveGame head = parse(bytes, true);
  EXPECT_EQ(head.name, "Am Hafen");
  EXPECT_EQ(head.previewPixels, engineSave().previewPixels);
  EXPECT_TRUE(head.sessionState.empty());
  EXPECT_TRUE(head.itemRecords.empty());
}

TEST(SaveFileTest, WritesAPictureThatIsNotWidthTimesHeightAsNoneAndCutsTheNameToItsBytes) {
  SaveGame save = engineSave();
  // One pixel short of 2 × 2, so the writer stores no picture: width and height become 0.
  save.previewPixels.pop_back();
  // 31 letters, a two-byte 'ü', then more: byte 32 is the first half of it.
  save.name = std::string(31, 'a') + "\xC3\xBC" + "1234567";
  ASSERT_EQ(save.name.size(), 40u);

  kit::KitSave expected = kitSave();
  // The name is cut at 32 bytes, not at a letter boundary, so the stored name ends in the lone
  // first byte of the 'ü'.
  expected.name = std::string(31, 'a') + "\xC3";
  expected.width = 0;
  expected.height = 0;
  expected.pixels.clear();
  const Bytes bytes = serializeSaveGame(save);
  EXPECT_EQ(bytes, kit::saveFileBytes(kit::kitSaveFile(expected)));
  const SaveGame read = parse(bytes);
  EXPECT_EQ(read.name.size(), 32u);
  EXPECT_EQ(read.previewWidth, 0);
  EXPECT_EQ(read.previewHeight, 0);
  EXPECT_TRUE(read.previewPixels.empty());
}

// What the writer never writes reads as what it would write: a picture with
// a side of 0 as none, a name as its first 32 bytes. The game read is
// written and read back the same.
TEST(SaveFileTest, AFileTheWriterCannotMakeReadsAsTheWriterWouldWriteIt) {
  struct Case {
    const char* name;
    kit::KitSave save;
    std::string readName;
    std::int32_t readSide;  // of the square picture read
  };
  // A side of 0 with the other side non-zero reads as no picture, and a 36-byte name reads as its
  // first 32 bytes while the 2 × 2 picture stays.
  kit::KitSave noHeight = kitSave();
  noHeight.width = 44;
  noHeight.height = 0;
  noHeight.pixels.clear();
  kit::KitSave noWidth = kitSave();
  noWidth.width = 0;
  noWidth.height = 3;
  noWidth.pixels.clear();
  kit::KitSave longName = kitSave();
  longName.name = std::string(32, 'n') + "mehr";
  const Case cases[] = {{"44 x 0", noHeight, "Am Hafen", 0},
                        {"0 x 3", noWidth, "Am Hafen", 0},
                        {"name of 36 bytes", longName, std::string(32, 'n'), 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes bytes = kit::saveFileBytes(kit::kitSaveFile(c.save));
    // The header-only read and the full read must agree on the name and the picture.
    for (const bool headerOnly : {false, true}) {
      const SaveGame read = parse(bytes, headerOnly);
      EXPECT_EQ(read.name, c.readName);
      EXPECT_EQ(read.previewWidth, c.readSide);
      EXPECT_EQ(read.previewHeight, c.readSide);
      EXPECT_EQ(read.previewPixels.size(), static_cast<std::size_t>(c.readSide * c.readSide));
    }
    const SaveGame read = parse(bytes);
    // Writing what was read and reading it again gives an equal SaveGame, so every result read is
    // one the writer can also make.
    EXPECT_EQ(parse(serializeSaveGame(read)), read);
  }
}

TEST(SaveFileTest, ChunksComeInAnyOrderUnknownOnesAreSkippedAndALaterOneWins) {
  kit::KitSaveFile file = kit::kitSaveFile(kitSave());
  std::swap(file.chunks[0], file.chunks[3]);  // ITEM, PREV, SESS, INFO
  // An unknown chunk inserted second must be skipped without failing the read.
  file.chunks.insert(file.chunks.begin() + 1, {"XTRA", {1, 2, 3}, {}});
  // A second INFO at the end overrides the first for name, room and tick, while the other chunks'
  // contents still come through.
  file.chunks.push_back({"INFO", kit::saveInfoPayload("Später", 5, "ovlen/h_camptp", 99), {}});
  const SaveGame read = parse(kit::saveFileBytes(file));
  EXPECT_EQ(read.name, "Später");
  EXPECT_EQ(read.roomName, "ovlen/h_camptp");
  EXPECT_EQ(read.tick, 99);
  EXPECT_EQ(read.previewPixels, engineSave().previewPixels);
  EXPECT_EQ(read.sessionState, engineSave().sessionState);
  EXPECT_EQ(read.itemRecords, engineSave().itemRecords);

  // Without PREV and ITEM: no picture, no records.
  kit::KitSaveFile bare = kit::kitSaveFile(kitSave());
  // Keeps SESS and then INFO from the kit's order INFO, PREV, SESS, ITEM.
  bare.chunks = {bare.chunks[2], bare.chunks[0]};
  const SaveGame plain = parse(kit::saveFileBytes(bare));
  EXPECT_EQ(plain.previewWidth, 0);
  EXPECT_TRUE(plain.previewPixels.empty());
  EXPECT_TRUE(plain.itemRecords.empty());
  EXPECT_EQ(plain.sessionState, engineSave().sessionState);
}

TEST(SaveFileTest, EveryFaultGivesItsMessage) {
  using kit::SaveDamage;
  const kit::KitSave good = kitSave();
  auto damaged = [&](SaveDamage damage) { return kit::damagedSaveFile(good, damage); };
  // Builds the kit file from the good save, applies the change to its head or chunks, and writes
  // the bytes with the kit's writer.
  auto edited = [&](auto edit) {
    kit::KitSaveFile file = kit::kitSaveFile(good);
    edit(file);
    return kit::saveFileBytes(file);
  };
  // 16 bytes: the head with no chunk, then a wrong checksum.
  kit::KitSaveFile empty;
  // A head with no chunks and a trailer that does not match gives 16 bytes, enough to pass the
  // length check but not the checksum.
  empty.chunkCount = 0;
  empty.trailer = 0x12345678;
  const Bytes sixteen = kit::saveFileBytes(empty);
  ASSERT_EQ(sixteen.size(), 16u);

  const std::string tooShort = "Spielstand: Datei zu kurz";
  const std::string checksum = "Spielstand: Prüfsumme falsch (Datei beschädigt)";
  const std::string missing = "Spielstand: Abschnitt INFO oder SESS fehlt";
  const std::string beyond = "ByteView::read außerhalb des Bereichs";
  struct Case {
    const char* what;
    Bytes bytes;
    std::string message;
    bool headerOnlyReads = false;  // the header alone is whole
  };
  // chunks[3] is ITEM in the kit's order, so a length one byte past its payload runs off the end.
  // The name case writes 1000 into the first four bytes of INFO, which the reader then rejects as
  // a string cut short. A chunk count above the chunks present, or INFO cut by the 8 bytes of its
  // tick, gives the byte reader's own range message instead of a save message.
  const std::vector<Case> cases = {
      {"cut", damaged(SaveDamage::Cut), tooShort},
      {"magic", edited([](kit::KitSaveFile& f) { f.magic = "RSAF"; }), "Spielstand: keine Spielstandsdatei (Kennung)"},
      {"16 bytes", sixteen, checksum},
      {"flipped", damaged(SaveDamage::ByteFlipped), checksum},
      {"trailer", damaged(SaveDamage::WrongTrailer), checksum},
      {"version", damaged(SaveDamage::Version2), "Spielstand: Formatversion 2 ist neuer als 1"},
      {"chunk longer than the file",
       edited([](kit::KitSaveFile& f) { f.chunks[3].length = static_cast<std::uint32_t>(f.chunks[3].payload.size() + 1); }),
       "Spielstand: Abschnitt abgeschnitten"},
      {"picture", damaged(SaveDamage::PreviewTooLarge), "Spielstand: Vorschaubild abgeschnitten"},
      // 34179 × 41887 × 3 is 2^32 + 23: cut to 32 bits it would fit the 24 bytes.
      {"picture above 32 bits",
       edited([](kit::KitSaveFile& f) { f.chunks[1].payload = kit::savePreviewPayload(34179, 41887, std::vector<std::uint32_t>(8)); }),
       "Spielstand: Vorschaubild abgeschnitten"},
      {"name", edited([](kit::KitSaveFile& f) { kit::putU32(f.chunks[0].payload, 0, 1000); }),
       "Spielstand: Zeichenkette abgeschnitten"},
      {"item count", damaged(SaveDamage::ItemCountImpossible), "Spielstand: Anzahl unplausibel", true},
      {"after the last chunk", damaged(SaveDamage::BytesAfterLastChunk), "Spielstand: Daten hinter dem letzten Abschnitt"},
      {"no INFO", damaged(SaveDamage::NoInfo), missing},
      {"no SESS", damaged(SaveDamage::NoSession), missing},
      {"chunk count", damaged(SaveDamage::ChunkCountTooHigh), beyond},
      {"INFO without its tick", edited([](kit::KitSaveFile& f) { f.chunks[0].payload.resize(f.chunks[0].payload.size() - 8); }),
       beyond},
  };
  // Each fault gives the same message with and without headerOnly, except the impossible item
  // count, which the header-only read gets through.
  for (const Case& c : cases) {
    EXPECT_EQ(parseError(c.bytes, false), c.message) << c.what;
    EXPECT_EQ(parseError(c.bytes, true), c.headerOnlyReads ? "" : c.message) << c.what;
  }
}

TEST(SaveFileTest, ASaveReplacesTheOldFileWithoutAMomentWithoutIt) {
  const kit::TempFolder folder;
  const std::string path = folder.file("neu/save01.sav");
  SaveGame save = engineSave();
  writeSaveFile(path, save);  // the folder is made
  EXPECT_EQ(readFile(path), serializeSaveGame(save));

  // Someone looking at the folder while saves replace the file always
  // finds one.
  std::atomic<bool> saving = true;
  std::atomic<int> missed = 0;
  // Polls for the file throughout the 200 saves. A single miss would mean a save took the old file
  // away before the new one was in place.
  std::thread watcher([&] {
    while (saving) {
      if (!fileExists(path)) ++missed;
    }
  });
  for (int i = 0; i < 200; ++i) {
    save.tick = i;
    writeSaveFile(path, save);
  }
  saving = false;
  watcher.join();
  EXPECT_EQ(missed, 0);
  // The file holds the last save's tick, and no .tmp file is left beside it.
  EXPECT_EQ(readSaveFile(path).tick, 199);
  EXPECT_FALSE(fileExists(path + ".tmp"));
}

}  // namespace
}  // namespace halvex::game::test
