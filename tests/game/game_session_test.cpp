// The game session on the kit game: how it starts, turns frames into
// logged and queued commands, ticks, reports rooms, draws and counts a
// defeat.

#include "engine/game/game_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cstdint>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/game/session_state.h"
#include "engine/rules/combat_system.h"
#include "engine/rules/dialogue_engine.h"
#include "engine/rules/item_system.h"
#include "engine/rules/magic_system.h"
#include "engine/tools/session/combat_bot.h"
#include "engine/tools/session/developer_session_tools.h"
#include "engine/ui/hud/hud_controller.h"
#include "engine/ui/hud/party_bar.h"
#include "engine/ui/world_map/world_map_screen.h"
#include "platform/virtual_keys.h"
#include "tests/kit/kit_world_map.h"
#include "tests/game/lines_in_order.h"
#include "tests/game/session_support.h"
#include "tests/world/captured_log.h"

namespace halvex::game::test {
namespace {

using Lines = std::vector<std::string>;

// Counts the lines that begin with the prefix, for log lines whose ending a test leaves open;
// countOf is used where a whole line must match.
std::int64_t countStarting(const Lines& lines, const std::string& start) {
  return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.starts_with(start); });
}

TEST_F(SessionTest, AMissingMapPictureIsLoggedAndTheMapNeverOpens) {
  const std::string picture = root().path(kit::kWorldMapPicture);
  // The picture is moved away before the session is made and moved back right after, so only this
  // construction sees it missing while later tests find the data root whole.
  std::filesystem::rename(picture, picture + ".weg");
  CapturedLog log;
  GameSession other(root());
  std::filesystem::rename(picture + ".weg", picture);
  // Construction logs exactly one line about the map picture.
  EXPECT_EQ(countStarting(log.lines(), "Weltkarte: "), 1);
  EXPECT_EQ(countStarting(log.lines(), "Gegenstände: "), 0);  // the kit's tables are whole

  GameStartOptions options;
  options.room = kit::kKitStartRoom;
  options.arrive = 1;
  other.start(options);
  other.world().storyState.showMap();
  const std::int64_t before = other.world().tickCount;
  // Even with the map allowed, M opens nothing here, and the World runs both requested ticks
  // instead of pausing: tickCount goes from before to before + 2.
  other.update(keyFrame('M'), 2);
  EXPECT_FALSE(other.worldMapOpen());
  EXPECT_EQ(other.world().tickCount, before + 2);
  // No line of the log reports the map as open.
  for (const std::string& line : log.lines()) EXPECT_EQ(line.find("Weltkarte offen"), std::string::npos);
}

TEST_F(SessionTest, TheMapTakesEveryFrameWhileOpenAndTravelsToAClickedPlace) {
  startIn(kit::kKitStartRoom, 1);
  // The market counts as visited before the map opens, so the click below can travel there.
  world().storyState.visitedRooms.insert(kit::kKitMarket);
  world().storyState.showMap();
  CapturedLog log;
  const std::int64_t opened = world().tickCount;
  // After showMap the next update opens the map with no key pressed, and logs it once under the
  // tick the World stood at.
  session->update(InputFrame{}, 1);
  ASSERT_TRUE(session->worldMapOpen());
  EXPECT_EQ(countOf(log.lines(), "Takt " + std::to_string(opened) + ": Weltkarte offen"), 1);
  // Three ticks are asked for, yet tickCount stays at opened while the map is open.
  session->update(InputFrame{}, 3);
  EXPECT_EQ(world().tickCount, opened);  // the World waits
  Surface surface(640, 480);
  session->render(surface, InputFrame{}, false);
  // The corner pixel is the map picture's colour, so no room shows beneath the map.
  EXPECT_EQ(surface.pixel(0, 0), kit::worldMapColour(192, 144));  // the map only

  // M toggles the map: this press closes it.
  session->update(keyFrame('M'), 1);
  EXPECT_FALSE(session->worldMapOpen());
  session->update(keyFrame('M'), 1);  // show_map left the map allowed
  ASSERT_TRUE(session->worldMapOpen());

  // The market is place 3, after the demo's two and the harbour.
  const DataRoot dataRoot = root();
  AssetCache assets(dataRoot);
  const WorldMapScreen screen(assets);
  // The label rect is in map coordinates; subtracting the screen's scroll turns it into a pointer
  // position one pixel inside the label's corner.
  const Rect label = screen.labelRect(3);
  InputFrame click = pointerFrame(label.x - screen.scrollX() + 1, label.y - screen.scrollY() + 1);
  click.leftPressed = true;
  // The press closes the map at once; the party then reaches the market within runUntil's limit of
  // 60.
  session->update(click, 1);
  EXPECT_FALSE(session->worldMapOpen());
  ASSERT_TRUE(runUntil([&] { return world().room != nullptr && world().room->name == kit::kKitMarket; }, 60));
}

TEST_F(SessionTest, AnOpenMapTakesEscapeAndEscapeClosesIt) {
  startIn(kit::kKitStartRoom, 1);
  world().storyState.mapUnlocked = 1;
  // With no map open, no panel claims Escape.
  EXPECT_FALSE(session->panelTakesEscape());
  session->update(keyFrame('M'), 1);
  ASSERT_TRUE(session->worldMapOpen());
  EXPECT_TRUE(session->panelTakesEscape()) << "the game menu would open over the map";
  const std::int64_t before = world().tickCount;
  // Escape closes the map and the two ticks of this frame do not run: after a second update of 2
  // ticks, tickCount is before + 2, not before + 4.
  session->update(keyFrame(krv::platform::vk::kEscape), 2);
  EXPECT_FALSE(session->worldMapOpen());
  EXPECT_FALSE(session->panelTakesEscape());
  session->update(InputFrame{}, 2);
  EXPECT_EQ(world().tickCount, before + 2);  // the World runs again
}

// M opens the allowed map only while no dialogue runs, not even one that
// waits between lines.
TEST_F(SessionTest, MDuringADialogueOpensNothing) {
  // Each pair holds a dialogue state and whether M opens the map in it; only kDialogueNone opens
  // it.
  const std::vector<std::pair<std::uint8_t, bool>> cases = {
      {kDialogueNone, true},      {kDialogueLine, false},    {kDialoguePause, false},
      {kDialogueQuestion, false}, {kDialogueTrader, false},
  };
  startIn(kit::kKitStartRoom, 1);
  world().storyState.mapUnlocked = 1;
  for (const auto& [state, opens] : cases) {
    SCOPED_TRACE("dialogue state " + std::to_string(state));
    dialogue->talkState = state;
    CapturedLog log;
    // Zero ticks keep tickCount fixed, so the expected log line can be built from the current
    // count.
    session->update(keyFrame('M'), 0);
    EXPECT_EQ(session->worldMapOpen(), opens);
    EXPECT_EQ(countStarting(log.lines(), "Takt " + std::to_string(world().tickCount) + ": Weltkarte offen"),
              opens ? 1 : 0);
    // Closing the map again lets each case start with it closed; the assert ends the loop if it
    // stayed open.
    if (session->worldMapOpen()) session->update(keyFrame('M'), 0);
    ASSERT_FALSE(session->worldMapOpen());
  }
}

TEST_F(SessionTest, StartsInTheRoomOfTheOptions) {
  GameStartOptions options;
  options.room = kit::kKitMarket;
  // Arriving through door 2 puts the hero at point b of the market's exit 2, within one unit in x
  // and z.
  options.arrive = 2;
  options.roomState = 5;
  // The listed heroes join after the kit hero, giving a party of two in that order.
  options.heroes = {game().companion.name};
  session->start(options);
  ASSERT_NE(world().room, nullptr);
  EXPECT_EQ(world().room->name, kit::kKitMarket);
  EXPECT_EQ(world().variables.getRoomWord(kit::kKitMarket, kRoomStateKey), 5);
  ASSERT_EQ(world().party.size(), 2u);
  EXPECT_EQ(world().findCharacter(world().party[0].characterId)->name, game().hero.name);
  EXPECT_EQ(world().findCharacter(world().party[1].characterId)->name, game().companion.name);
  // The hero arrives at the door asked for.
  const Character& hero = *world().findCharacter(world().heroId);
  const kit::Point3 approach = game().markt.exit(2).points.b;
  EXPECT_NEAR(hero.position.x, approach.x, 1.0f);
  EXPECT_NEAR(hero.position.z, approach.z, 1.0f);

  // Default options replace the market game with a new one in the kit's start room.
  session->start(GameStartOptions{});  // a new game
  ASSERT_NE(world().room, nullptr);
  EXPECT_EQ(world().room->name, kit::kKitStartRoom);

  options.loadFile = "save01.sav";
  // With loadFile set, start throws std::runtime_error.
  EXPECT_THROW(session->start(options), std::runtime_error);
}

TEST_F(SessionTest, OrbsAreGrantedAndTheFirstTakenByOneUnloggedCommand) {
  struct Case {
    std::int32_t orbLevel;
    std::int32_t uses;
    std::int32_t level;  // of the command
  };
  // Each case maps orbLevel to the uses of each granted element and to the level of the queued
  // command: 1 gives 0 and 0, 2 gives 20 and 1, 3 gives 60 and 2, 5 gives 60 and 4, 0 gives 0 and
  // 0, so the command level is orbLevel - 1 but never below 0.
  for (const Case& c : {Case{1, 0, 0}, Case{2, 20, 1}, Case{3, 60, 2}, Case{5, 60, 4}, Case{0, 0, 0}}) {
    GameStartOptions options;
    options.room = kit::kKitStartRoom;
    options.orbs = {3, 5, 9};
    options.orbLevel = c.orbLevel;
    CapturedLog log;
    // Each start replaces the game, so every case sees only its own grants and command.
    session->start(options);
    const auto& magic = dynamic_cast<const MagicSystem&>(world().magic());
    EXPECT_EQ(magic.ownedElements, (std::set<std::int32_t>{3, 5})) << c.orbLevel;  // 9 is no element
    EXPECT_EQ(magic.elementUses, (std::map<std::int32_t, std::int32_t>{{3, c.uses}, {5, c.uses}})) << c.orbLevel;
    ASSERT_EQ(world().commandQueue.size(), 1u) << c.orbLevel;
    const PlayerCommand& take = world().commandQueue.front();
    EXPECT_EQ(take.kind, kCommandOrb);
    // Only the first orb, 3, is queued as a command, with heroIndex -1.
    EXPECT_EQ(take.orb, 3);
    EXPECT_EQ(take.orbLevel, c.level) << c.orbLevel;
    EXPECT_EQ(take.heroIndex, -1);
    // The command is queued without a "Befehl" line at tick 0.
    EXPECT_EQ(countStarting(log.lines(), "Takt 0: Befehl"), 0);
  }
  session->start(GameStartOptions{});
  // Without orbs nothing is queued.
  EXPECT_TRUE(world().commandQueue.empty());
}

TEST_F(SessionTest, EnemiesOfTheOptionsStandOnTheFloor) {
  GameStartOptions options;
  options.room = kit::kKitStartRoom;
  const std::string enemy = game().enemy.name;
  // Of the six entries only "name:10,20", "name:-40.5,200,9" and ":1,2" make enemies; a bare name,
  // a non-numeric coordinate and a single number make none.
  options.enemies = {enemy + ":10,20", enemy, enemy + ":x,5", enemy + ":7", enemy + ":-40.5,200,9", ":1,2"};
  session->start(options);
  std::vector<const Character*> hostile;
  // hostile keeps the order in which world().characters yields the enemies.
  for (const auto& [id, character] : world().characters) {
    if (character.hostile != 0) hostile.push_back(&character);
  }
  ASSERT_EQ(hostile.size(), 3u);
  EXPECT_EQ(hostile[0]->name, enemy);
  EXPECT_NEAR(hostile[0]->position.x, 10.0f, 1e-3f);
  EXPECT_NEAR(hostile[0]->position.y, game().dockside.ground.y, 1e-3f);
  EXPECT_NEAR(hostile[0]->position.z, 20.0f, 1e-3f);
  // Over the raised floor it stands on the raised floor.
  EXPECT_NEAR(hostile[1]->position.x, -40.5f, 1e-3f);
  // y is the raised floor's height, not a value from the text: the third number, 9, does not set
  // it.
  EXPECT_NEAR(hostile[1]->position.y, game().dockside.raised.y, 1e-3f);
  EXPECT_NEAR(hostile[1]->position.z, 200.0f, 1e-3f);
  // An empty name is an entry like any other.
  EXPECT_EQ(hostile[2]->name, "");
  // The named enemy is made with hit points above zero.
  EXPECT_GT(hostile[0]->maxHitPoints, 0);
}

TEST_F(SessionTest, CommandsAreLoggedAndQueuedAndRunInTheNextTick) {
  startIn(kit::kKitStartRoom, 1);
  // The arrival walk must end first, so the hero is standing when the click comes.
  ASSERT_TRUE(runUntil([&] { return !world().findCharacter(world().heroId)->isMoving(); }, 60));  // walked in
  std::int32_t x = 0;
  std::int32_t y = 0;
  const kit::Point3 goal{-200, 0, -150};
  // screenPoint projects the floor point to the pointer position to click.
  screenPoint(goal, x, y);
  const std::int64_t tick = world().tickCount;
  CapturedLog log;
  // With zero ticks the click only queues a walk and logs it under the current tick; the World
  // does not run.
  session->update(clickFrame(x, y), 0);
  ASSERT_EQ(world().commandQueue.size(), 1u);
  const PlayerCommand walk = world().commandQueue.front();
  EXPECT_EQ(walk.kind, kCommandWalk);
  EXPECT_NEAR(walk.point.x, goal.x, 2.0f);
  EXPECT_NEAR(walk.point.z, goal.z, 2.0f);
  // The logged text is describePlayerCommand of the queued command after "Takt <tick>: Befehl ".
  EXPECT_EQ(countOf(log.lines(), "Takt " + std::to_string(tick) + ": Befehl " + describePlayerCommand(walk)), 1);
  EXPECT_EQ(world().tickCount, tick);
  const Character& hero = *world().findCharacter(world().heroId);
  EXPECT_FALSE(hero.isMoving());

  // One tick runs the queued walk: the queue empties, the hero moves and its path ends within 2
  // units of the goal.
  session->update(InputFrame{}, 1);
  EXPECT_TRUE(world().commandQueue.empty());
  EXPECT_TRUE(hero.isMoving());
  EXPECT_NEAR(hero.path.back().x, goal.x, 2.0f);
}

// A portrait pressed on the party bar selects its hero (the right button,
// or Alt, adds or removes it) by a command queued without a line, and the
// press goes no further: no ring menu, no walk.
TEST_F(SessionTest, APortraitPressSelectsItsHeroByAnUnloggedCommand) {
  startIn(kit::kKitStartRoom, 1);
  session->update(InputFrame{}, 5);
  const Rect slot = PartyBar::slotRect(0);
  // Three presses on the first slot: a plain left click, a right press, and a left click with Alt.
  const InputFrame left = clickFrame(slot.x + 2, slot.y + 2);
  InputFrame right = pointerFrame(slot.x + 2, slot.y + 2);
  right.rightPressed = true;
  right.rightDown = true;
  InputFrame alt = left;
  alt.alt = true;
  struct Case {
    const char* what;
    InputFrame frame;
    bool adds;
  };
  // A plain left press sets the selection; a right press or Alt sets addToSelection.
  for (const Case& c : {Case{"left", left, false}, Case{"right", right, true}, Case{"left with Alt", alt, true}}) {
    SCOPED_TRACE(c.what);
    CapturedLog log;
    session->update(c.frame, 0);
    ASSERT_EQ(world().commandQueue.size(), 1u);
    const PlayerCommand select = world().commandQueue.front();
    EXPECT_EQ(select.kind, kCommandSelectHero);
    EXPECT_EQ(select.heroIndex, 0);
    EXPECT_EQ(select.addToSelection, c.adds);
    // Unlike a walk, the select command leaves no "Befehl" line.
    EXPECT_EQ(countStarting(log.lines(), "Takt " + std::to_string(world().tickCount) + ": Befehl"), 0);
    EXPECT_FALSE(session->hud().ringOpen());
    // One tick runs the command, emptying the queue so the next case again finds exactly one.
    session->update(InputFrame{}, 1);
    EXPECT_TRUE(world().commandQueue.empty());
  }
}

TEST_F(SessionTest, AClickOnAZoneTellsTheStory) {
  startIn(kit::kKitStartRoom, 1);
  session->update(InputFrame{}, 5);
  const kit::KitRoom& dock = game().dockside;
  // The point midway between corners 0 and 2 of the click zone, aimed at as its centre.
  const kit::Point3 centre{(dock.clickZone[0].x + dock.clickZone[2].x) / 2, 0, (dock.clickZone[0].z + dock.clickZone[2].z) / 2};
  std::int32_t x = 0;
  std::int32_t y = 0;
  screenPoint(centre, x, y);
  // All clicks below run zero ticks, so the expected line keeps this tick.
  const std::string line = "Takt " + std::to_string(world().tickCount) + ": Klickfläche 7 (global_zone_type)";
  CapturedLog log;
  InputFrame ctrl = clickFrame(x, y);
  ctrl.ctrl = true;
  // A click with Ctrl reports no zone.
  session->update(ctrl, 0);
  dialogue->talkState = kDialogueLine;
  // While a line is spoken the click reports nothing.
  session->update(clickFrame(x, y), 0);
  EXPECT_EQ(countOf(log.lines(), line), 0);
  dialogue->talkState = kDialoguePause;
  // In a pause between lines the click reports the zone once.
  session->update(clickFrame(x, y), 0);
  EXPECT_EQ(countOf(log.lines(), line), 1);
  session->hud().openStatus(session->world());
  // With the status panel open a further click adds no report.
  session->update(clickFrame(x, y), 0);
  EXPECT_EQ(countOf(log.lines(), line), 1);
}

TEST_F(SessionTest, WhileALineIsSpokenWalksAreDroppedAndTheDialogueGoesOn) {
  startIn(kit::kKitStartRoom, 1);
  const Character& hero = *world().findCharacter(world().heroId);
  ASSERT_TRUE(runUntil([&] { return !hero.isMoving(); }, 60));
  std::int32_t x = 0;
  std::int32_t y = 0;
  screenPoint({-200, 0, -150}, x, y);
  dialogue->talkState = kDialogueLine;
  // The click still queues a walk while a line is spoken.
  session->update(clickFrame(x, y), 0);
  ASSERT_EQ(world().commandQueue.size(), 1u);  // queued, then dropped by the World
  PlayerCommand next;
  // A dialogue-on command is queued behind the walk.
  next.kind = kCommandDialogueOn;
  world().queueCommand(next);
  // calls is cleared so only the calls of the coming tick are counted.
  calls.clear();
  // In that one tick the walk is dropped, the hero stays put and the dialogue advances exactly
  // once.
  session->update(InputFrame{}, 1);
  EXPECT_FALSE(hero.isMoving());
  EXPECT_EQ(countOf(calls, "dialogue.next"), 1);
}

TEST_F(SessionTest, EachRoomIsReportedOnceWhenEntered) {
  // The log is captured before start so the first report is seen.
  CapturedLog log;
  startIn(kit::kKitStartRoom, 1);
  // The first tick reports the start room as "Takt 1".
  session->update(InputFrame{}, 1);
  world().changeRoom(kit::kKitStartRoom, 1, true);  // the same room again
  // Entering the same room again reports nothing new.
  session->update(InputFrame{}, 1);
  session->refreshIdle();
  world().changeRoom(kit::kKitMarket, 1, true);
  // This zero-tick update reports the market under tick 2.
  session->update(InputFrame{}, 0);
  const Lines lines = log.lines();
  EXPECT_EQ(countOf(lines, "Takt 1: jetzt in tessival/dockside"), 1);
  EXPECT_EQ(countStarting(lines, "Takt 2: jetzt in tessival/markt"), 1);
  std::int64_t reports = 0;
  for (const std::string& line : lines) reports += line.find(": jetzt in ") != std::string::npos ? 1 : 0;
  // Two reports in all, one per room entered.
  EXPECT_EQ(reports, 2);
}

TEST_F(SessionTest, ControlsAreLoggedOnlyWhenTheyChange) {
  CapturedLog log;
  // Setting the state the session starts with logs nothing.
  session->setControls(false, false);
  EXPECT_TRUE(log.lines().empty());
  session->setControls(true, false);
  session->setControls(true, false);
  session->setControls(true, true);
  session->setControls(false, true);
  // Each change of either flag logs the word for the first flag, modern for true and klassisch for
  // false; the repeated call logs nothing.
  EXPECT_EQ(log.lines(), (Lines{"Steuerung: modern", "Steuerung: modern", "Steuerung: klassisch"}));
}

// A session's World plays with the game's own systems and, given the
// developer tools as the program gives them, their dialogue sink: none of
// the World's do-nothing stand-ins.
TEST_F(SessionTest, TheWorldGetsTheGamesOwnSystems) {
  // A session built with the developer tools and never started.
  GameSession plain(root(), nullptr, {}, makeDeveloperSessionTools());
  const World& world = plain.world();
  EXPECT_NE(dynamic_cast<CombatSystem*>(world.combatSystem()), nullptr);
  EXPECT_NE(dynamic_cast<MagicSystem*>(&world.magic()), nullptr);
  EXPECT_NE(dynamic_cast<DialogueEngine*>(&world.dialogue()), nullptr);
  EXPECT_NE(dynamic_cast<ItemSystem*>(&world.itemSink()), nullptr);
  EXPECT_NE(dynamic_cast<CombatBot*>(&world.dialogSink()), nullptr);
}

TEST_F(SessionTest, RendersBlackWithoutARoom) {
  Surface surface(640, 480);
  surface.clear(0x123456);
  // Without a started game the whole surface is painted black over the 0x123456 fill.
  session->render(surface, InputFrame{}, true);
  // Every seventh pixel in each direction is checked.
  for (int y = 0; y < surface.height(); y += 7) {
    for (int x = 0; x < surface.width(); x += 7) ASSERT_EQ(surface.pixel(x, y), 0u) << x << "," << y;
  }
}

TEST_F(SessionTest, TheCursorShowsWhatLiesUnderThePointer) {
  startIn(kit::kKitMarket, 2);
  session->update(InputFrame{}, 1);
  const kit::KitRoom& markt = game().markt;
  world().variables.setRoomWord(markt.name, kFirstExitFlagKey + 4 * 2, kExitOpen);  // exit 1 stays barred
  // The talker stands at (-100, 0, -150); the cases aim 100 units above its feet.
  const std::int32_t talker = world().createCharacter("nHaendler", {-100, 0, -150}, 0.0f, -1)->id;
  dialogue->talkers = {talker};
  // The average of an exit's outline points, used as the point to aim at.
  const auto exitCentre = [](const kit::KitExit& exit) {
    kit::Point3 sum{};
    for (const kit::Point3& p : exit.outline) sum = {sum.x + p.x, sum.y + p.y, sum.z + p.z};
    const auto n = static_cast<float>(exit.outline.size());
    return kit::Point3{sum.x / n, sum.y / n, sum.z / n};
  };
  struct Case {
    const char* what;
    kit::Point3 point;
    std::uint8_t dialogueState;
    std::int32_t cursor;
  };
  // A talker shows the talk cursor in no dialogue or a pause, but the arrow while a line is
  // spoken.
  const std::vector<Case> cases = {
      {"usable exit", exitCentre(markt.exit(2)), kDialogueNone, kCursorExit},
      {"barred exit", exitCentre(markt.exit(1)), kDialogueNone, kCursorBlockedExit},
      {"talker", {-100, 100, -150}, kDialogueNone, kCursorTalk},
      {"talker in a pause", {-100, 100, -150}, kDialoguePause, kCursorTalk},
      {"talker while a line is spoken", {-100, 100, -150}, kDialogueLine, kCursorArrow},
      {"floor", {100, 0, -150}, kDialogueNone, kCursorArrow},
  };
  Surface surface(640, 480);
  for (const Case& c : cases) {
    std::int32_t x = 0;
    std::int32_t y = 0;
    screenPoint(c.point, x, y);
    dialogue->talkState = c.dialogueState;
    // The same pointer frame goes to update and render, then cursorImage is read back.
    session->update(pointerFrame(x, y), 0);
    session->render(surface, pointerFrame(x, y), true);
    EXPECT_EQ(session->cursorImage(), c.cursor) << c.what;
  }
}

// The game's combat with a party that a test kills.
class DeadPartyCombat : public CombatSystem {
 public:
  // Reports the party dead exactly when dead is set, so the test controls defeat without a fight.
  bool wholePartyDead() const override { return dead; }
  bool dead = false;
};

TEST_F(SessionTest, DefeatCountsOnlyTicksRunWhileThePartyIsDead) {
  DeadPartyCombat* combat = nullptr;
  WorldRules rules;
  // The factory keeps a raw pointer to the combat it makes, so the test can set dead on the object
  // the session uses.
  rules.combat = [&combat](World&) {
    auto made = std::make_unique<DeadPartyCombat>();
    combat = made.get();
    return made;
  };
  GameSession defeat(root(), nullptr, rules);
  GameStartOptions options;
  options.room = kit::kKitStartRoom;
  defeat.start(options);
  // Fifty ticks with the party alive: not defeated.
  defeat.update(InputFrame{}, 50);
  EXPECT_FALSE(defeat.isDefeated());
  combat->dead = true;
  // Thirty-nine ticks dead: one short of defeat.
  defeat.update(InputFrame{}, 39);
  EXPECT_FALSE(defeat.isDefeated());
  // The status panel pauses the World: ten ticks asked, tickCount unchanged and the dead count
  // stays at 39.
  defeat.hud().openStatus(defeat.world());  // no ticks: the count stays
  const std::int64_t tick = defeat.world().tickCount;
  defeat.update(InputFrame{}, 10);
  EXPECT_EQ(defeat.world().tickCount, tick);
  EXPECT_FALSE(defeat.isDefeated());
  defeat.hud().openRing(defeat.world());  // the ring menu does not pause
  // The ring menu does not stop ticks, so this fortieth dead tick brings defeat.
  defeat.update(InputFrame{}, 1);
  EXPECT_TRUE(defeat.isDefeated());
  combat->dead = false;
  // A zero-tick update that sees the party alive resets the count, so with dead set again
  // isDefeated is false until ticks are counted anew.
  defeat.update(InputFrame{}, 0);
  combat->dead = true;
  EXPECT_FALSE(defeat.isDefeated());  // counted afresh
}

// A game played with frames alone: a click on the floor walks the hero, a
// click on the exit takes the party to the market, '2' selects the second
// hero.
TEST_F(SessionTest, PlaysWithFramesAlone) {
  GameStartOptions options;
  options.room = kit::kKitStartRoom;
  options.arrive = 1;
  // The companion joins, so '2' can select a second hero.
  options.heroes = {game().companion.name};
  session->start(options);
  CapturedLog log;
  ASSERT_TRUE(runUntil([&] { return !world().findCharacter(world().heroId)->isMoving(); }, 60));

  const kit::Point3 goal{-200, 0, -150};
  std::int32_t x = 0;
  std::int32_t y = 0;
  screenPoint(goal, x, y);
  // A floor click walks the hero to within 10 units of the goal in x and z.
  session->update(clickFrame(x, y, 1.0), 1);
  const Character& hero = *world().findCharacter(world().heroId);
  ASSERT_TRUE(runUntil([&] { return !hero.isMoving(); }, 300));
  EXPECT_NEAR(hero.position.x, goal.x, 10.0f);
  EXPECT_NEAR(hero.position.z, goal.z, 10.0f);

  const kit::KitExit& exit = game().dockside.exit(1);
  // The exit is aimed at 60 units above its first outline point, at x 0.
  screenPoint({0, exit.outline[0].y + 60, exit.outline[0].z}, x, y);
  session->update(clickFrame(x, y, 20.0), 1);
  ASSERT_TRUE(runUntil([&] { return world().room->name == kit::kKitMarket; }, 600));
  // A zero-tick update writes the market's room report.
  session->update(InputFrame{}, 0);
  bool reported = false;
  for (const std::string& line : log.lines()) reported = reported || line.ends_with(": jetzt in tessival/markt");
  EXPECT_TRUE(reported);
  ASSERT_EQ(world().party.size(), 2u);

  // Key '2' selects party index 1, the companion.
  session->update(keyFrame('2', 40.0), 1);
  EXPECT_EQ(world().selectedIndex, 1);
  EXPECT_EQ(world().selectedCharacter()->name, game().companion.name);
}

// A saved state replaces the running game; one that fails its checks
// leaves the game as it was and its error goes to the caller.
TEST_F(SessionTest, LoadingAStateReplacesTheWorldAndAFailedLoadKeepsIt) {
  startIn(kit::kKitStartRoom, -1);
  // Twenty single-tick updates bring tickCount to 20.
  for (int i = 0; i < 20; ++i) session->update(InputFrame{}, 1);
  const std::vector<std::uint8_t> saved = writeSessionState(world());

  GameSession other(root());
  other.start(GameStartOptions{});
  // Loading replaces the fresh game: the tick is back at 20 and writing the state again gives the
  // same bytes.
  other.loadState(saved);
  EXPECT_EQ(other.world().tickCount, 20);
  EXPECT_EQ(writeSessionState(other.world()), saved);
  other.update(InputFrame{}, 1);
  EXPECT_EQ(other.world().tickCount, 21);

  std::vector<std::uint8_t> damaged = saved;
  // One trailing byte makes the state fail its checks.
  damaged.push_back(0);
  const std::vector<std::uint8_t> before = writeSessionState(other.world());
  EXPECT_THROW(other.loadState(damaged), std::runtime_error);
  // After the failed load the game writes the same bytes as before it.
  EXPECT_EQ(writeSessionState(other.world()), before);
}

}  // namespace
}  // namespace halvex::game::test
