#pragma once
// A player's intent as the World receives it: the input schemes, spell
// aiming, play aids, input sequences, the HUD and the developer tools
// append commands; the game session logs each one and queues it on the
// World, which carries the queue out at the start of its next tick.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/vec3.h"

namespace halvex::game {

// Command kinds.
enum PlayerCommandKind : std::uint8_t {
  kCommandNone = 0,
  kCommandWalk = 1,
  kCommandDirection = 2,
  kCommandHalt = 3,
  kCommandExit = 4,
  kCommandAction = 5,
  kCommandSelectHero = 6,
  kCommandAllHeroes = 7,
  kCommandNextHero = 8,
  kCommandTalk = 9,
  kCommandDialogueOn = 10,
  kCommandAnswer = 11,
  kCommandCompanions = 12,
  kCommandLeaveTrader = 13,
  kCommandOrb = 14,
  kCommandCast = 15,
  kCommandShotAllowance = 16,
};

struct PlayerCommand {
  std::uint8_t kind = kCommandNone;
  Vec3 point;                 // walking goal (1), point of an aimed action (5) or a cast (15)
  Vec3 direction;             // walking direction (2); x and z only
  bool running = false;       // 1, 2, 4
  std::int32_t exit = -1;     // door number (4)
  std::int32_t heroIndex = -1;  // index into the party (6, 14)
  bool addToSelection = false;  // 6
  std::uint8_t action = 0;    // combat action 0 to 10 (5)
  std::int32_t target = 0;    // character id, 0 none (5, 9, 15)
  bool answer = false;        // yes (11)
  std::vector<std::int32_t> companions;  // chosen character ids (12)
  std::int32_t orb = -1;       // element 0 to 7; -1 keep the held one, -2 the one held before (14)
  std::int32_t orbLevel = -1;  // -1 unchanged (14)
  std::int32_t value = 0;      // ranged-shot allowance (16)
  bool areaCast = false;       // 15
  bool hasPoint = false;       // the action carries point (5)
};

// The text of the log line "Befehl %s": "gehe zu 1 2 3", "Aktion 2 Ziel 7",
// …; "nichts" for kinds 0, 14, 15, 16 and unknown kinds. At most 159 bytes.
std::string describePlayerCommand(const PlayerCommand& command);

// A command of kind 5 with the action and target, everything else default.
// A command of that kind with every other field at its default.
PlayerCommand commandOfKind(std::uint8_t kind);

PlayerCommand makeActionCommand(std::uint8_t action, std::int32_t target);

// A command of kind 14: the party member at the hero index (-1 the
// selected one) takes the element's orb at the level (-1 unchanged).
PlayerCommand makeOrbCommand(std::int32_t orb, std::int32_t level, std::int32_t heroIndex);

// A command of kind 15: the hero casts its held element at the target,
// else at the point, or as an area spell around itself.
PlayerCommand initCastCommand(bool areaCast, std::int32_t target, Vec3 point);

// A command of kind 1 to the point, walking or running, everything else
// default.
PlayerCommand makeWalkCommand(Vec3 point, bool running);

// A command of kind 4 through the exit of that door number, walking or
// running, everything else default.
PlayerCommand makeExitCommand(std::int32_t door, bool running);

}  // namespace halvex::game
