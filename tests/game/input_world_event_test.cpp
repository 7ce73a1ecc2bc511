// The World events of input sequences on the kit game: goto, var, map,
// orb, exit, walk and clickzone.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/game/input_script.h"
#include "engine/world/world.h"
#include "tests/kit/input_sequences.h"
#include "tests/kit/kit_room_scripts.h"
#include "tests/world/captured_log.h"
#include "tests/world/kit_world.h"

namespace halvex::game::test {
namespace {

using Lines = std::vector<std::string>;

// The first event of the sequence text.
InputEvent eventOf(const std::string& text) { return parseInputScript(text).at(0); }

// Each test builds its own World through worldIn, and apply runs a single event against a fresh
// InputFrame, checking applyWorldEvent's return value (true by default, false where a kind must be
// refused) and handing the frame back so that click tests can read the mouse and button fields.
class InputWorldEventTest : public KitWorldTest {
 protected:
  // A new game's World with the kit party, in that room.
  std::unique_ptr<World> worldIn(const std::string& room) {
    auto world = std::make_unique<World>(root(), nullptr, nullptr, nullptr, nullptr, nullptr);
    world->reset();
    makeParty(*world, {});
    // The party is made before changeRoom, so the room is entered with the kit party already
    // present.
    world->changeRoom(room, 1, true);
    return world;
  }

  // Applies the event to a fresh frame; the frame afterwards.
  static InputFrame apply(World& world, const InputEvent& event, bool expected = true) {
    InputFrame frame;
    // Streaming event.kind names the failing kind; on a mismatch the frame is still returned, so
    // the caller's own checks keep running.
    EXPECT_EQ(InputScript::applyWorldEvent(world, event, frame), expected) << event.kind;
    return frame;
  }
};

TEST_F(InputWorldEventTest, GotoEntersTheRoomAtItsFirstExitWithTheState) {
  std::unique_ptr<World> world = worldIn(kit::kKitStartRoom);
  // A tick count of 7 makes the goto log line end in "Takt 7", which shows that goto logs the
  // World's current tick.
  world->tickCount = 7;
  {
    CapturedLog log;
    apply(*world, eventOf(std::string("goto,") + kit::kSequenceGotoRoom + "," +
                          std::to_string(kit::kSequenceGotoState)));
    EXPECT_EQ(log.lines(), (Lines{"Raum tessival/markt betreten (Ankunft Ausgang -1, Werkzeug -goto), Variante 2, "
                                  "2 Ausgänge, Takt 7"}));
  }
  ASSERT_NE(world->room, nullptr);
  EXPECT_EQ(world->room->name, kit::kKitMarket);
  EXPECT_EQ(world->variables.getRoomWord(kit::kKitMarket, kRoomStateKey), kit::kSequenceGotoState);
  // The travellers stand at the first exit's arrival point; nobody walks in.
  const kit::Point3 inside = game().markt.exits.front().points.c;
  const Character* hero = world->findCharacter(world->heroId);
  ASSERT_NE(hero, nullptr);
  EXPECT_NEAR(hero->position.x, inside.x, 1e-3f);
  EXPECT_NEAR(hero->position.z, inside.z, 1e-3f);
  EXPECT_FALSE(hero->isMoving());

  // A state of 0 or below leaves the room's room_state alone.
  world->variables.setRoomWord(kit::kKitStartRoom, kRoomStateKey, 9);
  // The capitalised name still reaches the start room, whereas exit names are matched byte for
  // byte. With state -3 the 9 written just before survives.
  apply(*world, eventOf("goto,Tessival/Dockside,-3"));
  EXPECT_EQ(world->room->name, kit::kKitStartRoom);
  EXPECT_EQ(world->variables.getRoomWord(kit::kKitStartRoom, kRoomStateKey), 9);
}

TEST_F(InputWorldEventTest, VarSetsTheRoomScriptsDataWord) {
  std::unique_ptr<World> world = worldIn(kit::kKitStartRoom);
  world->tickCount = 3;
  CapturedLog log;
  apply(*world, eventOf("var,2,-7"));
  apply(*world, eventOf("var,-1,5"));  // no such word: nothing
  // After "var,2,-7", word kKitScriptLeft reads -7, and the single log line shows that the write
  // to word -1 logged nothing.
  EXPECT_EQ(world->scriptVm->dataWord(kit::kKitScriptLeft), -7);
  EXPECT_EQ(log.lines(), Lines{"Takt 3: Werkzeug: Datenwort 2 des Raumskripts = -7"});
}

TEST_F(InputWorldEventTest, MapOrbAndWalk) {
  std::unique_ptr<World> world = worldIn(kit::kKitStartRoom);
  CapturedLog log;
  apply(*world, eventOf("map"));
  EXPECT_EQ(world->storyState.mapUnlocked, 1);

  apply(*world, eventOf("orb,3,2"));
  apply(*world, eventOf("walk,10.5,0,-20"));
  // Exactly two commands are queued, in event order, so map queued nothing and only set
  // storyState.mapUnlocked.
  ASSERT_EQ(world->commandQueue.size(), 2u);
  const PlayerCommand& orb = world->commandQueue[0];
  EXPECT_EQ(orb.kind, kCommandOrb);
  EXPECT_EQ(orb.orb, 3);
  EXPECT_EQ(orb.orbLevel, 2);
  EXPECT_EQ(orb.heroIndex, -1);
  const PlayerCommand& walk = world->commandQueue[1];
  EXPECT_EQ(walk.kind, kCommandWalk);
  EXPECT_TRUE(walk.running);
  EXPECT_EQ(walk.point.x, 10.5f);
  EXPECT_EQ(walk.point.y, 0.0f);
  EXPECT_EQ(walk.point.z, -20.0f);
  EXPECT_EQ(log.lines(), Lines{});  // queued without a log line
}

TEST_F(InputWorldEventTest, ExitByNumberOrByTheStartOfItsTarget) {
  std::unique_ptr<World> world = worldIn(kit::kKitMarket);
  const kit::KitRoom& markt = game().markt;
  ASSERT_EQ(markt.exits.size(), 2u);
  const std::string first = markt.exits[0].target;   // tessival/dockside
  const std::string second = markt.exits[1].target;  // ovlen/h_camptp
  struct Case {
    std::string text;
    std::int32_t door;  // -1: nothing queued
  };
  // An exit is chosen by its number as given, even beyond the two exits, or by a prefix of an
  // exit's target. For example, the first three characters of the second target pick exits[1]. The
  // expected door is the exit's number field, not its index.
  const std::vector<Case> cases = {
      {"exit,2", 2},
      {"exit,5", 5},  // a number is taken as it is
      {"exit," + second.substr(0, 3), markt.exits[1].number},
      {"exit," + first, markt.exits[0].number},
      {"exit,tessival", markt.exits[0].number},
      {"exit,Tessival", -1},  // byte for byte
      {"exit," + first + "x", -1},
      {"exit", -1},
  };
  for (const Case& c : cases) {
    // The queue is cleared for each case, so the size check sees only that case's command.
    world->commandQueue.clear();
    apply(*world, eventOf(c.text));
    if (c.door < 0) {
      EXPECT_TRUE(world->commandQueue.empty()) << c.text;
      continue;
    }
    ASSERT_EQ(world->commandQueue.size(), 1u) << c.text;
    EXPECT_EQ(world->commandQueue[0].kind, kCommandExit) << c.text;
    EXPECT_EQ(world->commandQueue[0].exit, c.door) << c.text;
    EXPECT_TRUE(world->commandQueue[0].running) << c.text;
  }

  // Without a room no name finds an exit.
  World empty(root(), nullptr, nullptr, nullptr, nullptr, nullptr);
  apply(empty, eventOf("exit,tessival"));
  EXPECT_TRUE(empty.commandQueue.empty());
}

TEST_F(InputWorldEventTest, ClickZoneClicksItsProjectedCentreInTheView) {
  std::unique_ptr<World> world = worldIn(kit::kKitStartRoom);
  Room& room = *world->room;
  // A zone of the same kind before the room's own, behind the camera: it
  // does not project, so the room's zone is clicked.
  ClickZone behind;
  behind.id = kit::kSequenceClickZone;
  // The centre lies 100 units behind the eye, against the camera's forward direction.
  behind.centre = room.camera.eye - room.camera.forward * 100.0f;
  room.clickZones.insert(room.clickZones.begin(), behind);

  Vec3 centre;
  // The expected target is the mean of the kit's dockside click zone points.
  for (const kit::Point3& p : game().dockside.clickZone) centre = centre + Vec3{p.x, p.y, p.z};
  centre = centre * (1.0f / static_cast<float>(game().dockside.clickZone.size()));
  float x = 0.0f;
  float y = 0.0f;
  float depth = 0.0f;
  ASSERT_TRUE(room.camera.project(centre, x, y, depth, 10.0f));
  world->scrollX = 17;
  world->scrollY = -5;
  world->tickCount = 12;
  // The click lands at the truncated projection minus the scroll. For example, x = 300.7 gives 300
  // - 17 = 283, and y = 200.2 gives 200 - (-5) = 205.
  const int wantX = static_cast<int>(x) - 17;
  const int wantY = static_cast<int>(y) + 5;

  CapturedLog log;
  // A zone click is a press only: down and pressed are set, released is not, and the right button
  // and Ctrl stay off.
  const InputFrame frame = apply(*world, eventOf("clickzone,7"));
  EXPECT_EQ(frame.mouseX, wantX);
  EXPECT_EQ(frame.mouseY, wantY);
  EXPECT_TRUE(frame.leftDown);
  EXPECT_TRUE(frame.leftPressed);
  EXPECT_FALSE(frame.leftReleased || frame.rightDown || frame.ctrl);

  // No zone of that kind, or no room: the frame stays as it was.
  const InputFrame none = apply(*world, eventOf("clickzone,99"));
  World empty(root(), nullptr, nullptr, nullptr, nullptr, nullptr);
  const InputFrame noRoom = apply(empty, eventOf("clickzone,7"));
  for (const InputFrame& f : {none, noRoom}) {
    EXPECT_EQ(f.mouseX, 0);
    EXPECT_FALSE(f.leftDown || f.leftPressed);
  }
  // The only log line comes from the successful click, so the two failed clicks logged nothing.
  EXPECT_EQ(log.lines(), Lines{"Takt 12: Klick auf Klickfläche 7 bei " + std::to_string(wantX) + "," +
                               std::to_string(wantY)});
}

// The kit's use sequences, played tick by tick until quit with their World
// events applied, do to the kit game what the kit says they do.
TEST_F(InputWorldEventTest, KitSequencesActOnTheKitGame) {
  // Each sequence runs on a fresh World in the start room, so no sequence sees another's effects.
  for (const std::string name : {"exit", "exitname", "clickzone", "goto", "var"}) {
    std::unique_ptr<World> world = worldIn(kit::kKitStartRoom);
    InputScript script(parseInputScript(kit::kitInputSequence(name).inlineText()));
    bool clicked = false;
    bool quit = false;
    // The 1000-tick bound stops a sequence that never quits; the EXPECT_TRUE(quit) below then
    // fails.
    for (std::int64_t tick = 0; !quit && tick < 1000; ++tick) {
      InputFrame frame;
      std::string typed;
      std::vector<InputEvent> passed;
      script.playTick(tick, frame, typed, passed);
      for (const InputEvent& event : passed) {
        quit = quit || event.kind == kInputQuit;
        // The events passed by playTick are applied after it returns, to the same frame, so a
        // clickzone press shows up in frame.leftPressed. The quit event is applied too, and its
        // refusal is not checked.
        InputScript::applyWorldEvent(*world, event, frame);
      }
      clicked = clicked || frame.leftPressed;
    }
    EXPECT_TRUE(quit) << name;
    if (name == "exit" || name == "exitname") {
      ASSERT_EQ(world->commandQueue.size(), 1u) << name;
      EXPECT_EQ(world->commandQueue[0].exit, kit::kSequenceExitDoor) << name;
      // This ties the sequence's door to the kit data: that exit of the start room leads to the
      // market.
      EXPECT_EQ(game().dockside.exit(kit::kSequenceExitDoor).target, kit::kKitMarket) << name;
    } else if (name == "clickzone") {
      EXPECT_TRUE(clicked);
    } else if (name == "goto") {
      EXPECT_EQ(world->room->name, kit::kSequenceGotoRoom);
      EXPECT_EQ(world->variables.getRoomWord(kit::kSequenceGotoRoom, kRoomStateKey), kit::kSequenceGotoState);
    } else {
      EXPECT_EQ(world->scriptVm->dataWord(kit::kSequenceVarWord), kit::kSequenceVarValue);
    }
  }
}

TEST_F(InputWorldEventTest, OtherKindsAreNotWorldEvents) {
  std::unique_ptr<World> world = worldIn(kit::kKitStartRoom);
  const std::string before = world->room->name;
  // The loop covers every kind from kInputLeftDown to kInputQuit except the block from kInputGoto
  // to kInputClickZone. Each event carries coordinates and a room name, so filled fields alone
  // must not make a kind act.
  for (std::int32_t kind = kInputLeftDown; kind <= kInputQuit; ++kind) {
    if (kind >= kInputGoto && kind <= kInputClickZone) continue;
    InputEvent event;
    event.kind = kind;
    event.x = 7;
    event.y = 1;
    event.text = kit::kKitMarket;
    const InputFrame frame = apply(*world, event, false);
    EXPECT_FALSE(frame.leftDown || frame.leftPressed) << kind;
  }
  // After all the refused kinds, nothing is queued, the room is unchanged and the map is still
  // locked.
  EXPECT_TRUE(world->commandQueue.empty());
  EXPECT_EQ(world->room->name, before);
  EXPECT_EQ(world->storyState.mapUnlocked, 0);
}

}  // namespace
}  // namespace halvex::game::test
