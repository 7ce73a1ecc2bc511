// The autopilot's printed lines, its status dump and its overlay lines.

#include <cstdio>
#include <string>

#include "engine/core/text_encoding.h"
#include "engine/rules/dialogue_engine.h"
#include "engine/rules/item_system.h"
#include "engine/tools/autopilot/autopilot.h"
#include "engine/world/world.h"

namespace halvex {
namespace {

constexpr std::size_t kPrintLimit = 1023;  // bytes of one print
constexpr std::size_t kDialogueLinesShown = 12;

// The formatted text, cut to the limit at the start of a UTF-8 character.
std::string formatted(const char* format, va_list arguments) {
  // vsnprintf uses up a va_list, so the length is measured on a copy and the original stays usable
  // for the real write.
  va_list measure;
  va_copy(measure, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  // A negative result (a format error) or empty output both give an empty string.
  if (length <= 0) return {};
  std::string text(static_cast<std::size_t>(length), '\0');
  // size()+1 lets the call write its terminating NUL into the slot std::string keeps after its
  // last character.
  std::vsnprintf(text.data(), text.size() + 1, format, arguments);
  if (text.size() > kPrintLimit) {
    std::size_t cut = kPrintLimit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
  }
  return text;
}

}  // namespace

// Appends to printBuffer and passes on only complete lines. Text after the last newline waits for
// a later call; this is how dumpParty builds one line from many calls. Each line goes to onLine
// when it is set, otherwise to stdout.
void Autopilot::printMessage(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  printBuffer += formatted(format, arguments);
  va_end(arguments);
  for (std::size_t end = printBuffer.find('\n'); end != std::string::npos; end = printBuffer.find('\n')) {
    const std::string line = printBuffer.substr(0, end);
    // The line and its newline are removed before being passed on, so the loop always searches
    // from the front of what remains.
    printBuffer.erase(0, end + 1);
    if (onLine) {
      onLine(line);
    } else {
      std::printf("%s\n", line.c_str());
    }
  }
}

// dumpRoom dereferences world.room, so without a room only the tick count is printed and the other
// dumps are skipped.
void Autopilot::dumpStatus() {
  if (world.room == nullptr) {
    printMessage("     --- kein Raum geladen, Takt %lld\n", static_cast<long long>(world.tickCount));
    return;
  }
  const game::Room& room = *world.room;
  // The topic words are printed only when the dialogue is a DialogueEngine and its state is not
  // kDialogueNone; otherwise both fields are empty strings.
  const auto* engine = dynamic_cast<const DialogueEngine*>(&world.dialogue());
  const std::uint8_t state = world.dialogue().state();
  const bool talking = engine != nullptr && state != game::kDialogueNone;
  // Game texts are Latin-1 and are converted to UTF-8 for output. The temporary strings behind
  // each c_str() live until printMessage returns.
  printMessage("     --- %s Variante %d Zustand %d, Takt %lld, Eingabe %d, Dialog %s %s:%s, Film %s\n",
               krv::latin1ToUtf8(room.name).c_str(), room.variant,
               world.variables.getRoomWord(room.name, kRoomStateKey), static_cast<long long>(world.tickCount),
               world.inputMode, dialogueStateName(static_cast<DialogueState>(state)),
               talking ? krv::latin1ToUtf8(engine->topic().event).c_str() : "",
               talking ? krv::latin1ToUtf8(engine->topic().qualifier).c_str() : "",
               krv::latin1ToUtf8(world.storyState.filmName).c_str());
  dumpFigures();
  dumpRoom();
  dumpParty();
}

// Prints one line per character, then a second line for characters the combat system knows. Party
// members get weapons and combat phase; living enemies get their AI state; any other character
// gets no second line.
void Autopilot::dumpFigures() {
  game::WorldCombat* combat = world.combatSystem();
  for (const auto& [id, character] : world.characters) {
    const bool member = character.inParty != 0;
    const bool hostile = world.isEnemy(character);
    const bool invisible = world.isHidden(id);
    std::string walking;
    if (!character.path.empty()) {
      const Vec3 last = character.path.back();
      // The walk target is the last point of the path, with its x and z rounded to int.
      walking = " läuft nach " + std::to_string(clampFloatToInt(last.x)) + " " + std::to_string(clampFloatToInt(last.z));
    }
    const bool talkable = !member && world.canTalkTo(id);
    printMessage("       %s %s%s%s bei %.0f %.0f %.0f, HP %d/%d%s%s%s\n", member ? "Held" : "Figur",
                 krv::latin1ToUtf8(character.name).c_str(), hostile ? " (Gegner)" : "",
                 invisible ? " (unsichtbar)" : "", character.position.x, character.position.y, character.position.z,
                 character.hitPoints, character.maxHitPoints, character.dead != 0 ? " tot" : "", walking.c_str(),
                 talkable ? " ansprechbar" : "");
    const game::Combatant* fighter = combat != nullptr ? combat->findCombatant(id) : nullptr;
    if (fighter == nullptr) continue;
    if (member) {
      printMessage("         Waffe %d, Schild %d, Fernwaffe %d, Kampfphase %d\n", fighter->handWeapon,
                   fighter->shieldItem, fighter->rangedWeapon, fighter->state);
    } else if (hostile && character.dead == 0) {
      printMessage("         Phase %d, KI %d, bemerkt %d, Ziel %d, Zwang %d, angehalten %d\n", fighter->state,
                   fighter->fightingStyle, fighter->engaged ? 1 : 0, fighter->targetId != 0 ? 1 : 0,
                   fighter->held ? 1 : 0, fighter->frozen ? 1 : 0);
    }
  }
}

void Autopilot::dumpRoom() {
  const game::Room& room = *world.room;
  for (const RoomExit& exit : room.exits) {
    // A lock from the item system takes precedence. An exit that is both locked and barred shows
    // only " (Schloss)".
    const char* bar = items.isExitLocked(world, exit.exitNumber) ? " (Schloss)"
                      : world.isExitBarred(exit.exitNumber)      ? " (gesperrt)"
                                                                 : "";
    printMessage("       Ausgang %d nach %s%s bei %.0f %.0f %.0f\n", exit.exitNumber,
                 krv::latin1ToUtf8(exit.target).c_str(), bar, exit.walkTarget.x, exit.walkTarget.y, exit.walkTarget.z);
  }
  for (const game::RoomAnimation& animation : world.roomAnimations) {
    printMessage("       Animation %s: %d Bilder je %.1f ms%s%s\n", krv::latin1ToUtf8(animation.name).c_str(),
                 animation.frameCount, animation.msPerFrame, animation.loop != 0 ? ", Schleife" : "",
                 animation.stopped != 0 ? ", wartet" : "");
  }
  for (const game::ClickZone& zone : room.clickZones) {
    printMessage("       Klickfläche %d bei %.0f %.0f %.0f\n", zone.id, zone.centre.x, zone.centre.y, zone.centre.z);
  }
  // An item whose type has no definition is shown with "?" as its name.
  for (const ItemRecord* item : items.itemsInRoom(room.name)) {
    const ItemDef* definition = items.definition(item->type);
    printMessage("       am Boden: %d %s\n", item->type,
                 definition != nullptr ? krv::latin1ToUtf8(definition->name).c_str() : "?");
  }
}

// Every list is printed through several printMessage calls without newlines. printMessage holds
// the text until each "\n", so the inventory, world map, script calls and dialogue lines each come
// out as one line.
void Autopilot::dumpParty() {
  printMessage("       Gold %d, Rucksack:", items.state.money);
  for (const ItemRecord* item : items.partyInventory(world)) {
    // A count is shown only from 2 upward, for example "x3". An equipped item is marked with "*".
    const std::string count = item->count >= 2 ? "x" + std::to_string(item->count) : std::string();
    printMessage(" %d%s%s", item->type, item->equipped ? "*" : "", count.c_str());
  }
  printMessage("\n       Weltkarte:");
  for (const game::MapPlace& place : world.storyState.mapPlaces())
    printMessage(" %s", krv::latin1ToUtf8(place.room).c_str());
  printMessage("\n       Skriptfunktionen ohne Umsetzung seit Betreten:");
  // Only calls made since entering the room are shown: the current total minus the count stored in
  // roomEntryCalls. Example: 7 now and 5 stored prints x2. A function with no stored count starts
  // from 0.
  for (const auto& [function, count] : world.scriptCallCounts()) {
    const auto before = roomEntryCalls.find(function);
    const std::uint64_t earlier = before != roomEntryCalls.end() ? before->second : 0;
    if (count > earlier) printMessage(" %u(x%llu)", function, static_cast<unsigned long long>(count - earlier));
  }
  printMessage("\n       letzte Dialogzeilen:");
  if (const auto* engine = dynamic_cast<const DialogueEngine*>(&world.dialogue())) {
    const std::vector<std::string>& history = engine->history();
    // At most the newest kDialogueLinesShown lines are shown. With 20 lines in the history,
    // printing starts at index 8.
    const std::size_t first = history.size() > kDialogueLinesShown ? history.size() - kDialogueLinesShown : 0;
    for (std::size_t i = first; i < history.size(); ++i) printMessage(" | %s", krv::latin1ToUtf8(history[i]).c_str());
  }
  printMessage("\n");
}

// The per-room help counts are summed in 64 bits before clampToInt narrows the total.
std::int32_t Autopilot::helpCount() const {
  std::int64_t sum = 0;
  for (const auto& [room, count] : helps) sum += count;
  return clampToInt(sum);
}

std::string Autopilot::helpSummary() const { return "fertig, Hilfen: " + std::to_string(helpCount()); }

// Builds two overlay lines. The first shows progress as step/total, the route name and the current
// command line; the second shows the help total.
std::vector<std::string> Autopilot::overlayLines(std::int32_t totalSteps) const {
  return {"Schritt " + std::to_string(stepCount) + "/" + std::to_string(totalSteps) + "  " + routeName + ": " +
              currentLine,
          "Hilfen: " + std::to_string(helpCount())};
}

}  // namespace halvex
