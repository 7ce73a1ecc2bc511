#pragma once
// The session state of a saved game, written from its field table for the
// tests of its reader. All numbers little-endian; a bool one byte; an int64
// the low word first; a Vec3 three float bit patterns; a string a uint32
// byte count and the bytes; a list a uint32 count and its elements; a part
// block a uint32 byte count and its bytes. Fields in this order, each
// written only from the version given:
//    1 version u32                       20 room words: count, (string, i32, i32)
//    2 room name string                  21 level words: the same
//    3 room variant i32 (6)              22 script: bool present, count, i32 words
//    4 tick i64                          23 loaded animations: count, strings
//    5 view x, y                         24 sound number, animation number
//    6 scripted scroll bool              25 result handles: count, (i32, i32);
//    7 scroll target x, y                   handle counter, random state, timer
//    8 input system                      26 dialogue (2): count (string, i32);
//    9 room changes                         count (i32, string); string; 5 × i32
//   10 music string                      27 items (3): bool present, block
//   11 character counter, handle         28 magic block (4)
//      counter, hero index, hero id      29 combat block (5)
//   12 party: count, (u32 id, bool)      30 story block (6)
//   13 characters: count, records        31 command lists (7): count, records
//   14 room animations: count, records   32 generators block (8)
//   15 waypoints: count, Vec3            33 room memory (11): count, (string,
//   16 remembered positions: count,         count, records)
//      (string, i32 id, x, y, z: i32,    34 party memory (12): count, 6 × i32
//      float before version 6)           35 scroll speed, scroll follow (13)
//   17 looping sounds: count, (u32 id,   36 local timer start i64 (17)
//      u32 set, u32 entry, bool, Vec3)   37 effect paths (18): count, (Vec3,
//   18 game variables: u32 102, i32 each    float, i32, count, Vec3)
//   19 typed words: count, 4 × i32       38 room clearance (19): 3 × i32, bool
// Character record: id, handle, name, three flags, model name, default
// status, animation name, status, time (float), restart flag, position,
// facing, path (count, Vec3), path index, arrival and run flags, motion
// (u8), target exit, followed id, waypoints (count, i32), waypoint cursor,
// drift Vec3, drift flag, four hit-point and magic words; speed factor
// float (4); two shield words, two flags, target id (5); exit to unlock (22).
// Room-animation record: id, name, film path, x, y, loop flag, start tick
// i64, frame count, milliseconds per frame (double's 8 bytes); play-flag
// address and stopped flag (6); tick of the last frame change i64 (14).
// Remembered character: id, handle, name, Vec3, float facing, keep flag (20).

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/kit/byte_writer.h"
#include "tests/kit/point3.h"

namespace kit {

struct KitSavedCharacter {
  std::int32_t id = 0;
  std::int32_t handle = 0;
  std::string name;
  std::uint8_t party = 0, hostile = 0, removed = 0;
  std::string model;
  std::int32_t defaultStatus = 1;
  std::string animation;
  std::int32_t status = 1;
  float time = 0.0f;
  std::uint8_t restart = 0;
  Point3 position;
  float facing = 0.0f;
  std::vector<Point3> path;
  std::int32_t pathIndex = 0;
  std::uint8_t arrival = 0, run = 0, motion = 0;
  std::int32_t targetExit = -1;
  std::int32_t followed = 0;
  std::vector<std::int32_t> waypoints;
  std::int32_t waypointCursor = 0;
  Point3 drift;
  std::uint8_t driftFlag = 0;
  std::int32_t hitPoints = 0, maxHitPoints = 0, magic = 0, maxMagic = 0;
  float speed = 1.0f;
  std::int32_t shield = 0, maxShield = 0;
  std::uint8_t flag = 0, dead = 0;
  std::int32_t target = 0;
  std::int32_t unlockExit = -1;
};

struct KitSavedAnimation {
  std::int32_t id = 0;
  std::string name;
  std::string film;
  std::int32_t x = 0, y = 0;
  std::uint8_t loop = 0;
  std::int64_t startTick = 0;
  std::int32_t frameCount = 1;
  double msPerFrame = 100.0;
  std::int32_t playFlag = 0;
  std::uint8_t stopped = 0;
  std::int64_t lastChange = 0;
};

struct KitRememberedPosition {
  std::string room;
  std::int32_t id = 0;
  float x = 0, y = 0, z = 0;  // written as floats before version 6, else truncated to int32
};

struct KitLoopingSound {
  std::uint32_t id = 0, set = 0, entry = 0;
  std::uint8_t hasPosition = 0;
  Point3 position;
};

struct KitRememberedCharacter {
  std::int32_t id = 0, handle = 0;
  std::string name;
  Point3 position;
  float facing = 0.0f;
  std::uint8_t keep = 0;
};

struct KitEffectPath {
  Point3 position;
  float radius = 0.0f;
  std::int32_t cursor = 0;
  std::vector<Point3> points;
};

struct KitSessionState {
  std::uint32_t version = 22;
  std::string room;
  std::int32_t variant = 0;
  std::int64_t tick = 0;
  std::int32_t viewX = 0, viewY = 0;
  std::uint8_t scrolling = 0;
  std::int32_t scrollX = 0, scrollY = 0;
  std::int32_t inputSystem = 1;
  std::int32_t roomChanges = 0;
  std::string music;
  std::int32_t characterCounter = 1, handleCounter = 1000, heroIndex = 0, heroId = 0;
  std::vector<std::pair<std::uint32_t, std::uint8_t>> party;
  std::vector<KitSavedCharacter> characters;
  std::vector<KitSavedAnimation> animations;
  std::vector<Point3> waypoints;
  std::vector<KitRememberedPosition> positions;
  std::vector<KitLoopingSound> sounds;
  std::uint32_t globalCount = 102;
  std::vector<std::int32_t> globals = std::vector<std::int32_t>(102, 0);
  std::vector<std::vector<std::int32_t>> typedWords;  // owner, kind, index, value
  std::vector<std::pair<std::string, std::pair<std::int32_t, std::int32_t>>> roomWords;   // name, index, value
  std::vector<std::pair<std::string, std::pair<std::int32_t, std::int32_t>>> levelWords;  // name, index, value
  std::uint8_t scriptPresent = 0;
  std::vector<std::int32_t> dataWords;
  std::vector<std::string> loadedAnimations;
  std::int32_t soundNumber = 1, animationNumber = 1;
  std::vector<std::pair<std::int32_t, std::int32_t>> resultHandles;
  std::int32_t resultCounter = 1;
  std::uint32_t randomState = 0x5EED1999;
  std::int32_t localTimer = 0;
  std::vector<std::pair<std::string, std::int32_t>> topics;
  std::vector<std::pair<std::int32_t, std::string>> dialogNames;
  std::string defaultDialog = "NULL";
  std::vector<std::int32_t> dialogueWords = {0, -1, 1, 0, 1};  // pause, reply, input system, changes, speech
  std::uint8_t itemsPresent = 0;
  Bytes items;
  Bytes magic;       // default: freshMagicPart()
  Bytes combat;
  Bytes story;       // default: storyPartBytes of an empty part
  Bytes commandLists;  // field 31 as it stands: default a count of 0
  Bytes generators;    // default: generatorPart(1, {})
  std::vector<std::pair<std::string, std::vector<KitRememberedCharacter>>> roomMemory;
  std::vector<std::vector<std::int32_t>> partyMemory;  // handle and five words
  std::int32_t scrollSpeed = 0, scrollFollow = 0;
  std::int64_t timerStart = 0;
  std::vector<KitEffectPath> effectPaths;
  std::int32_t probeCount = 0, probeIndex = 0, unreachable = 0;
  std::uint8_t cleared = 0;

  std::optional<std::uint32_t> characterCount;  // written instead of the list's length
  std::optional<std::uint32_t> musicLength;     // written instead of the music's length
  Bytes extra;                                  // appended after the last field
};

// The state with its parts set to their defaults (fresh magic, empty
// story, no command lists, no generators) for the room.
KitSessionState kitSessionState(const std::string& room);
Bytes sessionStateBytes(const KitSessionState& state);
// A magic part of a fresh magic system (version 2, 53 bytes), or with
// owned elements and orbs held by characters.
Bytes freshMagicPart(const std::vector<std::int32_t>& owned = {},
                     const std::vector<std::pair<std::int32_t, std::int32_t>>& held = {});

}  // namespace kit
