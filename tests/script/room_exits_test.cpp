// The exits of a room with their targets and points, and the pose of an
// exit's door set: the kit game's area table with its demo room, then
// variations of the sample room's door sets and exits.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/files.h"
#include "engine/core/data_root.h"
#include "engine/formats/pak_room.h"
#include "engine/formats/room_data.h"
#include "engine/script/room_exits.h"
#include "tests/formats/room_test_support.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/room_writer.h"
#include "tests/kit/temp_folder.h"

namespace halvex {
namespace {

using test::nearPoint;
using test::ParsedGeometry;

// Lets an expected outline be written as a braced list and passed as one argument to
// expectOutline.
std::vector<Vec3> points(std::initializer_list<Vec3> list) { return list; }

// Compares corner lists in order. The size check is a fatal assertion, so a list of the wrong
// length stops the check before the loop can index past the shorter one. Each mismatch names its
// corner index.
void expectOutline(const std::vector<Vec3>& actual, const std::vector<Vec3>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_TRUE(nearPoint(actual[i], expected[i])) << "corner " << i;
}

// Writes the kit demo game into a temporary folder and loads its area table. It then parses the
// demo hall's pak, builds the walk data from its geometry and lists the hall's exits against that
// table.
TEST(RoomExits, TheKitGameAreaTableAndTheExitsOfItsDemoRoom) {
  kit::TempFolder folder;
  kit::writeDemoGame(folder.path());
  const DataRoot root(folder.path());

  const AreaTable areas = loadAreaTable(root);
  ASSERT_EQ(areas.size(), 4u);
  EXPECT_EQ(areas[0].name, "Demo");
  EXPECT_EQ(areas[1].lowerName, "keller");
  ASSERT_EQ(areas[0].rooms.size(), 2u);
  ASSERT_EQ(areas[1].rooms.size(), 3u);
  // The demo room's path is the area's lower-case name, a slash and the lower-case name of the
  // area's first room.
  EXPECT_EQ(areas[0].lowerName + "/" + areas[0].rooms[0].lowerName, kit::kDemoRoom);
  // Initial words are checked by index. Each trailing key is four times the index plus four: index
  // 12 gives 52, and index 1 gives 8.
  EXPECT_EQ(areas[0].rooms[0].initialWords[12], 3);  // key 52
  EXPECT_EQ(areas[0].rooms[0].initialWords[13], 7);  // key 56
  EXPECT_EQ(areas[0].rooms[1].initialWords[1], 2);   // key 8, room_state
  EXPECT_EQ(areas[1].rooms[2].initialWords[11], 5);  // key 48

  const ByteBuffer pakBytes = readFile(root.path("levels/demo/halle/halle.pak"));
  const PakRoom pak = parsePak(pakBytes.data(), pakBytes.size());
  const RoomData data = readRoomData(pak.sections);
  const WalkData walk = buildWalkData(data.geometry);
  // Exits are resolved against the loaded table. Target area 1 and target room 2 become
  // "keller/kammer": area 1's lower-case name, a slash, and the name of room 2 of that area.
  const std::vector<RoomExit> exits = listRoomExits(data.geometry, walk, areas);
  ASSERT_EQ(exits.size(), 2u);

  // The door in the dais's back wall, door set 5.
  const RoomExit& door = exits[0];
  EXPECT_EQ(door.exitNumber, 10);
  EXPECT_EQ(door.doorSet, 5);
  EXPECT_EQ(door.face, 3);
  EXPECT_EQ(door.targetArea, 1);
  EXPECT_EQ(door.targetRoom, 2);
  EXPECT_EQ(door.targetExit, 3);
  EXPECT_EQ(door.target, "keller/kammer");
  // The outline is a 100 by 120 rectangle in the plane z = 400, and the centre checked next is the
  // middle of those corners.
  expectOutline(door.outline, points({{-50, 30, 400}, {50, 30, 400}, {50, 150, 400}, {-50, 150, 400}}));
  EXPECT_TRUE(nearPoint(door.centre, {0, 90, 400}));
  // Both D and B sit on the door's floor height y = 30. D is 5 units in front of the wall plane z
  // = 400, and B is 30 units in front of it.
  EXPECT_TRUE(nearPoint(door.walkTarget, {0, 30, 395}));     // D
  EXPECT_TRUE(nearPoint(door.approachPoint, {0, 30, 370}));  // B

  // The door at the aisle's end, door set 0.
  const RoomExit& side = exits[1];
  EXPECT_EQ(side.exitNumber, 1);
  EXPECT_EQ(side.doorSet, 0);
  EXPECT_EQ(side.face, 4);
  EXPECT_EQ(side.targetExit, 0);
  EXPECT_EQ(side.target, "demo/gang");
  // The side door follows the same pattern. Its 80 by 110 outline at z = 80 has its centre at
  // (440, 55, 80), and its D and B lie 5 and 30 units in front of it, at z = 75 and z = 50.
  expectOutline(side.outline, points({{400, 0, 80}, {480, 0, 80}, {480, 110, 80}, {400, 110, 80}}));
  EXPECT_TRUE(nearPoint(side.centre, {440, 55, 80}));
  EXPECT_TRUE(nearPoint(side.walkTarget, {440, 0, 75}));
  EXPECT_TRUE(nearPoint(side.approachPoint, {440, 0, 50}));
}

// The sample room with one change, read back.
struct VariedRoom {
  // Members are initialised in declaration order, and parsed is declared before walk. That order
  // matters because walk is built from parsed's geometry.
  explicit VariedRoom(const std::function<void(kit::RoomSpec&)>& change)
      : parsed(geometryWith(change)), walk(buildWalkData(parsed.geometry)) {}
  static kit::GeometrySection geometryWith(const std::function<void(kit::RoomSpec&)>& change) {
    // Each room starts from a fresh copy of the sample spec, so a change never leaks into the next
    // case.
    kit::RoomSpec spec = kit::sampleRoomSpec();
    change(spec);
    return kit::geometryOf(spec);
  }
  ParsedGeometry parsed;
  WalkData walk;
};

// Door set 5 belongs to exit 10 (face 1), door set 0 to exit 1 (face 4).
void setDoorSet(kit::RoomSpec& spec, std::size_t set, kit::Point3 b, kit::Point3 c, kit::Point3 d) {
  // Overwrites B, C and D of one door set. The index set must lie inside spec.doorSets.
  spec.doorSets[set].b = b;
  spec.doorSets[set].c = c;
  spec.doorSets[set].d = d;
}

// Holds one row of the pose table. When found is true, approach, arrival, heading and doorSet are
// the expected pose; when it is false, they are unused.
struct PoseCase {
  const char* what;
  std::function<void(kit::RoomSpec&)> change;
  std::int32_t door;
  bool found;
  Vec3 approach;
  Vec3 arrival;
  Vec3 heading;
  std::int32_t doorSet;
};

TEST(RoomExits, ExitPoseForDoor) {
  const auto same = [](kit::RoomSpec&) {};
  // The heading is the horizontal direction from approach to arrival. With B at the origin and C
  // at (3, 5, 4), y is dropped and (3, 0, 4) is scaled to (0.6, 0, 0.8). When B and C differ only
  // in y, the heading is (0, 0, 1).
  const PoseCase cases[] = {
      {"exit 10 of the sample room", same, 10, true, {0, 20, 120}, {0, 20, 90}, {0, 0, -1}, 5},
      {"exit 1 of the sample room", same, 1, true, {270, 0, -100}, {230, 0, -100}, {-1, 0, 0}, 0},
      {"no exit 7", same, 7, false, {}, {}, {}, 0},
      {"B at the origin, C at (3, 5, 4)", [](kit::RoomSpec& s) { setDoorSet(s, 0, {0, 0, 0}, {3, 5, 4}, {1, 0, 0}); },
       1, true, {0, 0, 0}, {3, 5, 4}, {0.6f, 0, 0.8f}, 0},
      {"B = C", [](kit::RoomSpec& s) { setDoorSet(s, 0, {7, 1, 7}, {7, 9, 7}, {1, 0, 0}); }, 1, true, {7, 1, 7},
       {7, 9, 7}, {0, 0, 1}, 0},
      {"D at zero skips the exit",
       [](kit::RoomSpec& s) { setDoorSet(s, 0, {270, 0, -100}, {230, 0, -100}, {0, 0, 0}); }, 1, false, {}, {}, {}, 0},
      {"two exits numbered 10: the first",
       [](kit::RoomSpec& s) { s.faces[4] = kit::exitFace(s.faces[4].corners, {0, 1, 0, 10, 0}); }, 10, true,
       {0, 20, 120}, {0, 20, 90}, {0, 0, -1}, 5},
      {"two exits numbered 10: the first usable",
       [](kit::RoomSpec& s) {
         // Rewrites face 4 as a second exit numbered 10, using door set 0. The tuple's fourth
         // field is the exit number and its fifth is the door set, as the door-set-9 case shows.
         s.faces[4] = kit::exitFace(s.faces[4].corners, {0, 1, 0, 10, 0});
         // Clearing D of door set 5 makes the first exit 10 unusable. The lookup then moves on to
         // face 4 and takes door set 0's pose.
         s.doorSets[5].d = {};
       },
       10, true, {270, 0, -100}, {230, 0, -100}, {-1, 0, 0}, 0},
      {"a door set beyond the room's", [](kit::RoomSpec& s) { s.faces[4] = kit::exitFace(s.faces[4].corners, {0, 1, 0, 1, 9}); },
       1, false, {}, {}, {}, 0},
  };
  for (const PoseCase& test : cases) {
    SCOPED_TRACE(test.what);
    const VariedRoom room(test.change);
    // Fills the pose with sentinel values, so a not-found result can be checked to leave every
    // field unchanged.
    const ExitPose untouched{{-1, -1, -1}, {-2, -2, -2}, {-3, -3, -3}, -4};
    ExitPose pose = untouched;
    // A wrong found flag is fatal and ends the whole test, not just this case.
    ASSERT_EQ(exitPoseForDoor(room.walk, test.door, pose), test.found);
    // Both branches of the conditional yield an ExitPose prvalue. Binding it to a const reference
    // keeps it alive through the checks below.
    const ExitPose& expected = test.found ? ExitPose{test.approach, test.arrival, test.heading, test.doorSet} : untouched;
    EXPECT_TRUE(nearPoint(pose.approachPoint, expected.approachPoint));
    EXPECT_TRUE(nearPoint(pose.arrivalPoint, expected.arrivalPoint));
    // The heading is a unit vector, so it gets a tighter tolerance than the points.
    EXPECT_TRUE(nearPoint(pose.heading, expected.heading, 1e-7f));
    EXPECT_EQ(pose.doorSet, expected.doorSet);
  }
}

TEST(RoomExits, WithoutAUsableDoorSetTheCentreServesAndTargetsOutsideTheTableStayEmpty) {
  // Without a usable door set, each exit's walk target and approach point fall back to its face
  // centre. Exit 10 still reports door set 5, while exit 1, whose door set 9 does not exist,
  // reports -1.
  const VariedRoom room([](kit::RoomSpec& s) {
    s.doorSets[5].d = {};                                                    // exit 10: D at zero
    s.faces[4] = kit::exitFace(s.faces[4].corners, {0, 1, 0, 1, 9});         // exit 1: no door set 9
  });
  AreaTable areas(2);
  areas[0].lowerName = "nord";
  areas[0].rooms.resize(2);
  areas[0].rooms[1].lowerName = "tor";
  areas[1].lowerName = "sued";
  // Area 1 holds only rooms 0 and 1, so exit 10's room index 2 is past the table and its target
  // stays empty. Exit 1 resolves to area 0, room 1.
  areas[1].rooms.resize(2);  // exit 10 leads to room 2 of area 1

  const std::vector<RoomExit> exits = listRoomExits(room.parsed.geometry, room.walk, areas);
  ASSERT_EQ(exits.size(), 2u);
  EXPECT_EQ(exits[0].doorSet, 5);
  EXPECT_TRUE(nearPoint(exits[0].walkTarget, {0, 70, 150}));
  EXPECT_TRUE(nearPoint(exits[0].approachPoint, {0, 70, 150}));
  EXPECT_EQ(exits[0].target, "");
  EXPECT_EQ(exits[1].doorSet, -1);
  EXPECT_TRUE(nearPoint(exits[1].walkTarget, {300, 50, -100}));
  EXPECT_TRUE(nearPoint(exits[1].approachPoint, {300, 50, -100}));
  EXPECT_EQ(exits[1].target, "nord/tor");

  // With an empty table, even exit 1 finds no area, so its target is empty too.
  EXPECT_EQ(listRoomExits(room.parsed.geometry, room.walk, AreaTable{})[1].target, "");
}

}  // namespace
}  // namespace halvex
