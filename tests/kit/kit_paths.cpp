/*
 * Builds the pfad area of the kit game from one room plan: a yard, a gate, a bell room, a ring of
 * four rooms and a vault. Their exits sit on the edges of the ground and the raised floor.
 * writeKitPathGame first writes the demo game and adds kitGame's path rooms except
 * kKitMissingRoom. It then adds a dockside variant with an exit to the yard, the yard and bell
 * scripts, and the bell film and texts. Last, it rewrites the levels and door-key files to cover
 * the new rooms and the gate's locked doors.
 */
#include "tests/kit/kit_paths.h"

#include "tests/kit/demo_data_scripts.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/demo_tables.h"
#include "tests/kit/eng_file.h"
#include "tests/kit/kit_dialogues.h"
#include "tests/kit/kit_rooms.h"
#include "tests/kit/sct_assembler.h"
#include "tests/kit/sct_names.h"
#include "tests/kit/smacker_films.h"
#include "tests/kit/temp_folder.h"

namespace kit {
namespace {

constexpr std::uint8_t kArea = 4;
constexpr std::int32_t kFoeFacingKitPaths = 90;
constexpr std::int32_t kIslandFacing = 270;
constexpr std::int32_t kBellX = 900;  // the bell's place in the picture
constexpr std::int32_t kBellY = 40;

// A room of pfad with the plan of the tutorial's rooms; wider rooms widen
// the ground and the raised floor to both sides.
KitRoom pathRoom(const std::string& leaf, const std::string& roomName, std::uint8_t number, float halfWidth = 320) {
  KitRoom room;
  room.name = std::string("pfad/") + leaf;
  room.areaName = "Pfad";
  room.roomName = roomName;
  room.area = kArea;
  room.room = number;
  room.camera.eye = {0, 380, -680};
  room.camera.target = {0, 0, 40};
  // The ground and the raised floor meet at 160, and the raised floor's height is 30, which
  // backExit reads. The island starts 80 past the right edge: for halfWidth 320 it spans 400 to
  // 480.
  room.ground = {-halfWidth, -240, halfWidth, 160, 0};
  room.raised = {-halfWidth, 160, halfWidth, 280, 30};
  room.island = {halfWidth + 80, -200, halfWidth + 160, -100, 0};
  room.clickZone = lyingOutline(-220, -200, -140, -120, 0);
  room.collisionZone = uprightOutline({250, 0, 140}, {150, 0, 140}, 100);
  return room;
}

KitExit leftExit(const KitRoom& room, std::uint8_t number, const std::string& target, std::uint8_t targetExit,
                 std::uint8_t doorSet) {
  // The points step inward from the left edge: one 55 up at the edge, then points 30, 70 and 5
  // inside. rightExit mirrors them toward −x and swaps the outline's ends.
  const float x = room.ground.x0;
  return {number, target, targetExit, doorSet, {{x, 55, 0}, {x + 30, 0, 0}, {x + 70, 0, 0}, {x + 5, 0, 0}},
          uprightOutline({x, 0, 50}, {x, 0, -50}, 110)};
}

KitExit rightExit(const KitRoom& room, std::uint8_t number, const std::string& target, std::uint8_t targetExit,
                  std::uint8_t doorSet) {
  const float x = room.ground.x1;
  return {number, target, targetExit, doorSet, {{x, 55, 0}, {x - 30, 0, 0}, {x - 70, 0, 0}, {x - 5, 0, 0}},
          uprightOutline({x, 0, -50}, {x, 0, 50}, 110)};
}

KitExit backExit(const KitRoom& room, std::uint8_t number, const std::string& target, std::uint8_t targetExit,
                 std::uint8_t doorSet) {
  // Places the exit on the far edge of the raised floor, at its height, with points stepping back
  // into the room (z − 30, z − 70, z − 5).
  const float z = room.raised.z1;
  const float y = room.raised.y;
  return {number, target, targetExit, doorSet, {{0, y + 60, z}, {0, y, z - 30}, {0, y, z - 70}, {0, y, z - 5}},
          uprightOutline({50, y, z}, {-50, y, z}, 120)};
}

// Every exit of the room open.
void openAll(KitRoom& room) {
  // Exit n's state lives in initial word 2 + n.
  for (const KitExit& exit : room.exits) room.initialWords[2 + exit.number] = kKitExitOpen;
}

std::string scriptPath(const KitRoom& room) { return "levels/" + room.name + "/" + room.leaf() + ".sct"; }

std::string yardScript() {
  const std::string type = std::to_string(kitGame().enemyType);
  // The two enemies and the key are created only while the word entries equals 1. The islander is
  // frozen right after it is created.
  const std::string init = R"(
      if (word(entries) == 1) {
        word(foe) = call create_enemy()" + type + ", 0, addr(foeSpot), " + std::to_string(kFoeFacingKitPaths) + R"()
        word(islander) = call create_enemy()" + type + ", 0, addr(islandSpot), " + std::to_string(kIslandFacing) + R"()
        call freeze_enemy(word(islander))
        call add_item_to_char(call get_vemur_char(), )" + std::to_string(kKitStoreKey) + R"(, 1, 0)
      }
)";
  const std::string data = "      foe: word 0\n      islander: word 0\n      foeSpot: " + spotWords(kKitYardFoeSpot) +
                           "\n      islandSpot: " + spotWords(kKitYardIslandSpot) + "\n";
  return kitRoomScriptText(init, data, "");
}

std::string bellScript() {
  // Sets SMACKER_X and SMACKER_Y before play_2d_anim, so the bell film plays at (900, 40).
  const std::string init = "      var(SMACKER_X) = " + std::to_string(kBellX) + "\n      var(SMACKER_Y) = " +
                           std::to_string(kBellY) + "\n      call play_2d_anim(addr(bell), 1, 0, 0)\n";
  return kitRoomScriptText(init, "      bell: string \"BellRing\"\n", "");
}

EngFile bellEng() {
  EngFile eng;
  eng.events = {engEvent(kKitPauseEvent, "", {"T_PAUSE"})};
  eng.topics = {engTopic("T_PAUSE", {"BREAK"})};
  return eng;
}

SmackerWriter bellFilm() {
  SmackerWriter film = smkMixedFilm(2, 32, 32, 4, 24, SmkBlockMix{}, {0});
  film.frameRate = 100;
  return film;
}

}  // namespace

std::vector<KitRoom> kitPathRooms() {
  KitRoom yard = pathRoom("hof", "Hof", 0);
  yard.exits = {leftExit(yard, 0, kKitStartRoom, 2, 0), rightExit(yard, 1, kKitGate, 0, 1)};
  yard.script = scriptPath(yard);

  KitRoom gate = pathRoom("tor", "Tor", 1);
  gate.exits = {leftExit(gate, 0, kKitYard, 1, 0), rightExit(gate, 1, kKitBellRoom, 0, 1),
                backExit(gate, 2, kKitRingNorth, 0, 2)};

  KitRoom bell = pathRoom("glocke", "Glocke", 2, 400);
  bell.width = kKitBellRoomWidth;
  bell.exits = {leftExit(bell, 0, kKitGate, 1, 0)};
  bell.wallZones = {{kKitBellZone, lyingOutline(300, -200, 380, -120, 0)}};
  bell.script = scriptPath(bell);

  const std::vector<std::string> ring = {kKitRingNorth, kKitRingEast, kKitRingSouth, kKitRingWest};
  const std::vector<std::string> ringNames = {"Nord", "Ost", "Sued", "West"};
  std::vector<KitRoom> rooms = {yard, gate, bell};
  for (std::size_t i = 0; i < ring.size(); ++i) {
    // The leaf is the ring name from its sixth character on; pathRoom puts "pfad/" in front again.
    KitRoom room = pathRoom(ring[i].substr(5), ringNames[i], static_cast<std::uint8_t>(3 + i));
    // The left exit leads to the previous ring room and the right exit to the next. For north (i =
    // 0), (i + 3) % 4 gives west and (i + 1) % 4 gives east.
    room.exits = {leftExit(room, 0, ring[(i + 3) % 4], 1, 0), rightExit(room, 1, ring[(i + 1) % 4], 0, 1)};
    if (ring[i] == kKitRingSouth) room.exits.push_back(backExit(room, 2, kKitMissingRoom, 0, 2));
    if (ring[i] == kKitRingWest) room.exits.push_back(backExit(room, 1, kKitMissingRoom, 0, 2));
    rooms.push_back(room);
  }

  KitRoom missing = pathRoom("gewoelbe", "Gewoelbe", 7);
  missing.exits = {leftExit(missing, 0, kKitRingSouth, 2, 0)};
  // Word 0 selects the variant here, as word 0 does for the dockside variant.
  missing.initialWords[0] = kKitMissingVariant;
  rooms.push_back(missing);
  // Runs after every exit has been added, so the back exits are opened too.
  for (KitRoom& room : rooms) openAll(room);
  return rooms;
}

KitRoom kitDocksideVariant() {
  KitRoom room = kitGame().dockside;
  // Adds exit 2 at x −360, leading to exit 0 of the yard through door set 1.
  room.exits.push_back({2, kKitYard, 0, 1, {{-360, 55, -100}, {-330, 0, -100}, {-290, 0, -100}, {-355, 0, -100}},
                        uprightOutline({-360, 0, -50}, {-360, 0, -150}, 110)});
  room.initialWords[0] = kKitDocksideVariant;
  // Opens only the new exit 2; the dockside's other exit words stay as kitGame set them.
  room.initialWords[2 + 2] = kKitExitOpen;
  return room;
}

std::string kitPathLevelsText(const std::vector<const KitRoom*>& more) {
  const KitGame& kit = kitGame();
  const KitRoom dockside = kitDocksideVariant();
  std::vector<const KitRoom*> rooms = kit.rooms();
  for (const KitRoom*& room : rooms) {
    // Replaces the start room with the local variant by pointer. The variant is used by
    // levelsTextWith before this call returns.
    if (room->name == kKitStartRoom) room = &dockside;
  }
  for (const KitRoom* room : kit.pathRooms()) rooms.push_back(room);
  rooms.insert(rooms.end(), more.begin(), more.end());
  return levelsTextWith(rooms);
}

std::vector<KitDoorKey> kitGateDoors() {
  // Two doors of Pfad/Tor: exit 1 opens with kKitStoreKey, which the yard script puts into the
  // Vemur character's inventory, and exit 2 opens with kKitGateBackKey.
  return {{"Pfad", "Tor", 1, kKitStoreKey, {250, 0, 0}, 1}, {"Pfad", "Tor", 2, kKitGateBackKey, {0, 30, 230}, 1}};
}

MinimalGameFolder writeKitPathGame(const std::string& folder) {
  MinimalGameFolder game = writeDemoGame(folder);
  const KitGame& kit = kitGame();
  std::vector<const KitRoom*> written;
  for (const KitRoom* room : kit.pathRooms()) {
    // kKitMissingRoom stays out of the written rooms, and writeKitPathGame adds no data files for
    // it.
    if (room->name != kKitMissingRoom) written.push_back(room);
  }
  addKitPathRooms(game, written);
  const KitRoom dockside = kitDocksideVariant();
  const KitRoom& yard = kit.room(kKitYard);
  const KitRoom& bell = kit.room(kKitBellRoom);
  addDataFiles(game, {{"levels/" + dockside.name + "/rep" + std::to_string(kKitDocksideVariant) + ".pak",
                       kitRoomPak(dockside)},
                      {yard.script, sctBytes(yardScript(), scriptNames())},
                      {bell.script, sctBytes(bellScript(), scriptNames())},
                      {"levels/" + bell.name + "/bellring.smk", bellFilm().bytes()},
                      {"levels/" + bell.name + "/glocke.eng", writeEng(bellEng())}});
  // Written before by the kit game; listed there already.
  const std::string data = game.folder + "/halvex/";
  // Replaces the demo levels file, so every room, the path rooms and the dockside variant appear
  // in one list.
  writeFileAt(data + kDemoLevels, sctBytes(kitPathLevelsText(), scriptNames()));
  writeFileAt(data + kDemoDoorKeys, demoDoorKeys(kitGateDoors()).bytes());
  return game;
}

}  // namespace kit
