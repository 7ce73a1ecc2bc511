/*
 * Tests the stage that reads camera, colour cube, geometry and occlusion from a PAK's list of
 * unpacked sections. Error cases run on bare section lists through Sections and roomDataFailure,
 * without packing a PAK. Their messages pin the order of reading: occlusion before geometry, and
 * geometry before camera and cube. The last test writes a sample room into a temporary game folder
 * and follows it through DataRoot, parsePak, readRoomData, buildWalkData, the floor queries,
 * camera projection and occlusion queries.
 */
#include "engine/formats/room_data.h"

#include <gtest/gtest.h>

#include <string>

#include "common/files.h"
#include "engine/formats/colour_cube.h"
#include "engine/core/data_root.h"
#include "engine/formats/floor_queries.h"
#include "engine/formats/pak_room.h"
#include "engine/formats/walk_data.h"
#include "tests/formats/room_test_support.h"
#include "tests/kit/messages.h"
#include "tests/kit/room_writer.h"
#include "tests/kit/temp_folder.h"

namespace halvex {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::nearPoint;

// Section views of unpacked section bytes, without packing a PAK.
struct Sections {
  // Each view is taken after the list has been moved into bytes, so the views refer to vectors
  // this struct owns. Growing or replacing bytes afterwards would leave them stale.
  explicit Sections(std::vector<Bytes> list) : bytes(std::move(list)) {
    for (const Bytes& b : bytes) views.push_back(viewOf(b));
  }
  std::vector<Bytes> bytes;
  std::vector<ByteView> views;
};

// The sample room's sections, built once: the colour cube takes a while.
const kit::RoomSections& sampleSections() {
  static const kit::RoomSections sections = kit::roomSections(kit::sampleRoomSpec());
  return sections;
}

std::string roomDataFailure(const kit::PakRoomParts& parts) {
  const Sections s(kit::pakSectionList(parts));
  return kit::messageOf([&] { readRoomData(s.views); });
}

TEST(RoomData, Errors) {
  // The shared sections are const, so each case edits its own copy of these parts.
  const kit::PakRoomParts good = kit::roomParts(sampleSections());
  {
    // The kit list has seven sections. With six, readRoomData must refuse on the count alone.
    std::vector<Bytes> six = kit::pakSectionList(good);
    six.pop_back();
    six[3] = Bytes{1, 2, 3};  // would fail if it were read
    const Sections s(six);
    EXPECT_EQ(kit::messageOf([&] { readRoomData(s.views); }), "Raumdaten: zu wenige Abschnitte");
  }
  struct Case {
    const char* name;
    void (*edit)(kit::PakRoomParts&);
    std::string message;
  };
  const Case cases[] = {
      {"camera of 113 bytes", [](kit::PakRoomParts& p) { p.camera.push_back(0); }, "Kamera: Abschnitt nicht 112 Byte"},
      {"colour cube of 262,143 bytes", [](kit::PakRoomParts& p) { p.colourCube.pop_back(); },
       "Farbwürfel: Abschnitt nicht 262.144 Byte"},
      {"colour cube of 262,145 bytes", [](kit::PakRoomParts& p) { p.colourCube.push_back(0); },
       "Farbwürfel: Abschnitt nicht 262.144 Byte"},
      {"geometry before camera and cube",
       [](kit::PakRoomParts& p) {
         // The geometry is cut to 1,131 bytes, below what its parser needs, while camera and cube
         // are emptied. The geometry message still wins.
         p.geometry.resize(1131);
         p.camera.clear();
         p.colourCube.clear();
       },
       "Geometrie: Abschnitt zu kurz"},
      {"occlusion first",
       [](kit::PakRoomParts& p) {
         // Byte 8 is the occlusion head's third word. With the geometry emptied as well, the
         // occlusion error comes first.
         p.occlusion[8] = 16;  // tile size
         p.geometry.clear();
       },
       "Verdeckung: Kachelgröße nicht 32"},
  };
  for (const Case& c : cases) {
    kit::PakRoomParts parts = good;
    c.edit(parts);
    EXPECT_EQ(roomDataFailure(parts), c.message) << c.name;
  }
  // The zero lens goes through the camera writer, so the size stays 112 and the value check is
  // what fails.
  kit::PakRoomParts zeroLens = good;
  kit::CameraSection camera = sampleSections().camera;
  camera.focalLength = 0.0f;
  zeroLens.camera = kit::cameraSectionBytes(camera);
  EXPECT_EQ(roomDataFailure(zeroLens), "Kamera: Brennweite oder Filmbreite nicht positiv");
}

// A kit-made room file in a game folder, found and read as the game does:
// parsePak, readRoomData, buildWalkData, then the queries.
TEST(RoomData, SampleRoomFromItsPakFile) {
  const kit::TempFolder folder;
  // writeRoom returns the path it wrote. roomPakPath must map the level name to that same path,
  // and levelList must find only that level.
  const std::string written = kit::writeRoom(folder.path(), "castle/hall", kit::roomParts(sampleSections()));
  const DataRoot root(folder.path());
  ASSERT_EQ(root.roomPakPath("castle/hall"), written);
  EXPECT_EQ(root.levelList(), std::vector<std::string>{"castle/hall"});

  const ByteBuffer file = readFile(written);
  const PakRoom pak = parsePak(file.data(), file.size());
  const RoomData room = readRoomData(pak.sections);
  const WalkData walk = buildWalkData(room.geometry);

  EXPECT_EQ(pak.picture.width, 320);
  EXPECT_EQ(pak.picture.height, 240);
  EXPECT_EQ(room.occlusion.tilesX, 10);
  EXPECT_EQ(room.occlusion.tilesY, 8);
  EXPECT_EQ(room.geometry.faces.size(), 6u);
  // The geometry tail ends exactly at the end of the geometry section inside the file buffer, so
  // no bytes of that section go unread.
  EXPECT_EQ(room.geometry.tail.data + room.geometry.tail.size,
            pak.sections[kPakGeometry].data + pak.sections[kPakGeometry].size);
  EXPECT_EQ(room.camera.filmWidth, 32.0f);
  ASSERT_EQ(room.colourCube.size(), kColourCubeSize);
  // Palette entry i is (i, 7i + 1, 255 − i): entry 0 (0, 1, 255) is the
  // nearest colour to 6-bit (0, 0, 63), entry 255 (255, 250, 0) to (63, 62, 0).
  EXPECT_EQ(room.colourCube[colourCubeIndex(0, 0, 63)], 0);
  EXPECT_EQ(room.colourCube[colourCubeIndex(63, 62, 0)], 255);

  // These face numbers match the faces of kind 1 in the sample geometry; faces 1 and 4 have kind
  // 3, and face 5 is the click zone.
  EXPECT_EQ(walk.floors, (std::vector<std::uint32_t>{0, 2, 3}));
  ASSERT_EQ(walk.exits.size(), 2u);
  EXPECT_EQ(walk.exits[0].exitNumber, 10);
  EXPECT_EQ(walk.exits[0].doorSet, 5);
  EXPECT_EQ(walk.doorSets.size(), 6u);
  EXPECT_EQ(walk.transitions.size(), 1u);
  EXPECT_EQ(walk.borderEdges.size(), 10u);
  EXPECT_EQ(walk.steps.size(), 1u);

  Vec3 centre;
  ASSERT_TRUE(largestFloorCentre(room.geometry, centre));
  EXPECT_TRUE(nearPoint(centre, {0.0f, 0.0f, -100.0f}, 1e-4f));
  float y = 0.0f;
  // This y is reused below as the projection's output, so its value of 20 is overwritten there.
  ASSERT_TRUE(floorHeightAt(room.geometry, 0.0f, 75.0f, 0.0f, y));
  EXPECT_EQ(y, 20.0f);

  // The hall's centre, 100 in front of the target: depth 0.6 · 300 +
  // 0.8 · 300 = 420, up · d = −240 + 180 = −60, so y = 120 + 60 · 250 / 420.
  const ImageCamera camera = makeImageCamera(room.camera, pak.picture.width, pak.picture.height);
  float x = 0.0f;
  float depth = 0.0f;
  ASSERT_TRUE(camera.project(centre, x, y, depth, 10.0f));
  EXPECT_NEAR(x, 160.0f, 1e-3f);
  EXPECT_NEAR(y, 120.0f + 60.0f * 250.0f / 420.0f, 1e-3f);
  EXPECT_NEAR(depth, 420.0f, 1e-3f);

  // These pixels give the same answers as in the occlusion tests' sample room, so the section
  // reaches RoomData intact.
  EXPECT_EQ(room.occlusion.depthAt(80, 100), 300.0f);
  EXPECT_TRUE(room.occlusion.isClearAt(50, 100, 500.0f));
}

}  // namespace
}  // namespace halvex
