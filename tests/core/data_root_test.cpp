#include "engine/core/data_root.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "common/files.h"
#include "tests/kit/hang_guard.h"
#include "tests/kit/messages.h"
#include "tests/kit/temp_folder.h"

namespace halvex {
namespace {

TEST(DataRoot, Paths) {
  EXPECT_EQ(DataRoot("/g").path("levels/menu.raw"), "/g/halvex/levels/menu.raw");
  EXPECT_EQ(DataRoot("/g/").path("levels/menu.raw"), "/g/halvex/levels/menu.raw");
  EXPECT_EQ(DataRoot("D:\\g\\").path("levels/menu.raw"), "D:\\g\\halvex/levels/menu.raw");
  EXPECT_EQ(DataRoot("/g").fixedPalettePath(), "/g/fixed.pal");
  EXPECT_EQ(DataRoot("").path("x.sct"), "halvex/x.sct");
}

// A game tree copied from a Windows install keeps its mixed-case names.
class MixedCaseTree : public testing::Test {
 protected:
  void SetUp() override {
    folder.write("HALVEX/Levels/Area1/Room1/Room1.PAK", "r1");
    folder.write("HALVEX/Levels/Area1/Room1/rep0.pak", "r1-0");
    folder.write("HALVEX/Levels/Area1/Room2/Rep1.PAK", "r2-1");
    folder.write("HALVEX/Levels/Area1/Room2/rep2.pak", "r2-2");
    folder.write("HALVEX/Levels/Area1/Room2/y.Pak", "r2-y");
    folder.write("HALVEX/Levels/Area1/Room2/pak", "no extension");
    folder.makeFolder("HALVEX/Levels/Area1/Room2/sub.pak");
    folder.makeFolder("HALVEX/Levels/Area1/Empty");
    folder.write("HALVEX/Levels/top.pak", "top");
    folder.write("HALVEX/Other/x.pak", "outside");
    folder.write("HALVEX/Levels/Menu.RAW", "menu");
  }

  kit::TempFolder folder;
  DataRoot root{folder.path()};
};

TEST_F(MixedCaseTree, ListFilesMatchesExtensionWithoutCase) {
  const std::string base = folder.path() + "/halvex/";
  const std::vector<std::string> expected = {
      base + "Levels/Area1/Room1/Room1.PAK", base + "Levels/Area1/Room1/rep0.pak",
      base + "Levels/Area1/Room2/Rep1.PAK",  base + "Levels/Area1/Room2/rep2.pak",
      base + "Levels/Area1/Room2/y.Pak",     base + "Levels/top.pak",
      base + "Other/x.pak",
  };
  EXPECT_EQ(root.listFiles("PAK"), expected);
  EXPECT_EQ(root.listFiles("raw").size(), 1u);
  EXPECT_TRUE(root.listFiles("txt").empty());
  EXPECT_TRUE(DataRoot(folder.file("missing")).listFiles("pak").empty());
}

TEST_F(MixedCaseTree, LevelListHoldsEachRoomFolderOnce) {
  const std::vector<std::string> expected = {"area1/room1", "area1/room2"};
  EXPECT_EQ(root.levelList(), expected);
}

TEST_F(MixedCaseTree, RoomPakResolution) {
  const std::string levels = folder.path() + "/halvex/levels/";
  // Named after the room, found whatever its case.
  EXPECT_EQ(root.roomPakPath("area1/room1"), levels + "area1/room1/room1.pak");
  EXPECT_EQ(readFile(root.roomPakPath("area1/room1")), ByteBuffer({'r', '1'}));
  // No PAK named after the room: the byte-wise first of its folder.
  EXPECT_EQ(root.roomPakPath("area1/room2"), levels + "area1/room2/Rep1.PAK");
  // No PAK at all: the missing PAK named after the room.
  EXPECT_EQ(root.roomPakPath("area1/empty"), levels + "area1/empty/empty.pak");
  EXPECT_FALSE(fileExists(root.roomPakPath("area1/empty")));
  // Backslashes in the name work as separators.
  EXPECT_EQ(readFile(root.roomPakPath("Area1\\Room1")), ByteBuffer({'r', '1'}));
}

TEST_F(MixedCaseTree, RoomVariants) {
  const std::string levels = folder.path() + "/halvex/levels/";
  EXPECT_EQ(root.roomVariantPakPath("area1/room2", 2), levels + "area1/room2/rep2.pak");
  EXPECT_EQ(readFile(root.roomVariantPakPath("area1/room2", 1)), ByteBuffer({'r', '2', '-', '1'}));
  // No rep3.pak: the room's own PAK.
  EXPECT_EQ(root.roomVariantPakPath("area1/room2", 3), root.roomPakPath("area1/room2"));
  // Variant 0 never looks for rep0.pak.
  EXPECT_EQ(root.roomVariantPakPath("area1/room1", 0), levels + "area1/room1/room1.pak");
  EXPECT_EQ(root.roomVariantPakPath("area1/room1", -1), levels + "area1/room1/room1.pak");
}

TEST_F(MixedCaseTree, RoomPakFilesSkipsFoldersAndNamesWithoutExtension) {
  const std::string room = folder.path() + "/halvex/levels/area1/room2/";
  const std::vector<std::string> expected = {room + "Rep1.PAK", room + "rep2.pak", room + "y.Pak"};
  EXPECT_EQ(root.roomPakFiles("area1/room2"), expected);
  EXPECT_TRUE(root.roomPakFiles("area9/none").empty());
}

// Links once made the walk endless ("ln -s . levels/a; ln -s . levels/b")
// or took it over the whole disk ("ln -s / levels/root"). Each folder is
// walked once, and no link leads the walk out of the data folder.
TEST(DataRoot, LinksNeitherLoopNorLeadOutside) {
  kit::TempFolder folder;
  folder.write("spiel/halvex/levels/area/room/room.pak", "r");
  folder.write("anderswo/fremd/fremd.pak", "outside");
  folder.link("spiel/halvex/levels/a", ".");
  folder.link("spiel/halvex/levels/b", ".");
  folder.link("spiel/halvex/levels/area/room/hoch", "../../..");  // the data folder itself
  folder.link("spiel/halvex/levels/root", "/");
  folder.link("spiel/halvex/levels/fremd", folder.file("anderswo/fremd"));
  folder.link("spiel/halvex/levels/weiter", "../../../anderswo");
  // Neither a FIFO nor a folder named like a PAK is a room's file.
  folder.fifo("spiel/halvex/levels/area/leitung/leitung.pak");
  folder.makeFolder("spiel/halvex/levels/area/ordner/ordner.pak");

  const kit::HangGuard guard(30);
  const DataRoot root(folder.file("spiel"));
  EXPECT_EQ(root.listFiles("pak"), std::vector<std::string>{folder.file("spiel/halvex/levels/area/room/room.pak")});
  EXPECT_EQ(root.levelList(), std::vector<std::string>{"area/room"});
  EXPECT_TRUE(root.roomPakFiles("area/leitung").empty());
  EXPECT_FALSE(fileExists(root.roomPakPath("area/leitung")));

  // A data folder that is itself a link is walked like any other.
  folder.link("zweites", folder.file("spiel"));
  EXPECT_EQ(DataRoot(folder.file("zweites")).levelList(), std::vector<std::string>{"area/room"});
}

// A folder named "..\..\..\outside\secret" below levels once made the level
// list name a room outside the game folder, which roomPakPath then read.
// Every data name passes one check; names within the data folder keep
// working whatever their separators.
TEST(DataRoot, NamesThatWouldLeaveTheDataFolderAreRefused) {
  const std::string refused[] = {
      "../fixed.pal", "levels/../../x", "..\\..\\x", "levels\\..", "..", "/etc/passwd", "\\x",
      std::string("levels/menu.raw\0.pak", 20),
  };
  const DataRoot root("/g");
  for (const std::string& name : refused) {
    std::string shown = name;
    std::replace(shown.begin(), shown.end(), '\0', '?');
    EXPECT_EQ(kit::messageOf<std::runtime_error>([&] { root.path(name); }), "Unzulässiger Datenname: " + shown);
  }
  const char* kept[] = {"levels/menu.raw", "levels\\menu.raw", "..x/y", "x../y", "a/.../b", "./levels/x", ""};
  for (const char* name : kept) EXPECT_EQ(root.path(name), std::string("/g/halvex/") + name);

  kit::TempFolder folder;
  folder.write("spiel/halvex/levels/area/room/room.pak", "r");
  folder.write("spiel/halvex/levels/..\\..\\..\\outside\\secret/secret.pak", "inside");
  folder.write("outside/secret/secret.pak", "secret");
  const DataRoot game(folder.file("spiel"));
  EXPECT_EQ(game.levelList(), std::vector<std::string>{"area/room"});
  for (const std::string room : {"../../../outside/secret", "..\\..\\..\\outside\\secret"}) {
    const std::string name = "levels/" + room + "/secret.pak";
    EXPECT_EQ(kit::messageOf<std::runtime_error>([&] { game.roomPakPath(room); }), "Unzulässiger Datenname: " + name);
    EXPECT_EQ(kit::messageOf<std::runtime_error>([&] { game.roomVariantPakPath(room, 1); }),
              "Unzulässiger Datenname: levels/" + room + "/rep1.pak");
  }
  EXPECT_EQ(readFile(game.roomPakPath("Area\\Room")), ByteBuffer({'r'}));
}

}  // namespace
}  // namespace halvex
