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
// autopilot_reports.cpp, the play-through saves in autopilot_saves.cpp,
// the way from room to room in autopilot_navigation.cpp, the command words
// in autopilot_commands.cpp, click zones and the bell in
// autopilot_clicks.cpp, the words of items in autopilot_items.cpp, of
// fights and magic in autopilot_fights.cpp, of talk, travel and the end in
// autopilot_talk.cpp, a route line by line in autopilot_routes.cpp.

#include <cstdarg>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/data_root.h"
#include "engine/core/rect.h"
#include "engine/game/play_assist.h"
#include "engine/rules/item_record.h"

namespace halvex::game {
class ItemSystem;
struct Character;
class World;
}  // namespace halvex::game

namespace halvex {

struct RouteStep;
class AssetCache;
class Surface;

using WaitCondition = std::function<bool()>;
// (door number, target room) of a room's exits that have a target.
using ExitList = std::vector<std::pair<std::int32_t, std::string>>;
// A room's exit list is kept per variant: a later variant may lead
// elsewhere.
using ExitCacheKey = std::pair<std::string, std::int32_t>;

// The autopilot's name of its play-through saves.
inline constexpr const char* kPlaythroughSaveName = "Durchspielen";
inline constexpr std::int32_t kPlaythroughSaveLimit = 6000;  // ticks to wait for a moment to save
inline constexpr std::int32_t kExitLimit = 12000;            // ticks to go through one exit
// Ticks a step waits for the hero to be free, and the default limit of
// most waits.
inline constexpr std::int32_t kFreeLimit = 20000;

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
  // The play aids' tick counter, the clock of the periodic actions; it
  // wraps past its largest value, so the periods stay defined.
  std::uint32_t aidTicks() const { return static_cast<std::uint32_t>(playAssist.tickCount); }
  // Each call makes a condition with its own counters, which start at 0.
  // The hero has been in control for more than 60 consecutive tests.
  WaitCondition freeCondition() const;
  WaitCondition roomReachedCondition(const std::string& room) const;
  // Per-room word 8 of that room, loaded or not.
  WaitCondition roomStateCondition(const std::string& room, std::int32_t state) const;
  WaitCondition gameEndedCondition() const;
  // A conversation runs.
  WaitCondition conversationStartedCondition() const;
  // The item is gone from the state or no longer lies on a floor.
  WaitCondition itemPickedUpCondition(std::int32_t item) const;
  WaitCondition chestEmptyCondition(std::int32_t chest) const;
  // No engaged enemy of the selected hero within 100000, and then the hero
  // in control for more than 90 consecutive tests.
  WaitCondition fightOverCondition() const;
  // The target is gone or dead; meanwhile an attack on it every 4th aid
  // tick with the hero in control.
  WaitCondition targetDownCondition(std::int32_t target);
  // No character of the name for more than 600 consecutive tests;
  // meanwhile a cast at it every 30th aid tick with the hero in control.
  WaitCondition castTargetGoneCondition(const std::string& name);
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

  // One command line of a route: true, or false with the failure reason.
  bool runCommand(const std::string& line);
  // Runs the route's command lines in order, then makes its play-through
  // save (none once the game has ended): true when both went through.
  // A failing line stops the route: the status dump, then the route
  // message naming the route, the line number counted over all lines, the
  // stripped line and the reason. When the save fails, the status dump
  // and the reason; the route message stays empty.
  bool runRoute(const std::string& name, const std::string& text);

  // Room to room: leaves each room by the first exit of the shortest way
  // and searches again in the next, until the hero stands in the target
  // room. An exit that fails is noted and left out for the rest of the
  // call; at most 80 exits are tried.
  bool goToRoom(const std::string& target);
  // Breadth-first over the rooms' exits, the failed ones (room, door) left
  // out: the door of the current room on the shortest way, or -1.
  std::int32_t findRouteToRoom(const std::string& target,
                               const std::set<std::pair<std::string, std::int32_t>>& failedExits);
  // The exits of the room in its current variant, read from its room file
  // once per variant and kept for the run; a room that cannot be read
  // keeps an empty list and is reported once.
  const ExitList& exitsOfRoom(const std::string& room);
  // Leaves the current room through the exit within the limit: clicks it
  // again after every idle stretch, fights while the room is not cleared,
  // and names the key or the enemies when it cannot.
  bool useExit(std::int32_t door, std::int32_t limit);
  // Every 8th tick, with the hero in control: an attack on the nearest
  // living enemy the hero can reach.
  void attackNearestReachable();

  // Walks until the zone's point is on the view and clicks it there.
  bool clickZone(std::int32_t zone);
  // The frame of the room's "bellring" animation, or -1.
  std::int32_t bellFrame() const;
  // Talks to the nearest character of the name (three tries) and waits
  // until the conversation is over.
  bool talkTo(const std::string& name);
  // Picks up the floor items of the type (-1 every item), the last in the
  // room's list first; an item the hero cannot reach is reported and left.
  bool takeItems(std::int32_t type);
  // Opens every chest of the room that holds something, then takes every
  // floor item.
  bool lootChests();
  bool equip(std::int32_t type);
  bool useItem(std::int32_t type);
  // Travels over the world map to the place of that room name.
  bool travel(const std::string& place);
  // The living character nearest the selected hero (in x and z) whose
  // name begins with the word, any case; the first of equals. Null when
  // none.
  game::Character* findCharacterByName(const std::string& word);
  // The first carried item of the type, in party order; its carrier's
  // character id in owner when asked for. Null when none.
  const ItemRecord* findCarriedItem(std::int32_t type, std::int32_t* owner = nullptr) const;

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
  std::map<ExitCacheKey, ExitList> exitCache;
  std::map<std::string, std::vector<std::uint8_t>> playthroughSaves;  // session states by route
  std::string printBuffer;

 private:
  void followInstruction();
  void exercise();
  void noteRoom();
  void dumpFigures();
  void dumpRoom();
  void dumpParty();

  std::string currentRoomName() const;
  // The command words, autopilot_commands.cpp.
  bool commandNew(const RouteStep& step);
  bool commandLoad(const RouteStep& step);
  bool commandFree(const RouteStep& step);
  bool commandRoom(const RouteStep& step);
  bool commandState(const RouteStep& step);
  bool commandGo(const RouteStep& step);
  bool commandZone(const RouteStep& step);
  bool commandWait(const RouteStep& step);
  bool commandExit(const RouteStep& step);
  bool commandDoor(const RouteStep& step);
  bool commandWalk(const RouteStep& step);
  bool commandRing(const RouteStep& step);
  bool commandAt(const RouteStep& step);
  bool commandWords(const RouteStep& step);
  bool commandExits(const RouteStep& step);
  // autopilot_items.cpp.
  bool commandTake(const RouteStep& step);
  bool commandLoot(const RouteStep& step);
  bool commandEquip(const RouteStep& step);
  bool commandUse(const RouteStep& step);
  bool commandBuy(const RouteStep& step);
  bool commandHave(const RouteStep& step);
  // autopilot_fights.cpp.
  bool commandHeal(const RouteStep& step);
  bool commandFight(const RouteStep& step);
  bool commandAttack(const RouteStep& step);
  bool commandCast(const RouteStep& step);
  bool commandShoot(const RouteStep& step);
  bool commandBot(const RouteStep& step);
  // autopilot_talk.cpp.
  bool commandTalk(const RouteStep& step);
  bool commandAnswer(const RouteStep& step);
  bool commandTravel(const RouteStep& step);
  bool commandEnded(const RouteStep& step);
  bool commandLook(const RouteStep& step);
};

// The lines top right over the frame in "systfont" on a black box, 4
// pixels inside it; the box, as wide as the surface at most.
Rect drawOverlayText(Surface& surface, AssetCache& assets, const std::vector<std::string>& lines);

}  // namespace halvex
