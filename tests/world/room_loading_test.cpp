// Rooms loaded from the kit game's folder: the name's form, the PAK file
// of a variant, and what a room holds besides what its readers give.

#include "engine/world/room.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/kit/messages.h"
#include "tests/world/kit_world.h"

namespace halvex::game::test {
namespace {

// RoomLoadingTest loads rooms from the kit game's folder: each load reads the area table from the
// root afresh and hands it with the name and variant to loadRoom, and the caller owns the returned
// room.
class RoomLoadingTest : public KitWorldTest {
 protected:
  static std::unique_ptr<Room> load(const std::string& name, std::int32_t variant) {
    return loadRoom(root(), loadAreaTable(root()), name, variant);
  }
};

// Converts the kit's points to Vec3 in the same order, so a loaded outline can be compared with
// what the kit wrote.
std::vector<Vec3> vecs(const std::vector<kit::Point3>& points) {
  std::vector<Vec3> out;
  for (const kit::Point3& p : points) out.push_back({p.x, p.y, p.z});
  return out;
}

// Vectors of different length are unequal; otherwise each pair of points must match with exact
// float equality.
bool same(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].z != b[i].z) return false;
  }
  return true;
}

TEST_F(RoomLoadingTest, ANameNeedsAnAreaAndARoom) {
  // Each name lacks one half of the area/room form: no slash at all, an empty area before the
  // slash, or an empty room after it. Each must throw a runtime_error whose message ends with the
  // name as given.
  for (const std::string name : {"dockside", "/dockside", "tessival/"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(kit::messageOf<std::runtime_error>([&] { load(name, 0); }), "Raum als gebiet/raum erwartet: " + name);
  }
}

TEST_F(RoomLoadingTest, AVariantWithoutItsFileLoadsTheRoomsOwnPak) {
  struct Case {
    const char* room;
    std::int32_t variant;
    const char* file;  // in the room's folder
    std::int32_t loadedVariant;
  };
  // A variant falls back to the room's own PAK, named after the room, and is then reported as
  // variant 0. The market has rep2.pak, so its variant 2 loads as 2, while its variant 3 falls
  // back like the dockside's variant 2.
  const Case cases[] = {
      {kit::kKitStartRoom, 2, "dockside.pak", 0},  // dockside has no rep2.pak
      {kit::kKitMarket, 2, "rep2.pak", 2},
      {kit::kKitMarket, 3, "markt.pak", 0},
      {kit::kKitMarket, 0, "markt.pak", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.room) + " " + std::to_string(c.variant));
    const std::unique_ptr<Room> room = load(c.room, c.variant);
    EXPECT_EQ(room->pakPath, root().path("levels/" + std::string(c.room) + "/" + c.file));
    EXPECT_EQ(room->variant, c.loadedVariant);
  }
}

TEST_F(RoomLoadingTest, ARoomHoldsItsPictureCameraExitsZonesAndScript) {
  const kit::KitRoom& kit = game().dockside;
  const std::unique_ptr<Room> room = load(kit.name, 0);
  EXPECT_EQ(room->name, kit.name);
  EXPECT_EQ(room->area, "tessival");
  EXPECT_EQ(room->pictureWidth, static_cast<std::int32_t>(kit.width));
  EXPECT_EQ(room->pictureHeight, static_cast<std::int32_t>(kit.height));
  // The camera is fitted to the picture: its centre is the picture's.
  EXPECT_EQ(room->camera.centreX, static_cast<float>(kit.width) / 2.0f);
  EXPECT_EQ(room->camera.centreY, static_cast<float>(kit.height) / 2.0f);
  EXPECT_EQ(room->navMesh.floors.size(), 3u);

  ASSERT_EQ(room->exits.size(), 1u);
  // findExit looks an exit up by its number: the dockside's only exit has number 1, and number 2
  // finds nothing.
  EXPECT_EQ(room->findExit(1), &room->exits[0]);
  EXPECT_EQ(room->findExit(2), nullptr);

  ASSERT_EQ(room->clickZones.size(), 2u);
  const ClickZone& mark = room->clickZones[0];
  EXPECT_EQ(mark.id, kit::kKitClickZone);
  EXPECT_FALSE(mark.isCollisionZone());
  EXPECT_TRUE(same(mark.outline, vecs(kit.clickZone)));
  EXPECT_FLOAT_EQ(mark.centre.x, 220.0f);  // the mean of the corners
  EXPECT_FLOAT_EQ(mark.centre.y, 0.0f);
  EXPECT_FLOAT_EQ(mark.centre.z, -140.0f);
  const ClickZone& board = room->clickZones[1];
  EXPECT_EQ(board.id, kit::kKitCollisionZone);
  EXPECT_TRUE(board.isCollisionZone());
  EXPECT_TRUE(same(board.outline, vecs(kit.collisionZone)));

  // hasScript is an integer flag, 1 here, and the dockside's script file holds three scripts.
  EXPECT_EQ(room->hasScript, 1);
  EXPECT_EQ(room->script.scripts.size(), 3u);
}

TEST_F(RoomLoadingTest, ARoomWithoutScriptFileLoads) {
  // The camp has no script file, yet it loads: the flag is 0, the script bytes and scripts stay
  // empty, and its exit is still read.
  const std::unique_ptr<Room> room = load(game().camp.name, 0);
  EXPECT_EQ(room->hasScript, 0);
  EXPECT_TRUE(room->scriptBytes.empty());
  EXPECT_TRUE(room->script.scripts.empty());
  EXPECT_EQ(room->exits.size(), 1u);
}

TEST_F(RoomLoadingTest, ExitsKeepTheirOrderAndAMissingDoorSet) {
  const std::unique_ptr<Room> room = load(hallRoom(), 0);
  ASSERT_EQ(room->exits.size(), 3u);
  // The hall's exit numbers 3, 5 and 7 stay in their order, and the third exit, which has no door
  // set, gets -1.
  EXPECT_EQ(room->exits[0].exitNumber, 3);
  EXPECT_EQ(room->exits[1].exitNumber, 5);
  EXPECT_EQ(room->exits[2].exitNumber, 7);
  EXPECT_EQ(room->exits[2].doorSet, -1);
  // Lookup goes by exit number, not by index: number 5 is the second exit.
  EXPECT_EQ(room->findExit(5), &room->exits[1]);
  EXPECT_EQ(room->area, "probe");
  EXPECT_EQ(room->hasScript, 0);
}

}  // namespace
}  // namespace halvex::game::test
