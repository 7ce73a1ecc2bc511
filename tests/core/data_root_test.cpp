#include "engine/core/data_root.h"

#include <gtest/gtest.h>

#include "common/files.h"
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

}  // namespace
}  // namespace halvex
