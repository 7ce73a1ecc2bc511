/*
 * Turns player commands into the German text of their log line, and builds commands of single
 * kinds: each factory starts from a default PlayerCommand and sets only the fields that kind uses.
 */
#include "engine/world/player_command.h"

#include <cstdio>

namespace halvex::game {
namespace {

// snprintf cuts longer texts and still ends the buffer with a terminator, so a log line holds at
// most 159 bytes.
constexpr std::size_t kTextBuffer = 160;

template <class... Args>
std::string formatted(const char* format, Args... args) {
  char text[kTextBuffer];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

// Shared by the direction and exit texts, which both note running as a trailing word.
const char* runningSuffix(const PlayerCommand& command) { return command.running ? " laufend" : ""; }

}  // namespace

std::string describePlayerCommand(const PlayerCommand& command) {
  switch (command.kind) {
    case kCommandWalk:
      // Coordinates are printed rounded to whole units; the floats are passed as double, as
      // printf's %f expects.
      return formatted("%s zu %.0f %.0f %.0f", command.running ? "laufe" : "gehe", double{command.point.x},
                       double{command.point.y}, double{command.point.z});
    case kCommandDirection:
      return formatted("Richtung %.2f %.2f%s", double{command.direction.x}, double{command.direction.z},
                       runningSuffix(command));
    case kCommandHalt:
      return "halt";
    case kCommandExit:
      return formatted("Ausgang %d%s", command.exit, runningSuffix(command));
    case kCommandAction:
      // The action byte is passed as an int to match %d.
      return formatted("Aktion %d Ziel %d", int{command.action}, command.target);
    // Party indices are shown counted from 1, so index 0 logs "Held 1" and -1 logs "Held 0".
    case kCommandSelectHero:
      // The index comes from input; one more than the largest int32 is
      // still shown, not wrapped.
      return formatted("Held %lld%s", static_cast<long long>(command.heroIndex) + 1,
                       command.addToSelection ? " dazu" : "");
    case kCommandAllHeroes:
      return "alle Helden";
    case kCommandNextHero:
      return "nächster Held";
    case kCommandTalk:
      return formatted("ansprechen %d", command.target);
    case kCommandDialogueOn:
      return "Dialog weiter";
    case kCommandAnswer:
      return command.answer ? "Dialog ja" : "Dialog nein";
    case kCommandCompanions:
      // Only the number of chosen companions is logged, not their ids.
      return formatted("Gefährten %zu", command.companions.size());
    case kCommandLeaveTrader:
      return "Händler verlassen";
    default:
      return "nichts";
  }
}

// Suits kinds whose log text reads no other field, such as 3, 7, 8, 10 and 13.
PlayerCommand commandOfKind(std::uint8_t kind) {
  PlayerCommand command;
  command.kind = kind;
  return command;
}

PlayerCommand makeActionCommand(std::uint8_t action, std::int32_t target) {
  PlayerCommand command;
  command.kind = kCommandAction;
  command.action = action;
  command.target = target;
  return command;
}

// The values are stored unchecked, so the -1 and -2 meanings of orb and level reach the World as
// given.
PlayerCommand makeOrbCommand(std::int32_t orb, std::int32_t level, std::int32_t heroIndex) {
  PlayerCommand command;
  command.kind = kCommandOrb;
  command.orb = orb;
  command.orbLevel = level;
  command.heroIndex = heroIndex;
  return command;
}

// All three inputs are stored as given; nothing here chooses between the target, the point and the
// area cast.
PlayerCommand initCastCommand(bool areaCast, std::int32_t target, Vec3 point) {
  PlayerCommand command;
  command.kind = kCommandCast;
  command.areaCast = areaCast;
  command.target = target;
  command.point = point;
  return command;
}

PlayerCommand makeWalkCommand(Vec3 point, bool running) {
  PlayerCommand command;
  command.kind = kCommandWalk;
  command.point = point;
  command.running = running;
  return command;
}

PlayerCommand makeExitCommand(std::int32_t door, bool running) {
  PlayerCommand command;
  command.kind = kCommandExit;
  command.exit = door;
  command.running = running;
  return command;
}

}  // namespace halvex::game
