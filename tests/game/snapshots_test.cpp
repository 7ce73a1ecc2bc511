// Snapshots of a kit-game World: requests and per-room snapshots wait for
// a moment the game may be saved; file names stay one file in the folder.

#include "engine/game/snapshots.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/files.h"
#include "engine/game/save_file.h"
#include "tests/kit/temp_folder.h"
#include "tests/world/captured_log.h"
#include "tests/world/headless_run.h"
#include "tests/world/kit_world.h"
#include "tests/world/plain_dialogue.h"

namespace halvex::game::test {
namespace {

using Lines = std::vector<std::string>;

// Each test starts with the kit hero entered in the kit start room. The World has the plain
// dialogue's rules, and snapshots write into a temporary folder of their own.
class SnapshotsTest : public KitWorldTest {
 protected:
  void SetUp() override { enterWithKitHero(world, kit::kKitStartRoom, -1); }

  std::vector<std::string> files() const { return kit::namesInFolder(folder.path()); }
  void talk(bool on) {
    // A shown dialogue line is a moment the game may not be saved, so switching it on makes
    // snapshots wait.
    plainDialogue(world).dialogueState = on ? kDialogueLine : kDialogueNone;
  }

  World world{root(), nullptr, nullptr, nullptr, nullptr, nullptr, plainDialogueRules()};
  kit::TempFolder folder;
};

TEST_F(SnapshotsTest, EachRoomGetsOneNamedByItsCount) {
  // Count 3 gives the prefix 003- while 1000 keeps all four digits. Slashes, backslashes and
  // control bytes in the room become '_' while dots stay. The save's name is the word plus the
  // room, cut at 32 bytes, and the room name is stored whole.
  const struct {
    std::int32_t count;
    std::string room;
    std::string file;
    std::string saveName;
  } cases[] = {
      {3, "a/b", "003-a_b.sav", "Schnappschuss a/b"},
      {1000, "a/b", "1000-a_b.sav", "Schnappschuss a/b"},
      {4, "a\\..\\b/c\x01\x1F" "d", "004-a_.._b_c__d.sav", "Schnappschuss a\\..\\b/c\x01\x1F" "d"},
      {5, "gebiet/ein_sehr_langer_raumname", "005-gebiet_ein_sehr_langer_raumname.sav",
       "Schnappschuss gebiet/ein_sehr_la"},  // cut to 32 bytes
  };
  Snapshots snapshots(folder.path());
  for (const auto& c : cases) {
    // update writes a room snapshot when the count differs from the one it last saw, so changing
    // it here makes each case write a new file.
    world.roomChangeCount = c.count;
    world.room->name = c.room;
    snapshots.update(world);
    const std::string path = joinPath(folder.path(), c.file);
    ASSERT_TRUE(fileExists(path)) << c.file;
    const SaveGame save = readSaveFile(path);
    EXPECT_EQ(save.name, c.saveName);
    EXPECT_EQ(save.roomName, c.room);
  }
  EXPECT_EQ(files().size(), std::size(cases)) << "nothing written outside its own name";
  snapshots.update(world);  // no room change since
  EXPECT_EQ(files().size(), std::size(cases));
}

// While the dialogue shows a line, the request and two room changes are held back: no file is
// written and one request stays pending. A single update after the dialogue ends writes the
// request and one room snapshot, and it logs the request first.
TEST_F(SnapshotsTest, RequestsAndRoomChangesDuringADialogueWaitAndGiveOneRoomSnapshot) {
  Snapshots snapshots(folder.path());
  talk(true);
  snapshots.request(folder.file("warten.sav"));
  snapshots.update(world);
  world.changeRoom(kit::kKitMarket, 1, true);
  snapshots.update(world);
  world.changeRoom(kit::kKitStartRoom, 1, true);
  snapshots.update(world);
  EXPECT_TRUE(files().empty());
  EXPECT_EQ(snapshots.pending().size(), 1u);

  talk(false);
  CapturedLog log;
  snapshots.update(world);
  // The room snapshot is named by the count at the moment it is written, padded to three digits,
  // not by the counts of the changes that waited.
  char room[32];
  std::snprintf(room, sizeof room, "%03d-tessival_dockside.sav", world.roomChangeCount);
  EXPECT_EQ(files(), (std::vector<std::string>{room, "warten.sav"}));
  EXPECT_TRUE(snapshots.pending().empty());
  const std::string tick = "Takt " + std::to_string(world.tickCount) + ": Schnappschuss ";
  EXPECT_EQ(log.lines(), (Lines{tick + folder.file("warten.sav") + " (tessival/dockside)",
                                tick + joinPath(folder.path(), room) + " (tessival/dockside)"}));
}

// With true as the second argument the save time is written as 0, so two saves of the same World
// in one tick are equal byte for byte. writeSnapshot called directly still stamps the clock.
TEST_F(SnapshotsTest, RequestsOfOneTickAreWrittenInOrderAndAFixedTimeRunGivesTheSameBytes) {
  Snapshots snapshots({}, true);
  for (const char* name : {"eins.sav", "zwei.sav", "eins.sav"}) snapshots.request(folder.file(name));
  CapturedLog log;
  snapshots.update(world);
  const std::string tick = "Takt " + std::to_string(world.tickCount) + ": Schnappschuss ";
  EXPECT_EQ(log.lines(), (Lines{tick + folder.file("eins.sav") + " (tessival/dockside)",
                                tick + folder.file("zwei.sav") + " (tessival/dockside)",
                                tick + folder.file("eins.sav") + " (tessival/dockside)"}));
  // The repeated eins.sav is written and logged twice but stays one file.
  EXPECT_EQ(files(), (std::vector<std::string>{"eins.sav", "zwei.sav"}));
  EXPECT_EQ(readFile(folder.file("eins.sav")), readFile(folder.file("zwei.sav")));
  EXPECT_EQ(readSaveFile(folder.file("eins.sav")).savedAt, 0);

  writeSnapshot(world, folder.file("uhr.sav"));
  EXPECT_GT(readSaveFile(folder.file("uhr.sav")).savedAt, 0) << "other snapshots keep the clock";
}

TEST_F(SnapshotsTest, ASnapshotThatCannotBeWrittenIsLoggedAndDropped) {
  // A regular file named datei stands where a folder is needed, so the path below it cannot be
  // created.
  const std::string blocked = folder.write("datei", std::string("x")) + "/unten/s.sav";
  Snapshots snapshots;
  snapshots.request(blocked);
  CapturedLog log;
  snapshots.update(world);
  EXPECT_TRUE(snapshots.pending().empty());
  ASSERT_EQ(log.lines().size(), 1u);
  // Named by its own file, not by a temporary one.
  EXPECT_EQ(log.lines()[0], "Schnappschuss " + blocked + ": Datei nicht schreibbar: " + blocked);
}

}  // namespace
}  // namespace halvex::game::test
