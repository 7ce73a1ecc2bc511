// The kit game the World runs on, read the way the engine reads it: its
// area table, its rooms as room loading reads them, its catalogue and the
// animation store's sets, each compared with what kit::kitGame() says was
// written.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/files.h"
#include "engine/core/data_root.h"
#include "engine/formats/pak_room.h"
#include "engine/formats/room_data.h"
#include "engine/formats/walk_data.h"
#include "engine/gamedata/build_game_data.h"
#include "engine/script/area_table.h"
#include "engine/script/room_exits.h"
#include "engine/script/sct_file.h"
#include "engine/world/animation_store.h"
#include "engine/world/nav_mesh.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/temp_folder.h"
#include "tests/world/kit_sets.h"

namespace halvex::game {
namespace {

// Reads the demo game, written once into a temporary folder, back through the engine's own loaders
// and compares each result with what kit::kitGame() says was written. The tests check, in turn,
// the area table, each room's pak with its nav mesh, exits, zones, ledges, script and variant, the
// map places in levels/map.sct, the catalogue, and the animation store's sets. All tests share the
// one folder and only read it. near compares an engine point with a kit point to within a
// thousandth on each axis.
bool near(Vec3 a, kit::Point3 b) {
  return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f && std::fabs(a.z - b.z) < 1e-3f;
}

// Lets kit points feed the nav mesh queries, which take engine Vec3 values.
Vec3 vec(kit::Point3 p) { return {p.x, p.y, p.z}; }

class KitGameAsRead : public ::testing::Test {
 protected:
  // Runs once before the suite's first test, so every test reads the same written folder; the
  // folder must exist before writeDemoGame is given its path.
  static void SetUpTestSuite() {
    folder_ = new kit::TempFolder;
    kit::writeDemoGame(folder_->path());
  }
  static void TearDownTestSuite() { delete folder_; }

  // A new DataRoot on each call, always over the one suite folder.
  static DataRoot root() { return DataRoot(folder_->path()); }
  static const kit::KitGame& game() { return kit::kitGame(); }

 private:
  static inline kit::TempFolder* folder_ = nullptr;
};

TEST_F(KitGameAsRead, TheAreaTableHoldsItsAreasWithTheInitialWords) {
  const AreaTable areas = loadAreaTable(root());
  // Later lookups use at() with the kit's indices, so a kit room whose area or room index is
  // missing from the table throws instead of reading past the end.
  ASSERT_EQ(areas.size(), 4u);
  EXPECT_EQ(areas[2].rooms.size(), 2u);
  EXPECT_EQ(areas[3].rooms.size(), 5u);  // h_camptp, arena, lager, turm and halle
  for (const kit::KitRoom* room : game().rooms()) {
    SCOPED_TRACE(room->name);
    const AreaEntry& area = areas.at(room->area);
    const RoomEntry& entry = area.rooms.at(room->room);
    EXPECT_EQ(area.name, room->areaName);
    EXPECT_EQ(entry.name, room->roomName);
    // The lower-case area and room names joined by a slash must give the kit room's name, which is
    // the key used for its paks and script.
    EXPECT_EQ(area.lowerName + "/" + entry.lowerName, room->name);
    EXPECT_EQ(entry.initialWords, room->initialWords);
  }
}

TEST_F(KitGameAsRead, EachRoomLoadsWithItsFloorsExitsZonesAndScript) {
  const DataRoot data = root();
  const AreaTable areas = loadAreaTable(data);
  for (const kit::KitRoom* room : game().rooms()) {
    SCOPED_TRACE(room->name);
    const std::string pakPath = data.roomPakPath(room->name);
    EXPECT_EQ(pakPath, data.path(room->pakPath()));
    const ByteBuffer bytes = readFile(pakPath);
    const PakRoom pak = parsePak(bytes.data(), bytes.size());
    EXPECT_EQ(pak.picture.width, static_cast<int>(room->width));
    EXPECT_EQ(pak.picture.height, static_cast<int>(room->height));
    const RoomData roomData = readRoomData(pak.sections);
    const RoomGeometry& geometry = roomData.geometry;
    const WalkData walk = buildWalkData(geometry);
    // The nav mesh is built from both the geometry and the walk data derived from it, in the way
    // room loading reads them.
    const NavMesh mesh = NavMesh::build(geometry, walk);

    // Ground and raised floor are one area through the step; the island is
    // another.
    ASSERT_EQ(mesh.floors.size(), 3u);
    // Two areas for three floors: floors 0 and 1 share one area, and the island at index 2 has its
    // own.
    EXPECT_EQ(mesh.areaCount, 2);
    EXPECT_EQ(mesh.floors[0].area, mesh.floors[1].area);
    // This order must match the mesh's floor indices, because each centre is expected to land on
    // floor i.
    const kit::KitFloor* floors[] = {&room->ground, &room->raised, &room->island};
    for (std::int32_t i = 0; i < 3; ++i) {
      Vec3 onFloor;
      std::int32_t floor = -1;
      EXPECT_TRUE(mesh.placeOnFloor(vec(floors[i]->centre()), onFloor, &floor));
      EXPECT_EQ(floor, i);
      EXPECT_TRUE(near(onFloor, floors[i]->centre()));
    }
    EXPECT_TRUE(mesh.findPath(vec(room->ground.centre()), vec(room->raised.centre())).found);
    // No path reaches the island, because it lies in another area.
    EXPECT_FALSE(mesh.findPath(vec(room->ground.centre()), vec(room->island.centre())).found);

    // The exits come back in the kit's order, so they are matched to the kit's exits by index.
    const std::vector<RoomExit> exits = listRoomExits(geometry, walk, areas);
    ASSERT_EQ(exits.size(), room->exits.size());
    for (std::size_t k = 0; k < exits.size(); ++k) {
      const kit::KitExit& want = room->exits[k];
      SCOPED_TRACE(want.number);
      EXPECT_EQ(exits[k].exitNumber, want.number);
      EXPECT_EQ(exits[k].target, want.target);
      EXPECT_EQ(exits[k].targetExit, want.targetExit);
      EXPECT_EQ(exits[k].doorSet, want.doorSet);
      EXPECT_TRUE(near(exits[k].walkTarget, want.points.d));
      EXPECT_TRUE(near(exits[k].approachPoint, want.points.b));
      ExitPose pose;
      ASSERT_TRUE(exitPoseForDoor(walk, want.number, pose));
      EXPECT_TRUE(near(pose.arrivalPoint, want.points.c));
      // The door faces into the room: towards its arrival point.
      const Vec3 normal = walk.planes.at(geometry.faces.at(exits[k].face).group);
      const Vec3 inwards = vec(want.points.c) - exits[k].centre;
      EXPECT_GT(normal.x * inwards.x + normal.z * inwards.z, 0.0f);
    }

    // The zones in face order (id, outline); the collision faces face −z.
    using Zone = std::pair<std::uint32_t, std::vector<kit::Point3>>;
    std::vector<Zone> zones;
    std::vector<const GeometryFace*> plain;
    for (const GeometryFace& face : geometry.faces) {
      if (face.kindByte() == 0) plain.push_back(&face);
      if (face.kindByte() != 4) continue;
      // The zone id is bits 8 to 15 of kind; for example, kind 0x0304 gives id 3.
      Zone& zone = zones.emplace_back((face.kind >> 8) & 0xFFu, std::vector<kit::Point3>{});
      for (std::size_t i = 0; i < face.cornerCount; ++i) {
        const Vec3 p = geometry.corner(face, i);
        zone.second.push_back({p.x, p.y, p.z});
      }
      if (zone.first != kit::kKitClickZone) {
        // Every zone except the click zone must face −z, with a normal z component below −0.99.
        EXPECT_LT(walk.planes.at(face.group).z, -0.99f) << zone.first;
      }
    }
    // The expected order is click zone, collision zone, then the wall zones in kit order. The
    // whole vector is compared with exact float equality, so the order and every outline point
    // must match.
    std::vector<Zone> wanted = {{kit::kKitClickZone, room->clickZone}, {kit::kKitCollisionZone, room->collisionZone}};
    for (const kit::KitWallZone& zone : room->wallZones) wanted.emplace_back(zone.id, zone.outline);
    EXPECT_EQ(zones, wanted);

    // A ledge is a plain face facing up that the walk data leaves out: a
    // figure on it stands more than 100 above the floor beneath.
    ASSERT_EQ(plain.size(), room->ledges.size());
    for (std::size_t k = 0; k < plain.size(); ++k) {
      const kit::KitFloor& ledge = room->ledges[k];
      // A ledge must face up and be flat: its min and max y both equal the kit's ledge height.
      EXPECT_GT(walk.planes.at(plain[k]->group).y, 0.99f);
      EXPECT_EQ(plain[k]->min.y, ledge.y);
      EXPECT_EQ(plain[k]->max.y, ledge.y);
      // A negative floor index means no floor lies beneath the ledge, and then the height check is
      // skipped.
      const std::int32_t below = mesh.floorAt(ledge.centre().x, ledge.centre().z, ledge.y);
      if (below >= 0) {
        EXPECT_GT(ledge.y - mesh.floorHeightAt(below, ledge.centre().x, ledge.centre().z), 100.0f);
      }
    }

    const std::string script = data.path("levels/" + room->name + "/" + room->leaf() + ".sct");
    // The script file exists exactly when the kit room names a script.
    ASSERT_EQ(fileExists(script), !room->script.empty());
    if (!room->script.empty()) {
      EXPECT_EQ(script, data.path(room->script));
      const ByteBuffer scriptBytes = readFile(script);
      // markt has a fourth script that nothing runs (kit_market_script.h).
      EXPECT_EQ(loadSct(viewOf(scriptBytes)).scripts.size(), room->name == kit::kKitMarket ? 4u : 3u);
    }
    // Asking for variant 2 gives a path different from the base pak only for rooms written with
    // variant pak 2.
    const std::string variant = data.roomVariantPakPath(room->name, 2);
    EXPECT_EQ(variant != pakPath, room->variantPak == 2) << variant;
  }
}

TEST_F(KitGameAsRead, TheMapPlacesFollowTheDemosTwo) {
  const ByteBuffer bytes = readFile(root().path("levels/map.sct"));
  const SctFile map = loadSct(viewOf(bytes));
  // A data word holds the index of a data string, so text reads through one indirection.
  const auto text = [&map](std::uint32_t word) { return map.dataString(static_cast<std::uint32_t>(map.dataWord(word))); };
  for (std::size_t k = 0; k < game().mapPlaces.size(); ++k) {
    const kit::KitMapPlace& place = game().mapPlaces[k];
    // Each place is a record of 9 words, starting at word 18: k = 0 gives words 18 to 26, and k =
    // 1 starts at 27. Record words 4, 7 and 8 are not checked.
    const auto first = static_cast<std::uint32_t>(9 * (k + 2));
    EXPECT_EQ(text(first), place.areaText);
    EXPECT_EQ(text(first + 1), place.roomText);
    EXPECT_EQ(toLower(place.areaText + "/" + place.roomText), place.room);
    EXPECT_EQ(map.dataWord(first + 2), place.door);
    EXPECT_EQ(text(first + 3), place.label);
    EXPECT_EQ(map.dataWord(first + 5), place.x);
    EXPECT_EQ(map.dataWord(first + 6), place.y);
  }
  // The word just after the last record must be −1, which ends the list.
  EXPECT_EQ(map.dataWord(static_cast<std::uint32_t>(9 * (game().mapPlaces.size() + 2))), -1);
}

TEST_F(KitGameAsRead, TheCatalogueKnowsItsCharactersTemplateAndCampPositions) {
  const GameData data = buildGameData(root());
  // gtest builds the failure message only when the check fails, so front() is read only when
  // warnings exist.
  EXPECT_TRUE(data.warnings.empty()) << data.warnings.front();
  for (const kit::KitCharacter* character : game().characters()) {
    SCOPED_TRACE(character->name);
    const CharacterFolder* folder = data.characterFolder(character->folder);
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->modelPath, character->model);
    EXPECT_EQ(folder->scriptPath, character->script);
    EXPECT_EQ(folder->errors, "");
    EXPECT_EQ(folder->stats[kStatHp], character->hitPoints);
    EXPECT_EQ(folder->stats[kStatMagic], character->magic);
    // A character with a handle base of 0 or less is expected to carry handle id −1.
    EXPECT_EQ(folder->handleId, character->handleBase > 0 ? character->handleBase : -1);
  }
  EXPECT_TRUE(data.characterFolder(game().companion.folder)->isHero);

  const CharacterTemplate* enemy = data.characterTemplate(game().enemyType);
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ(enemy->name, game().enemy.name);
  EXPECT_EQ(enemy->folder, game().enemy.folder);

  for (const kit::KitCampPosition& camp : game().campPositions) {
    // Hero rows store position and heading as the raw bits of each float in an int32, so the
    // search matches bit for bit; for example, 1.0f becomes 0x3F800000.
    const HeroRow row{camp.handle,
                      {std::bit_cast<std::int32_t>(camp.position.x), std::bit_cast<std::int32_t>(camp.position.y),
                       std::bit_cast<std::int32_t>(camp.position.z), std::bit_cast<std::int32_t>(camp.heading)}};
    EXPECT_NE(std::find(data.heroRows.begin(), data.heroRows.end(), row), data.heroRows.end()) << camp.handle;
  }
}

TEST_F(KitGameAsRead, TheAnimationStoreGivesTheKitCharactersTheirSets) {
  // Cleared before this store is built and again at the end, so this test's store and the tests
  // after it start from cleared catalogues.
  clearAnimationStoreCatalogues();
  AnimationStore store(root());
  // gen_anim's second movement row has no name: the general table ends there.
  EXPECT_EQ(store.generalMovementAnimations(), (std::map<std::int32_t, std::string>{{0, "stand"}}));
  ASSERT_NE(store.gameDataTables(), nullptr);
  for (const kit::KitCharacter* character : game().characters()) {
    SCOPED_TRACE(character->name);
    const CharacterAnimationSet* set = store.characterAnimations(character->name);
    ASSERT_NE(set, nullptr);
    expectKitSet(*set, *character, store);
    EXPECT_EQ(set->fromHeuristic, 0);
    // The set's folder record must be the same pointer as the store's own catalogue record for the
    // character's folder.
    EXPECT_EQ(set->folderRecord, store.gameDataTables()->characterFolder(character->folder));
    EXPECT_EQ(set->handleBase, character->handleBase);
  }
  clearAnimationStoreCatalogues();
}

}  // namespace
}  // namespace halvex::game
