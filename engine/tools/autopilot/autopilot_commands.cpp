// The autopilot's command words: one command line of a route split into
// its words and carried out by the handler of its word.

#include <array>
#include <string_view>

#include "engine/core/text_encoding.h"
#include "engine/rules/character_name_key.h"
#include "engine/rules/item_system.h"
#include "engine/script/script_vm.h"
#include "engine/tools/autopilot/autopilot.h"
#include "engine/tools/autopilot/route_step.h"
#include "engine/world/world.h"

namespace halvex {
namespace {

// Ticks commandDoor waits for the exit's open flag before it clicks the exit anyway.
constexpr std::int32_t kExitOpenedLimit = 100;
constexpr std::int32_t kExitTakenLimit = 900;
// Tick limit for a "walk" command to end.
constexpr std::int32_t kWalkLimit = 3000;
// Ticks commandRing waits for the bell to swing back to its first frame.
constexpr std::int32_t kBellLimit = 600;
// The click zone id that commandRing clicks once the bell has swung.
constexpr std::int32_t kBellZone = 18;

}  // namespace

// The line is split into a step, and the first table entry whose word equals the step's word
// handles it. The handler is called through a member pointer, and its bool is the command's
// result. A word with no entry fails with the word in the message.
bool Autopilot::runCommand(const std::string& line) {
  // handler takes the parsed step; needsRoom is false only for "new" and "load", so a route can
  // begin with them before any room exists.
  struct Command {
    std::string_view word;
    bool (Autopilot::*handler)(const RouteStep&);
    bool needsRoom;
  };
  // In the order in which the words are compared.
  static const std::array<Command, 32> commands = {{
      {"new", &Autopilot::commandNew, false},
      {"load", &Autopilot::commandLoad, false},
      {"free", &Autopilot::commandFree, true},
      {"wait", &Autopilot::commandWait, true},
      {"room", &Autopilot::commandRoom, true},
      {"state", &Autopilot::commandState, true},
      {"go", &Autopilot::commandGo, true},
      {"exit", &Autopilot::commandExit, true},
      {"door", &Autopilot::commandDoor, true},
      {"walk", &Autopilot::commandWalk, true},
      {"zone", &Autopilot::commandZone, true},
      {"talk", &Autopilot::commandTalk, true},
      {"answer", &Autopilot::commandAnswer, true},
      {"heal", &Autopilot::commandHeal, true},
      {"take", &Autopilot::commandTake, true},
      {"loot", &Autopilot::commandLoot, true},
      {"equip", &Autopilot::commandEquip, true},
      {"use", &Autopilot::commandUse, true},
      {"buy", &Autopilot::commandBuy, true},
      {"fight", &Autopilot::commandFight, true},
      {"ring", &Autopilot::commandRing, true},
      {"attack", &Autopilot::commandAttack, true},
      {"cast", &Autopilot::commandCast, true},
      {"shoot", &Autopilot::commandShoot, true},
      {"bot", &Autopilot::commandBot, true},
      {"travel", &Autopilot::commandTravel, true},
      {"have", &Autopilot::commandHave, true},
      {"at", &Autopilot::commandAt, true},
      {"ended", &Autopilot::commandEnded, true},
      {"look", &Autopilot::commandLook, true},
      {"words", &Autopilot::commandWords, true},
      {"exits", &Autopilot::commandExits, true},
  }};
  // The step carries the command word, its argument strings and step.number, which the handlers
  // use as their numeric argument.
  const RouteStep step = splitRouteStep(line);
  for (const Command& command : commands) {
    if (command.word != step.word) continue;
    // Checked before the handler runs, so no room-bound handler starts with world.room null.
    if (command.needsRoom && world.room == nullptr) return fail("kein Raum geladen");
    return (this->*command.handler)(step);
  }
  return fail("unbekannter Befehl " + step.word);
}

// Clears the item records before the new game starts; never fails.
bool Autopilot::commandNew(const RouteStep&) {
  items.reset();
  world.startNewGame();
  return true;
}

bool Autopilot::commandLoad(const RouteStep& step) { return loadPlaythrough(step.arguments[0]); }

// The first argument is the tick limit, with kFreeLimit given to wordAsInt as its fallback.
bool Autopilot::commandFree(const RouteStep& step) { return waitFree(wordAsInt(step.arguments[0], kFreeLimit)); }

// Waits for the room named by the first argument; the second argument is the limit.
bool Autopilot::commandRoom(const RouteStep& step) {
  return waitUntil(roomReachedCondition(step.arguments[0]), wordAsInt(step.arguments[1], kFreeLimit));
}

// Arguments: room name, the value that leadingInt reads from the second word, and a tick limit.
bool Autopilot::commandState(const RouteStep& step) {
  return waitUntil(roomStateCondition(step.arguments[0], leadingInt(step.arguments[1])),
                   wordAsInt(step.arguments[2], kFreeLimit));
}

bool Autopilot::commandGo(const RouteStep& step) { return goToRoom(step.arguments[0]); }

// step.number is taken as the zone id.
bool Autopilot::commandZone(const RouteStep& step) { return clickZone(step.number); }

// Runs exactly step.number ticks; zero or a negative number runs none and still succeeds.
bool Autopilot::commandWait(const RouteStep& step) {
  for (std::int32_t i = 0; i < step.number; ++i) tick();
  return true;
}

// The argument is first matched against the targets of the current room's exits, and the first
// match gives the exit number. With no match, a target containing '/' is a room name that has no
// exit here and fails. Any other word falls back to step.number, as in "exit 3".
bool Autopilot::commandExit(const RouteStep& step) {
  if (!waitFree(kFreeLimit)) return false;
  // Checked again because waitFree ticks the world, which can change the room.
  if (world.room == nullptr) return fail("kein Raum geladen");
  const std::string& target = step.arguments[0];
  std::int32_t door = -1;
  for (const RoomExit& exit : world.room->exits) {
    if (exit.target == target) {
      door = exit.exitNumber;
      break;
    }
  }
  if (door < 0) {
    if (target.find('/') != std::string::npos) return fail("kein Ausgang nach " + target);
    door = step.number;
  }
  return useExit(door, kExitLimit);
}

// After waitFree, this waits at most kExitOpenedLimit ticks for the open flag, queues the exit
// click, and waits until the hero takes no exit or stops moving.
bool Autopilot::commandDoor(const RouteStep& step) {
  if (!waitFree(kFreeLimit)) return false;
  const std::int32_t door = step.number;
  // The exit's cleared mark is waited for briefly; the exit is clicked either way.
  const std::string reason = failureReason;
  // A timeout here is not an error, so the saved failureReason is put back after the wait.
  waitUntil([this, door] { return (world.exitFlags(door) & game::kExitOpen) != 0; }, kExitOpenedLimit);
  failureReason = reason;
  world.queueCommand(game::makeExitCommand(door, true));
  // One tick lets the queued command start the hero moving. Without it, the still hero would meet
  // the condition at once.
  tick();
  return waitUntil(
      [this] {
        const game::Character* hero = world.selectedCharacter();
        return hero == nullptr || hero->exitToTake < 0 || !hero->isMoving();
      },
      kExitTakenLimit);
}

// The three arguments are the x, y and z of the point walked to.
bool Autopilot::commandWalk(const RouteStep& step) {
  if (!waitFree(kFreeLimit)) return false;
  const Vec3 point{wordAsFloat(step.arguments[0]), wordAsFloat(step.arguments[1]), wordAsFloat(step.arguments[2])};
  world.queueCommand(game::makeWalkCommand(point, true));
  tick();
  return waitUntil(
      [this] {
        const game::Character* hero = world.selectedCharacter();
        // Also ends when the hero loses control, so a scene that takes over does not run into the
        // limit.
        return hero == nullptr || !hero->isMoving() || !heroInControl();
      },
      kWalkLimit);
}

// Waits for a frame lower than the one before, which is the swing wrapping to its start. For
// example, the frames 5, 6, 7, 0 end the wait at 0. It then ticks step.number times and clicks
// kBellZone. A bell that vanishes gives -1, which also counts as lower.
bool Autopilot::commandRing(const RouteStep& step) {
  std::int32_t previous = bellFrame();
  const bool swung = waitUntil(
      [this, &previous] {
        const std::int32_t frame = bellFrame();
        const bool lower = frame < previous;
        previous = frame;
        return lower;
      },
      kBellLimit);
  if (!swung) return fail("die Glocke schwingt nicht");
  for (std::int32_t i = 0; i < step.number; ++i) tick();
  if (!clickZone(kBellZone)) return false;
  tick();
  return true;
}

// Compares the raw room name; only the message converts it from Latin-1.
bool Autopilot::commandAt(const RouteStep& step) {
  const std::string current = currentRoomName();
  if (current == step.arguments[0]) return true;
  return fail("nicht in " + step.arguments[0] + ", sondern in " + krv::latin1ToUtf8(current));
}

// Prints data words from step.number through the second argument, both ends included. Negative
// starts are clamped to 0 and the end is kept below the count. For example, "words 5 7" prints 5,
// 6 and 7 when the VM has at least 8 words. With no script VM, only the newline is printed.
bool Autopilot::commandWords(const RouteStep& step) {
  const std::int64_t last = leadingInt(step.arguments[1]);
  const std::int64_t count = world.scriptVm != nullptr ? world.scriptVm->dataWordCount() : 0;
  // Indexes below 0 name no data word.
  for (std::int64_t i = std::max<std::int64_t>(step.number, 0); i <= last && i < count; ++i) {
    printMessage(" %d=%d", static_cast<int>(i), world.scriptVm->dataWord(static_cast<std::uint32_t>(i)));
  }
  printMessage("\n");
  return true;
}

// The header stays open on the line so that the exits follow it.
bool Autopilot::commandExits(const RouteStep& step) {
  const std::string& room = step.arguments[0];
  printMessage("     %s:", room.c_str());
  const ExitList& exits = exitsOfRoom(room);
  if (printBuffer.empty()) return true;  // the room's failure ended the header's line
  for (const auto& [door, target] : exits) printMessage(" %d=%s", door, krv::latin1ToUtf8(target).c_str());
  printMessage("\n");
  return true;
}

// Goes through the party in order and looks up each member's carried items by character name key.
// It returns the first item of the type and writes that member's characterId to owner if given.
// Members without a character are skipped. If nothing is found, the result is nullptr and owner is
// left untouched.
const ItemRecord* Autopilot::findCarriedItem(std::int32_t type, std::int32_t* owner) const {
  for (const game::PartyMember& member : world.party) {
    const game::Character* character = world.findCharacter(member.characterId);
    if (character == nullptr) continue;
    for (const ItemRecord* item : items.itemsCarriedBy(characterNameKey(*character))) {
      if (item->type != type) continue;
      if (owner != nullptr) *owner = member.characterId;
      return item;
    }
  }
  return nullptr;
}

}  // namespace halvex
