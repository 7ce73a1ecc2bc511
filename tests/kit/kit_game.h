#pragma once
// The kit game: the part of the demo game folder (kit::writeDemoGame) that
// makes it a small whole game for the World to run on. kit::kitGame() says
// what is written, so tests compare the engine's answers with these values
// instead of repeating numbers, and a change of the kit game changes them in
// one place.
//
// Two areas beside the demo's (area table rows 2 and 3 of levels.sct):
//   tessival: rooms dockside (the new game's start room) and markt
//   ovlen:    rooms h_camptp (the camp room), arena (kit_arena.h),
//             lager (a store with items on its floor, kit_items.h) and
//             turm (a hostile caster, kit_turm.h)
// Exits: dockside 1 <-> markt 1, markt 2 <-> h_camptp 2 (an exit leads to
// the exit of the same number in its target room); arena 1 leads to
// h_camptp 2, and no exit leads back; lager 0 leads to arena 1; turm 1
// leads to h_camptp 2, and no exit leads back.
//
// Every room has the same plan, written from a kit::RoomSpec
// (kit_rooms.h): faces in this order
//   0 floor 0, the ground:  KitRoom::ground
//   1 floor 1, raised:      KitRoom::raised, behind the ground; a step joins
//                           the ground's back edge (z = ground.z1, edge 2)
//                           to the raised floor's front edge (edge 0)
//   2 floor 2, the island:  KitRoom::island, linked to nothing (area 1 of
//                           the mesh), lying beside the other two
//   3, 4, … the exits:      KitRoom::exits in order, each facing into the room
//   then click zone 7:      KitRoom::clickZone, lying on a floor
//   then collision zone 20: KitRoom::collisionZone, an upright board (click
//                           zone face of id 20) facing −z
//   then the wall zones:    KitRoom::wallZones in order (click zone faces of
//                           ids 18 to 25), the arena's only
//   then the ledges:        KitRoom::ledges, each the upper side of a solid
//                           (a face of kind byte 0: no floor of the walk
//                           data, so reached by no link), the arena's only
// and door set k = the points of the exit whose doorSet is k.
//
// Exit flag words from the area table (keys 12 + 4n): dockside exit 1 is 2
// (open), markt exit 2 is 0x12 (open, but the clearance check never opens
// it again once a room entry has cleared the open bit), h_camptp exit 2 is
// 6 (open and closed: barred); markt exit 1 starts at 0. markt's variant
// word (key 4) is 2, and the room has a rep2.pak beside markt.pak (the same
// room, its picture with a banner).
//
// Room scripts: dockside and markt have levels/<area>/<room>/<room>.sct with
// scripts 0, 1 and 2 (kit_room_scripts.h), arena has one that puts its foe
// down (kit_arena.h), lager one that lays its items out (kit_items.h),
// turm one that puts its caster down (kit_turm.h);
// h_camptp has none. markt's
// initial script starts its room animations, Smacker films beside its room
// file, one of them missing (kit_room_films.h).
//
// Characters (kit_characters.h), each with a character script that sets HP
// (typed kind 3, offset 28) and MAGIC (offset 32) of object 1 and an
// override table of movement animations:
//   hero       "HVEMUR", folder vemur: handle 0x10000 and display name
//              "Vemur" by the first handle name
//   companion  "HISMERA", folder ismera (a folder with a portrait of its
//              own, 5): handle 0x50000 and display name "Ismera", a hero
//              row with its camp position in h_camptp
//   enemy      the template "fraeuber" (enemy type 2), folder raeuber
//   thief      the template "fstrolch" (secondEnemyType 4), folder strolch:
//              the market's second robber
//   chest      "BKISTE", folder kiste: a 10-frame idle that does not loop
// The general animations chars/anims/ustand.anm, walk.anm (speed 5) and
// run.anm are shared.
//
// levels/map.sct gains three places after the demo's two, one of them with
// its area written in capitals.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/kit/point3.h"
#include "tests/kit/room_camera_writer.h"
#include "tests/kit/room_writer.h"

namespace kit {

inline constexpr const char* kKitStartRoom = "tessival/dockside";
inline constexpr const char* kKitMarket = "tessival/markt";
inline constexpr const char* kKitCampRoom = "ovlen/h_camptp";
inline constexpr const char* kKitArenaRoom = "ovlen/arena";
inline constexpr const char* kKitStoreRoom = "ovlen/lager";

// Ids of the zone faces every kit room has.
inline constexpr std::uint8_t kKitClickZone = 7;
inline constexpr std::uint8_t kKitCollisionZone = 20;
// The arena's wall zones, one per id.
inline constexpr std::uint8_t kKitFirstWallZone = 18;
inline constexpr std::uint8_t kKitLastWallZone = 25;

// A floor rectangle x0..x1 by z0..z1 at height y, written as floorRect.
struct KitFloor {
  float x0 = 0.0f;
  float z0 = 0.0f;
  float x1 = 0.0f;
  float z1 = 0.0f;
  float y = 0.0f;

  Point3 centre() const { return {(x0 + x1) / 2.0f, y, (z0 + z1) / 2.0f}; }
};

// A collision face on a wall: a click zone face of id 18 to 25, which a
// missile that hits it sets as global_collision_type.
struct KitWallZone {
  std::uint8_t id = 0;
  std::vector<Point3> outline;
};

struct KitExit {
  std::uint8_t number = 0;      // the door number of floor data, scripts and flag words
  std::string target;           // "area/room", lower case
  std::uint8_t targetExit = 0;  // where the walker arrives in the target room
  std::uint8_t doorSet = 0;     // the room's door set of this exit
  // A on the door; B, the approach point, where arrivals start; C, the
  // arrival point inside, where they walk to; D, the walk target of those
  // who leave, just before the door.
  DoorSetSpec points;
  std::vector<Point3> outline;  // the exit face, facing into the room
};

// An exit's flag word (KitRoom::initialWords): the exit is open.
inline constexpr std::int32_t kKitExitOpen = 2;

struct KitRoom {
  std::string name;      // "tessival/dockside": lower case, the key of every per-room word
  std::string areaName;  // as levels.sct stores them: "Tessival"
  std::string roomName;  // "Dockside"
  std::uint8_t area = 0;  // positions in the area table
  std::uint8_t room = 0;
  std::uint32_t width = 640;  // the picture
  std::uint32_t height = 480;
  CameraSection camera;
  KitFloor ground;  // floor 0
  KitFloor raised;  // floor 1, higher; spans the ground's x range
  KitFloor island;  // floor 2
  std::vector<KitExit> exits;
  std::vector<Point3> clickZone;      // id 7
  std::vector<Point3> collisionZone;  // id 20
  std::vector<KitWallZone> wallZones;
  // Flat tops that figures may stand on but the walk data does not list:
  // a figure there stands off every walkable floor.
  std::vector<KitFloor> ledges;
  // The initial per-room words of levels.sct, keys 4, 8, …, 60: key 4 the
  // variant, key 8 room_state, keys 12 to 40 the flag words of exits 0 to 7.
  std::array<std::int32_t, 15> initialWords{};
  std::string script;           // the room script's data path, "" without one
  std::uint32_t variantPak = 0;  // N of a levels/<name>/repN.pak; 0 for none

  const KitExit& exit(int number) const;  // throws for a number the room lacks
  std::int32_t exitWord(int n) const { return initialWords.at(2 + static_cast<std::size_t>(n)); }
  std::string leaf() const;     // the part after "/": "dockside"
  std::string pakPath() const;  // data path of the room's own PAK file
};

// An animation as the store summarises it.
struct KitAnimation {
  std::string path;  // data path, lower case
  std::int32_t frames = 0;
  bool loops = false;
  float speed = 0.0f;
};

// An attack of a character's own (its script's override_attack_anims_table):
// the code's low 16 bits are the attack slot, its name the animation
// chars/<folder>/<lower-case name>.anm, which lasts lastFrame + 1 frames.
struct KitAttack {
  std::int32_t code = 0;
  std::string name;
  std::int32_t hitFrame = 0;
  std::uint32_t lastFrame = 0;
};

// A character and the animation set the World's store gives it. The values
// are the same with and without the catalogue, except handleBase, which
// only the catalogue knows.
struct KitCharacter {
  std::string name;    // as the game creates it: "HVEMUR"
  std::string folder;  // "vemur"
  std::string model;   // chars/vemur/vemur.chr
  std::string script;  // chars/vemur/vemur.sct
  std::int32_t hitPoints = 0;
  std::int32_t magic = 0;
  std::int32_t dexterity = 0;  // written only when not 0 (typed kind 3, offset 12)
  std::int32_t handleBase = 0;                     // the handle id of handle_names_p, 0 without
  std::map<std::int32_t, std::string> overrides;  // the script's override table, slot → lower-case name
  std::vector<KitAttack> attacks;                  // none: the general attacks of gen_anim
  KitAnimation idle;
  KitAnimation walk;
  KitAnimation run;
  float walkSpeed = 0.0f;
  float runSpeed = 0.0f;
  bool idleAnimates = true;
};

// A hero row of chars/charstat.sct read as a camp position.
struct KitCampPosition {
  std::int32_t handle = 0;
  Point3 position;
  float heading = 0.0f;
};

// A record of levels/map.sct.
struct KitMapPlace {
  std::string areaText;  // as written
  std::string roomText;
  std::string room;  // "area/room", lower case
  std::int32_t door = 0;
  std::string label;
  std::int32_t x = 0;  // the two words for the world map screen
  std::int32_t y = 0;
};

struct KitGame {
  KitRoom dockside;  // tessival/dockside, the start room
  KitRoom markt;     // tessival/markt
  KitRoom camp;      // ovlen/h_camptp
  KitRoom arena;     // ovlen/arena
  KitRoom lager;     // ovlen/lager
  KitRoom turm;      // ovlen/turm (kit_turm.h)
  KitRoom vemhouse;  // tessival/vemhouse, of the tutorial variant only (kit_tutorial.h)
  KitRoom veminner;  // tessival/veminner, of the tutorial variant only
  std::vector<KitRoom> paths;  // the area pfad, of the path variant only (kit_paths.h)
  KitCharacter hero;
  KitCharacter companion;
  KitCharacter enemy;  // created by its template's name
  KitCharacter chest;
  std::int32_t enemyType = 0;  // the template's index in chartemp.sct
  KitCharacter thief;  // a second robber, created by its template's name
  std::int32_t secondEnemyType = 0;  // the thief's template
  std::vector<KitCampPosition> campPositions;
  std::vector<KitMapPlace> mapPlaces;  // the kit game's, after the demo's two

  std::vector<const KitRoom*> rooms() const;  // dockside, markt, camp, arena, lager, turm, halle (kit_hall.h)
  std::vector<const KitRoom*> tutorialRooms() const;  // vemhouse, veminner
  std::vector<const KitRoom*> pathRooms() const;      // paths
  // Of any list; throws for another name.
  const KitRoom& room(const std::string& name) const;
  std::vector<const KitCharacter*> characters() const;  // hero, companion, enemy, chest, thief
};

const KitGame& kitGame();

}  // namespace kit
