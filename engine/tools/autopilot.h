#pragma once
// The autopilot: plays the game unattended the way a player would. It puts
// player commands into the World's queue and advances the game itself, one
// tick at a time, until what the current step waits for holds or its tick
// limit runs out. Nothing else steps the World while it runs; its owner
// follows the run through three hooks (a tick, before a load, each line
// printed).
//
// "The hero is in control" means throughout: the World's input state is 1,
// no conversation runs and the story waits for no film.
//
// Core and tick in autopilot.cpp, waits and their conditions in
// autopilot_waits.cpp, the printed lines and the status dump in
// autopilot_reports.cpp, the play-through saves in autopilot_saves.cpp.

#include <cstdarg>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/data_root.h"
#include "engine/core/rect.h"
#include "engine/game/play_assist.h"

namespace halvex::game {
class ItemSystem;
class World;
}  // namespace halvex::game

namespace halvex {

class AssetCache;
class Surface;

using WaitCondition = std::function<bool()>;

// The autopilot's name of its play-through saves.
inline constexpr const char* kPlaythroughSaveName = "Durchspielen";
inline constexpr std::int32_t kPlaythroughSaveLimit = 6000;  // ticks to wait for a moment to save

class Autopilot {
 public:
  // Its play aids skip films and answer yes; nothing else of them is on.
  Autopilot(const DataRoot& dataRoot, game::World& world, game::ItemSystem& items);

  // One game tick with the autopilot's aids: the instruction word of the
  // tutorial's "system" lines and its exercise or shield, the play aids,
  // healing, the World's tick, the note of a room entered, the hook.
  void tick();
  // Food for a party member below a third of its hit points, every 30th
  // aid tick; with the heal help on, hit points without an item when it
  // carries none. Nothing without a combat system.
  void healParty();

  // Ticks until the condition holds (tested before each tick, so one that
  // holds at once costs none) or the limit runs out; a limit of 0 or less
  // tests once. Fails with "Held tot" when the selected hero is dead, with
  // "nach <limit> Takten nicht eingetreten" at the limit; once the game
  // has ended, returns the condition's value without a reason.
  bool waitUntil(const WaitCondition& condition, std::int32_t limit);
  bool waitFree(std::int32_t limit) { return waitUntil(freeCondition(), limit); }
  // Stores the reason; false.
  bool fail(const std::string& text);

  bool heroInControl() const;
  // Each call makes a condition with its own counters, which start at 0.
  // The hero has been in control for more than 60 consecutive tests.
  WaitCondition freeCondition() const;
  WaitCondition roomReachedCondition(const std::string& room) const;
  // Per-room word 8 of that room, loaded or not.
  WaitCondition roomStateCondition(const std::string& room, std::int32_t state) const;
  WaitCondition gameEndedCondition() const;
  // The game may be saved and the hero is in control.
  WaitCondition canSaveCondition() const;

  // printf-style; output over 1023 bytes is cut at the start of a UTF-8
  // character. Complete lines go to onLine, or to standard output when it
  // is empty; text without a newline waits for one.
  void printMessage(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // The state of the current room: figures, exits, animations, click
  // zones, floor items, the backpack, the map, the unanswered script
  // calls since the room was entered and the last dialogue lines.
  void dumpStatus();
  std::int32_t helpCount() const;
  std::string helpSummary() const;  // "fertig, Hilfen: n"
  // The step with its route and line, and the help count.
  std::vector<std::string> overlayLines(std::int32_t totalSteps) const;

  // Waits for a moment to save (at most 6000 ticks), keeps the session
  // state under the route's name and applies it again at once.
  bool savePlaythrough(const std::string& route);
  // Applies the session state kept under the name: beforeLoad first, and
  // no room note for the room it brings back.
  bool loadPlaythrough(const std::string& name);

  std::function<void()> onTick;
  std::function<void()> beforeLoad;
  std::function<void(const std::string&)> onLine;

  const DataRoot dataRoot;
  game::World& world;
  game::ItemSystem& items;
  game::PlayAssist playAssist;
  std::string failureReason;
  std::string routeMessage;
  bool healHelp = false;
  std::map<std::string, std::int32_t> helps;  // heal helps by room name
  std::string instructionWord;  // lower-cased, without "l_"
  std::string lastRoom;
  std::string routeName;
  std::string currentLine;
  std::int32_t stepCount = 0;
  std::map<std::uint32_t, std::uint64_t> roomEntryCalls;  // scriptCallCounts when the room was noted
  std::map<std::string, std::vector<std::pair<std::int32_t, std::string>>> exitCache;
  std::map<std::string, std::vector<std::uint8_t>> playthroughSaves;  // session states by route
  std::string printBuffer;

 private:
  void followInstruction();
  void exercise();
  void noteRoom();
  void dumpFigures();
  void dumpRoom();
  void dumpParty();
};

// The lines top right over the frame in "systfont" on a black box, 4
// pixels inside it; the box, as wide as the surface at most.
Rect drawOverlayText(Surface& surface, AssetCache& assets, const std::vector<std::string>& lines);

}  // namespace halvex
