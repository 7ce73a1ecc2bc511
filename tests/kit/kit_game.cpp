/*
 * Builds the kit game's description. File-local factories fill each room and character by hand,
 * and completed() derives each character's paths and speeds from its folder and animations.
 * makeKitGame() gathers these, the rooms taken from the other kit headers, and the map places into
 * one KitGame. kitGame() keeps that KitGame as a function-local static. The lookups below search
 * by name or number and throw std::invalid_argument when nothing matches.
 */
#include "tests/kit/kit_game.h"

#include <stdexcept>

#include "tests/kit/kit_hall.h"
#include "tests/kit/kit_paths.h"
#include "tests/kit/kit_turm.h"
#include "tests/kit/kit_tutorial.h"

namespace kit {
namespace {

// These bits are OR'd onto kKitExitOpen: camp exit 2's word is 2 | kClosed = 6, and markt exit 2's
// word is 2 | kNeverCleared = 0x12.
constexpr std::int32_t kClosed = 4;
constexpr std::int32_t kNeverCleared = 0x10;

// Sets only eye and target; every other CameraSection field keeps its default.
CameraSection camera(Point3 eye, Point3 target) {
  CameraSection section;
  section.eye = eye;
  section.target = target;
  return section;
}

KitRoom dockside() {
  KitRoom room;
  room.name = kKitStartRoom;
  room.areaName = "Tessival";
  room.roomName = "Dockside";
  room.area = 2;
  room.room = 0;
  room.width = 960;
  room.camera = camera({80, 380, -800}, {80, 0, 40});
  room.ground = {-360, -260, 360, 100, 0};
  room.raised = {-360, 100, 360, 260, 25};
  room.island = {420, -220, 540, -80, -20};  // a boat's deck beside the quay
  // Exit 1 leads to markt's exit 1 through door set 0. Its points sit at x 0 on the raised floor
  // (height 25, back edge z 260): A is 85 up on the door, and B, C and D are at z 230, 190 and
  // 255.
  room.exits = {{1, kKitMarket, 1, 0, {{0, 85, 260}, {0, 25, 230}, {0, 25, 190}, {0, 25, 255}},
                 uprightOutline({50, 25, 260}, {-50, 25, 260}, 120)}};
  room.clickZone = lyingOutline(180, -180, 260, -100, 0);
  room.collisionZone = uprightOutline({-160, 0, -60}, {-260, 0, -60}, 120);
  // Index i of initialWords is key 4(i + 1), so index 3 is key 16, the word exitWord(1) reads;
  // dockside's exit 1 starts open.
  room.initialWords[3] = kKitExitOpen;
  room.script = "levels/tessival/dockside/dockside.sct";
  return room;
}

KitRoom markt() {
  KitRoom room;
  room.name = kKitMarket;
  room.areaName = "Tessival";
  room.roomName = "Markt";
  room.area = 2;
  room.room = 1;
  room.camera = camera({60, 360, -680}, {60, 0, 40});
  room.ground = {-300, -220, 300, 120, 0};
  room.raised = {-300, 120, 300, 260, 30};
  room.island = {350, -180, 430, -60, 40};  // a stage behind a fence
  // Exit 1 uses door set 0 and exit 2 uses door set 1, so this room has two door sets.
  room.exits = {
      {1, kKitStartRoom, 1, 0, {{-300, 55, -100}, {-270, 0, -100}, {-230, 0, -100}, {-295, 0, -100}},
       uprightOutline({-300, 0, -50}, {-300, 0, -150}, 110)},
      {2, kKitCampRoom, 2, 1, {{200, 90, 260}, {200, 30, 230}, {200, 30, 190}, {200, 30, 255}},
       uprightOutline({250, 30, 260}, {150, 30, 260}, 120)},
  };
  room.clickZone = lyingOutline(-220, 170, -140, 230, 30);
  room.collisionZone = uprightOutline({200, 0, -40}, {80, 0, -40}, 100);
  // Index 0 is key 4; with variantPak 2 it selects levels/tessival/markt/rep2.pak.
  room.initialWords[0] = 2;  // the variant: rep2.pak
  // Index 4 is exit 2's word, 2 | 0x10 = 0x12; exit 1's word at index 3 is left at 0.
  room.initialWords[4] = kKitExitOpen | kNeverCleared;
  room.script = "levels/tessival/markt/markt.sct";
  room.variantPak = 2;
  return room;
}

KitRoom camp() {
  KitRoom room;
  room.name = kKitCampRoom;
  room.areaName = "Ovlen";
  room.roomName = "H_Camptp";
  room.area = 3;
  room.room = 0;
  room.camera = camera({-60, 360, -640}, {-60, 0, 40});
  room.ground = {-280, -180, 280, 120, 0};
  room.raised = {-280, 120, 280, 250, 40};
  room.island = {-420, -140, -330, -40, 20};  // a rock in the stream
  room.exits = {{2, kKitMarket, 2, 0, {{280, 55, -70}, {250, 0, -70}, {210, 0, -70}, {275, 0, -70}},
                 uprightOutline({280, 0, -120}, {280, 0, -20}, 110)}};
  room.clickZone = lyingOutline(-200, -120, -120, -40, 0);  // the fire pit
  room.collisionZone = uprightOutline({100, 0, 60}, {-20, 0, 60}, 100);
  // Exit 2 is open and closed at once, which is 6. No script is set, so room.script stays empty.
  room.initialWords[4] = kKitExitOpen | kClosed;
  return room;
}

// A flat ground where the hero arrives at exit 1 (arrival point x −330)
// beside the arena's foe. Beyond the low barrier on the right a ledge 150
// up hangs over the island (the pit's floor), and the back wall holds the
// collision faces 18 to 25, 100 wide each, from left to right.
KitRoom arena() {
  KitRoom room;
  room.name = kKitArenaRoom;
  room.areaName = "Ovlen";
  room.roomName = "Arena";
  room.area = 3;
  room.room = 1;
  room.camera = camera({0, 400, -700}, {0, 0, 40});
  room.ground = {-400, -260, 400, 200, 0};
  room.raised = {-400, 200, 400, 300, 20};
  room.island = {460, -200, 560, -100, 0};  // a ledge beyond the barrier
  room.exits = {{1, kKitCampRoom, 2, 0, {{-400, 55, 0}, {-370, 0, 0}, {-330, 0, 0}, {-395, 0, 0}},
                 uprightOutline({-400, 0, 50}, {-400, 0, -50}, 110)}};
  room.clickZone = lyingOutline(200, -200, 280, -120, 0);
  room.collisionZone = uprightOutline({300, 0, 100}, {200, 0, 100}, 100);
  // This gives eight boards, ids 18 to 25, each 100 wide on the raised floor's back edge z = 300
  // at height 20. Id 18 spans x −400 to −300 and id 25 spans 300 to 400, so together they cover
  // the ground's x range.
  for (std::uint8_t id = kKitFirstWallZone; id <= kKitLastWallZone; ++id) {
    const float x0 = room.ground.x0 + 100.0f * static_cast<float>(id - kKitFirstWallZone);
    const float z = room.raised.z1;
    // The right corner comes first, in the same order the collision zone uses, and each board is
    // 200 high.
    room.wallZones.push_back({id, uprightOutline({x0 + 100.0f, room.raised.y, z}, {x0, room.raised.y, z}, 200)});
  }
  room.ledges = {{470, -200, 560, -100, 150}};
  room.initialWords[3] = kKitExitOpen;
  room.script = "levels/ovlen/arena/arena.sct";
  return room;
}

// The store: a flat floor with items lying on it (kit_items.h) and no
// foes; its exit 0 leads to the arena's exit 1.
KitRoom lager() {
  KitRoom room;
  room.name = kKitStoreRoom;
  room.areaName = "Ovlen";
  room.roomName = "Lager";
  room.area = 3;
  room.room = 2;
  room.camera = camera({0, 380, -680}, {0, 0, 40});
  room.ground = {-320, -240, 320, 160, 0};
  room.raised = {-320, 160, 320, 280, 30};
  room.island = {400, -200, 480, -100, 330};  // a shelf out of reach, high above the ground
  room.exits = {{0, kKitArenaRoom, 1, 0, {{-320, 55, 0}, {-290, 0, 0}, {-250, 0, 0}, {-315, 0, 0}},
                 uprightOutline({-320, 0, 50}, {-320, 0, -50}, 110)}};
  room.clickZone = lyingOutline(200, -200, 280, -120, 0);
  room.collisionZone = uprightOutline({250, 0, 100}, {150, 0, 100}, 100);
  // Index 2 is key 12, exit 0's word.
  room.initialWords[2] = kKitExitOpen;
  room.script = "levels/ovlen/lager/lager.sct";
  return room;
}

KitAnimation stand() { return {"chars/anims/stand.anm", 1, true, 0.0f}; }
KitAnimation walk() { return {"chars/anims/walk.anm", 21, true, 5.0f}; }
// The fields are path, frame count, looping and speed; run's speed, 200 / 11, is about 18.2.
KitAnimation run() { return {"chars/anims/run.anm", 12, true, 200.0f / 11.0f}; }

KitCharacter hero() {
  KitCharacter c;
  c.name = "HVEMUR";
  c.folder = "vemur";
  c.hitPoints = 60;
  c.magic = 25;
  c.handleBase = 0x10000;
  // Slot 0 maps to atmen and slot 38 to liegen. The idle is vemur's own 30-frame looping
  // atmen.anm, not the shared stand.anm.
  c.overrides = {{0, "atmen"}, {38, "liegen"}};
  c.idle = {"chars/vemur/atmen.anm", 30, true, 0.0f};
  c.walk = walk();
  c.run = run();
  return c;
}

KitCharacter companion() {
  KitCharacter c;
  c.name = "HISMERA";
  c.folder = "ismera";
  c.hitPoints = 45;
  c.magic = 40;
  c.handleBase = 0x50000;
  c.overrides = {{2, "schleichen"}, {8, "sprint"}};  // ismera has no schleichen: the walk stays general
  c.idle = stand();
  c.walk = walk();
  // At 25 this run outpaces the walk's 5, so completed() keeps 25 as runSpeed.
  c.run = {"chars/ismera/sprint.an2", 16, true, 25.0f};
  return c;
}

KitCharacter enemy() {
  KitCharacter c;
  c.name = "fraeuber";
  c.folder = "raeuber";
  c.hitPoints = 24;
  c.magic = 5;
  // Clumsy: a hero who fights hits them more often than they hit him.
  c.dexterity = -40;
  c.handleBase = 0x60000;
  c.overrides = {{2, "pirschen"}};
  // A plain strike, the thrust and the swings from the left and the right.
  c.attacks = {{0x10000, "Knueppeln", 7, 12}, {0x1000A, "Stossen", 8, 14}, {0x1000C, "Schwingen", 9, 16},
               {0x1000E, "Ausholen", 9, 16}};
  c.idle = stand();
  // The walk speed of 20 exceeds run's 200 / 11, so completed() sets runSpeed to 2 × 20 = 40.
  c.walk = {"chars/raeuber/pirschen.anm", 11, true, 20.0f};
  c.run = run();
  return c;
}

// As clumsy as the enemy, with blows of its own.
KitCharacter thief() {
  // The handleBase stays 0 and the override table stays empty.
  KitCharacter c;
  c.name = "fstrolch";
  c.folder = "strolch";
  c.hitPoints = 24;
  c.magic = 5;
  c.dexterity = -40;
  // Taking the code's low 16 bits, 0x2000A is slot 10; Stechen hits on frame 7 and lasts 12 + 1 =
  // 13 frames.
  c.attacks = {{0x20000, "Pruegeln", 7, 12}, {0x2000A, "Stechen", 7, 12}, {0x2000C, "Schlagen", 9, 16},
               {0x2000E, "Treten", 8, 14}};
  c.idle = stand();
  c.walk = walk();
  c.run = run();
  return c;
}

KitCharacter chest() {
  KitCharacter c;
  c.name = "BKISTE";
  c.folder = "kiste";
  c.hitPoints = 10;
  c.magic = 2;
  c.handleBase = 0x70000;
  c.overrides = {{0, "zu"}};
  // The idle has ten frames and does not loop, and the name starts with 'B', so completed() sets
  // idleAnimates to false.
  c.idle = {"chars/kiste/zu.anm", 10, false, 0.0f};
  c.walk = walk();
  c.run = run();
  return c;
}

// The paths and speeds that follow from the folder and the animations.
KitCharacter completed(KitCharacter c) {
  // For folder vemur this gives chars/vemur/vemur.chr and chars/vemur/vemur.sct.
  c.model = "chars/" + c.folder + "/" + c.folder + ".chr";
  c.script = "chars/" + c.folder + "/" + c.folder + ".sct";
  c.walkSpeed = c.walk.speed;
  // A run slower than the walk is replaced by twice the walk speed, as happens for the enemy.
  c.runSpeed = c.walk.speed > c.run.speed ? c.walk.speed * 2.0f : c.run.speed;
  // The idle counts as still only when it does not loop, has two or more frames, and the name
  // starts with b or B, as for the chest.
  c.idleAnimates = c.idle.loops || c.idle.frames < 2 || (c.name[0] != 'b' && c.name[0] != 'B');
  return c;
}

KitGame makeKitGame() {
  KitGame game;
  game.dockside = dockside();
  game.markt = markt();
  game.camp = camp();
  game.arena = arena();
  game.lager = lager();
  game.turm = kitTurmRoom();
  game.vemhouse = kitVemhouseRoom();
  game.veminner = kitVeminnerRoom();
  game.paths = kitPathRooms();
  game.hero = completed(hero());
  game.companion = completed(companion());
  game.enemy = completed(enemy());
  game.chest = completed(chest());
  game.enemyType = 2;
  game.thief = completed(thief());
  game.secondEnemyType = 4;
  // The handle matches the companion's handleBase 0x50000.
  game.campPositions = {{0x50000, {-100, 0, 30}, 90.0f}};
  // The room field holds the lower-case key even where areaText is written in capitals.
  game.mapPlaces = {
      {"Tessival", "Dockside", kKitStartRoom, 1, "Der Hafen", 330, 330},
      {"TESSIVAL", "Markt", kKitMarket, 1, "Der Markt", 250, 300},
      {"Ovlen", "H_Camptp", kKitCampRoom, 2, "Das Lager", 420, 180},
  };
  return game;
}

}  // namespace

// Returns the first exit with that number; otherwise it throws, for example "kit: tessival/markt
// has no exit 3".
const KitExit& KitRoom::exit(int number) const {
  for (const KitExit& e : exits) {
    if (e.number == number) return e;
  }
  throw std::invalid_argument("kit: " + name + " has no exit " + std::to_string(number));
}

// "tessival/dockside" gives "dockside". Without a slash, find returns npos, npos + 1 wraps to 0,
// and the whole name comes back.
std::string KitRoom::leaf() const { return name.substr(name.find('/') + 1); }

std::string KitRoom::pakPath() const { return "levels/" + name + "/" + leaf() + ".pak"; }

std::vector<const KitRoom*> KitGame::rooms() const {
  // Seven rooms; the last is not a member of KitGame but the room kitHallRoom() returns.
  return {&dockside, &markt, &camp, &arena, &lager, &turm, &kitHallRoom()};
}

std::vector<const KitRoom*> KitGame::tutorialRooms() const { return {&vemhouse, &veminner}; }

// Pointers into paths stay valid only while that vector is neither resized nor destroyed.
std::vector<const KitRoom*> KitGame::pathRooms() const {
  std::vector<const KitRoom*> list;
  for (const KitRoom& r : paths) list.push_back(&r);
  return list;
}

// Searches the main rooms, then the tutorial rooms, then the path rooms. The first name match
// wins, so a name repeated in a later list is never returned from there.
const KitRoom& KitGame::room(const std::string& name) const {
  for (const KitRoom* r : rooms()) {
    if (r->name == name) return *r;
  }
  for (const KitRoom* r : tutorialRooms()) {
    if (r->name == name) return *r;
  }
  for (const KitRoom* r : pathRooms()) {
    if (r->name == name) return *r;
  }
  throw std::invalid_argument("kit: no kit room " + name);
}

std::vector<const KitCharacter*> KitGame::characters() const {
  return {&hero, &companion, &enemy, &chest, &thief};
}

const KitGame& kitGame() {
  // Built by makeKitGame() on the first call; later calls return the same object, so pointers to
  // its members outlive each call.
  static const KitGame game = makeKitGame();
  return game;
}

}  // namespace kit
