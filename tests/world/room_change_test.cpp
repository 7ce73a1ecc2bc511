// Room changes on the kit game: the order of the steps as the sinks, the
// room scripts and the log see them; missing and damaged rooms; who
// travels; where the travellers arrive at a door or a position; the
// developer tool's data word.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/world/engine_global_slot.h"
#include "engine/world/heading.h"
#include "engine/world/world.h"
#include "tests/kit/kit_game_sounds.h"
#include "tests/kit/kit_room_scripts.h"
#include "tests/kit/messages.h"
#include "tests/world/captured_log.h"
#include "tests/world/kit_world.h"
#include "tests/world/recording_sinks.h"

namespace halvex::game::test {
namespace {

using Lines = std::vector<std::string>;

// Converts a kit point to a Vec3, so that the door points in the kit game's room descriptions can
// be compared with the characters' positions, paths and headings.
Vec3 vec(kit::Point3 p) { return {p.x, p.y, p.z}; }

// Says, when the sounds stop, which room is still loaded and whether its
// leave script has run.
class LeavingAudio : public RecordingAudioSink {
 public:
  // Keeps its own reference to the list, because the one in CallRecorder is private. Its extra
  // line then lands directly after the recorded stopAllSounds line.
  explicit LeavingAudio(CallLines& lines) : RecordingAudioSink(lines), lines_(lines) {}
  // Records the call first and then reads the World. world has to be set before any room change
  // that stops sounds, since it is read here without a check.
  void stopAllSounds() override {
    RecordingAudioSink::stopAllSounds();
    // At the moment the sounds stop, this line shows whether the old room is still loaded and
    // whether its leave script has already set its word.
    lines_.push_back("room " + world->room->name + ", left " +
                     std::to_string(world->scriptVm->dataWord(kit::kKitScriptLeft)));
  }
  const World* world = nullptr;

 private:
  CallLines& lines_;
};

class RoomChangeTest : public KitWorldTest {
 protected:
  // Lists the character ids in the order the characters container yields them. The party test
  // below compares this with a sorted list.
  static std::vector<std::int32_t> ids(const World& world) {
    std::vector<std::int32_t> out;
    for (const auto& entry : world.characters) out.push_back(entry.first);
    return out;
  }
};

TEST_F(RoomChangeTest, LeavingRunsTheLeaveScriptStopsSoundsAndEmptiesTheRoomsLists) {
  RecordingSinks sinks;
  LeavingAudio audio(sinks.lines);
  WorldRules rules;
  // These factories make the World build recording magic and dialogue on the same list, so their
  // calls interleave with the sinks' calls in one order.
  rules.magic = [&](World&) { return std::make_unique<RecordingMagic>(sinks.lines); };
  rules.dialogue = [&](World&) { return std::make_unique<RecordingDialogue>(sinks.lines); };
  World world(root(), &audio, &sinks.combat, &sinks.items, &sinks.dialog, &sinks.movies, rules);
  // Can only be set once the World exists. It must be set before the first change away from a
  // loaded room, because stopAllSounds reads it.
  audio.world = &world;
  world.reset();  // as for a new game: the per-room words from the area table
  makeParty(world, {});
  const std::int32_t heroId = world.heroId;

  // Drops what construction, reset and makeParty recorded, so only the first room change's calls
  // are compared.
  sinks.lines.clear();
  {
    CapturedLog log;
    world.changeRoom("Tessival/Dockside", 1, true);  // no room yet: nothing to leave
    EXPECT_EQ(log.lines(),
              Lines{"Raum tessival/dockside betreten (Ankunft Ausgang 1), Variante 0, 1 Ausgänge, Takt 0"});
  }
  // dockside's script asks for its music on entry.
  EXPECT_EQ(sinks.lines, (Lines{"combat.enterRoom", "magic.clearRoom", "dialogue.enterRoom tessival/dockside",
                                std::string("audio.setMusic ") + kit::kKitDocksideMusic}));
  // The entry counter of dockside's script is 1 after a single entry.
  EXPECT_EQ(world.scriptVm->dataWord(kit::kKitScriptEntries), 1);
  EXPECT_EQ(world.roomChangeCount, 1);

  // What the room leaves behind.
  const WorldGlobalSlots& slots = worldGlobalSlots();
  // The fisherman is created after arriving and is no traveller, so he must be gone after the next
  // change.
  const std::int32_t fisher = world.createCharacter("nFischer", {}, 0.0f, -1)->id;
  // Each of these fills a per-room list or state with a recognisable value, so the checks after
  // the change can tell that the old contents were cleared.
  world.roomAnimations.emplace_back().name = "alt";
  world.waypoints.emplace_back();
  world.teleportZones.emplace_back().radius = 1234.0f;
  world.commandLists.states[heroId] = CommandListState{};
  world.enemyGenerators.generators.emplace_back();
  world.enemyGenerators.nextNumber = 4;
  world.forcedScroll.active = 1;
  world.inputMode = 4;
  world.setEngineGlobal(slots.clickedDoor, 1);
  world.setEngineGlobal(slots.clickedCharacter, heroId);
  world.setEngineGlobal(slots.openAllDoors, 1);
  world.setEngineGlobal(slots.doorRestriction, 1234);
  world.setEngineGlobal(slots.controlChar, 0);
  // Sets the market's exit flag to open plus key door before entering. Entering recomputes it, and
  // only the key-door bit survives because the room counts as not cleared.
  world.variables.setRoomWord(kit::kKitMarket, kFirstExitFlagKey + 4, kExitOpen | kExitKeyDoor);

  sinks.lines.clear();
  {
    CapturedLog log;
    // The mixed-case name is logged in lower case, so the room is found regardless of case.
    world.changeRoom("tessival/MARKT", 1, true);
    // markt's variant word is 2, and it has its rep2.pak.
    EXPECT_EQ(log.lines(), (Lines{"Raum tessival/markt betreten (Ankunft Ausgang 1), Variante 2, 2 Ausgänge, Takt 0"}));
  }
  // Then markt's initial script makes its calls.
  const Lines leaving = {"audio.stopAllSounds", "room tessival/dockside, left 1", "combat.enterRoom",
                         "magic.clearRoom", "dialogue.enterRoom tessival/markt"};
  // Stops the test before the slice below could run past the end of a shorter list.
  ASSERT_GE(sinks.lines.size(), leaving.size());
  // Only the first five lines are compared, because the market's initial script adds further calls
  // after them.
  EXPECT_EQ(Lines(sinks.lines.begin(), sinks.lines.begin() + leaving.size()), leaving);
  EXPECT_EQ(world.room->name, kit::kKitMarket);
  EXPECT_EQ(world.scriptVm->roomPath(), kit::kKitMarket);
  // The market runs on a new script machine, so its entry counter starts again at 1 and its leave
  // word is 0.
  EXPECT_EQ(world.scriptVm->dataWord(kit::kKitScriptEntries), 1);  // markt's initial script, on a new machine
  EXPECT_EQ(world.scriptVm->dataWord(kit::kKitScriptLeft), 0);
  EXPECT_EQ(world.roomChangeCount, 2);

  // The fisherman stayed behind; what markt has now its script made.
  EXPECT_EQ(world.findCharacter(fisher), nullptr);
  for (const std::int32_t id : world.travellers()) EXPECT_NE(world.findCharacter(id), nullptr);
  EXPECT_TRUE(std::none_of(world.roomAnimations.begin(), world.roomAnimations.end(),
                           [](const RoomAnimation& a) { return a.name == "alt"; }));
  EXPECT_TRUE(world.waypoints.empty());
  EXPECT_TRUE(std::none_of(world.teleportZones.begin(), world.teleportZones.end(),
                           [](const TeleportZone& z) { return z.radius == 1234.0f; }));
  EXPECT_FALSE(world.commandLists.states.contains(heroId));
  // The generators are numbered from 1 again.
  EXPECT_EQ(world.enemyGenerators.nextNumber, static_cast<std::int32_t>(world.enemyGenerators.generators.size()) + 1);
  EXPECT_EQ(world.forcedScroll.active, 0);
  EXPECT_EQ(world.inputMode, kInputModeNormal);
  EXPECT_EQ(world.engineGlobal(slots.clickedDoor), -1);
  EXPECT_EQ(world.engineGlobal(slots.clickedCharacter), -1);
  EXPECT_EQ(world.engineGlobal(slots.openAllDoors), 0);
  EXPECT_EQ(world.engineGlobal(slots.doorRestriction), 0);
  // The control character is set back to the hero rather than left at the 0 written above.
  EXPECT_EQ(world.engineGlobal(slots.controlChar), heroId);
  EXPECT_EQ(world.exitFlags(1), kExitKeyDoor);  // the room counts as not cleared
}

TEST_F(RoomChangeTest, ARequestSetsTheRoomStateAndNamesItsDoorAndReason) {
  World world(root(), nullptr, nullptr, nullptr, nullptr, nullptr);
  world.reset();
  makeParty(world, {});
  world.changeRoom(kit::kKitStartRoom, 1, true);
  RoomChangeRequest request;
  request.name = kit::kKitMarket;
  request.hasPosition = 1;
  request.position = {0, 40, 0};
  request.door = 2;
  request.setState = 1;
  request.stateValue = 7;
  request.reason = "Weltkarte";
  world.tickCount = 90;
  CapturedLog log;
  // The request's door 2 overrides the door argument 1. Its reason appears in the log after the
  // exit, and the log takes the tick 90 set above.
  world.changeRoom(request.name, 1, true, &request);
  EXPECT_EQ(log.lines(),
            (Lines{"Raum tessival/markt betreten (Ankunft Ausgang 2, Weltkarte), Variante 2, 2 Ausgänge, Takt 90"}));
  EXPECT_EQ(world.variables.getRoomWord(kit::kKitMarket, kRoomStateKey), 7);
  // The requested height of 40 is not kept: the selected character stands on the ground at y 0.
  expectAt(*world.selectedCharacter(), {0, 0, 0});  // at the position, on the ground
}

TEST_F(RoomChangeTest, AMissingRoomChangesNothing) {
  RecordingSinks sinks;
  World world(root(), &sinks.audio, &sinks.combat, &sinks.items, &sinks.dialog, &sinks.movies);
  makeParty(world, {});
  world.changeRoom(kit::kKitStartRoom, 1, true);
  const Room* before = world.room.get();
  const std::vector<std::int32_t> charactersBefore = ids(world);
  world.tickCount = 12;
  sinks.lines.clear();
  CapturedLog log;
  for (const std::string name : {"tessival/fehlt", "dockside"}) world.changeRoom(name, 1, true);
  EXPECT_EQ(log.lines(), (Lines{"Takt 12: Raum tessival/fehlt fehlt, es bleibt bei tessival/dockside",
                                "Takt 12: Raum dockside fehlt, es bleibt bei tessival/dockside"}));
  EXPECT_TRUE(sinks.lines.empty());
  EXPECT_EQ(world.room.get(), before);
  // The leave word stays 0, so a missing room is found out before the current room is left.
  EXPECT_EQ(world.scriptVm->dataWord(kit::kKitScriptLeft), 0);
  EXPECT_EQ(ids(world), charactersBefore);
  EXPECT_EQ(world.roomChangeCount, 1);
}

TEST_F(RoomChangeTest, ADamagedRoomKeepsTheOldRoomAndItsCharacters) {
  // Writes a few bytes that are no valid room at the path where the room is looked for. The room
  // is therefore found but fails to load.
  kit::writeFileAt(root().path("levels/tessival/kaputt/kaputt.pak"), {'R', 'N', 'C', 1, 0, 0, 0, 9});
  RecordingSinks sinks;
  World world(root(), &sinks.audio, &sinks.combat, &sinks.items, &sinks.dialog, &sinks.movies);
  // Without a room, a malformed name is refused.
  EXPECT_EQ(kit::messageOf<std::runtime_error>([&] { world.changeRoom("dockside", 1, true); }),
            "Raum als gebiet/raum erwartet: dockside");
  // The refused name leaves the World without a room.
  EXPECT_EQ(world.room, nullptr);

  makeParty(world, {});
  world.changeRoom(kit::kKitStartRoom, 1, true);
  world.createCharacter("nFischer", {}, 0.0f, -1);
  const Room* before = world.room.get();
  const std::vector<std::int32_t> charactersBefore = ids(world);
  sinks.lines.clear();
  // The throw comes after leaving: sounds were stopped and the leave word set. The room, the
  // characters and the change count are nevertheless unchanged.
  EXPECT_THROW(world.changeRoom("tessival/kaputt", 1, true), std::runtime_error);
  EXPECT_EQ(world.room.get(), before);
  EXPECT_EQ(ids(world), charactersBefore);
  EXPECT_EQ(world.roomChangeCount, 1);
  // The room had been left already.
  EXPECT_EQ(sinks.lines, Lines{"audio.stopAllSounds"});
  EXPECT_EQ(world.scriptVm->dataWord(kit::kKitScriptLeft), 1);
}

// Travellers are the party first, then the living, not removed characters whose name starts with h
// (any case) and ends with a full stop, in id order. HBOTE lacks the full stop; the dead, the
// removed and the n-character stay behind.
TEST_F(RoomChangeTest, ThePartyAndLivingHWithAFullStopTravel) {
  World world(root(), nullptr, nullptr, nullptr, nullptr, nullptr);
  world.createCharacter("HWACHE.", {}, 0.0f, -1);  // before the party: a smaller id
  makeParty(world, {});
  const std::int32_t guard = world.createCharacter("hwache.", {}, 0.0f, -1)->id;
  world.createCharacter("HBOTE", {}, 0.0f, -1);
  world.createCharacter("hTOTER.", {}, 0.0f, -1)->dead = 1;
  world.createCharacter("hWEG.", {}, 0.0f, -1)->removed = 1;
  world.createCharacter("nFischer.", {}, 0.0f, -1);
  // The first guard was created before the party, so it has the smallest id and heads the map.
  const std::int32_t firstGuard = world.characters.begin()->first;
  const std::vector<std::int32_t> travellers = {world.party[0].characterId, world.party[1].characterId, firstGuard,
                                                guard};
  EXPECT_EQ(world.travellers(), travellers);

  world.changeRoom(kit::kKitStartRoom, 1, true);
  EXPECT_EQ(world.travellers(), travellers);
  std::vector<std::int32_t> kept = travellers;
  std::sort(kept.begin(), kept.end());
  // After the change only the travellers remain, and the map holds them in sorted id order.
  EXPECT_EQ(ids(world), kept);
}

TEST_F(RoomChangeTest, TravellersArriveAtADoorOrTheLargestFloor) {
  struct Case {
    const char* what;
    std::int32_t door;
    std::int32_t selected;
    std::vector<Vec3> at;
    float heading;   // NaN: kept
    bool walkingIn;  // the selected traveller walks to its arrival point
    Vec3 inside;
  };
  const float kept = std::numeric_limits<float>::quiet_NaN();
  // Door -1 takes the first listed exit, 3, with its heading kept and nobody walking in. Exit 7
  // without a door set and the missing exit 9 both fall back to the largest floor at 150,0,0.
  const Case cases[] = {
      // Exit 3 is listed before exit 5: its arrival point.
      {"first exit", -1, 0, {{150, 0, 40}, {90, 0, -20}, {30, 0, -80}}, kept, false, {}},
      {"exit 5", 5, 1, {{280, 0, 0}, {220, 0, -60}, {160, 0, -100}}, -90.0f, true, {240, 0, 0}},
      {"exit without door set", 7, 0, {{150, 0, 0}, {90, 0, -60}, {30, 0, -100}}, kept, true, {150, 0, 0}},
      {"no such exit", 9, 0, {{150, 0, 0}, {90, 0, -60}, {30, 0, -100}}, kept, true, {150, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World world(root(), nullptr, nullptr, nullptr, nullptr, nullptr);
    makeParty(world, {});
    world.createCharacter("hwache.", {}, 0.0f, -1);
    // Chooses which traveller walks in. In the exit 5 case it is the second one, at index 1.
    world.selectedIndex = c.selected;
    // Presets facing, exitToTake and path on everyone, so the checks show which of them the
    // arrival resets or keeps.
    for (auto& [id, character] : world.characters) {
      character.facing = 33.0f;
      character.exitToTake = 2;
      character.path = {{1, 2, 3}};
    }
    world.changeRoom(hallRoom(), c.door, true);
    const std::vector<std::int32_t> travellers = world.travellers();
    ASSERT_EQ(travellers.size(), c.at.size());
    for (std::size_t i = 0; i < travellers.size(); ++i) {
      const Character& character = *world.findCharacter(travellers[i]);
      SCOPED_TRACE(i);
      expectAt(character, c.at[i]);
      EXPECT_NEAR(character.facing, std::isnan(c.heading) ? 33.0f : c.heading, 1e-3f);
      // Every traveller's pending exit is cleared to -1 on arrival.
      EXPECT_EQ(character.exitToTake, -1);
      // Only the selected traveller, and only when the case walks in, keeps a path, which ends at
      // the inside point. All others stand idle with an empty path.
      const bool walks = c.walkingIn && static_cast<std::int32_t>(i) == c.selected;
      ASSERT_EQ(character.path.empty(), !walks);
      if (walks) {
        EXPECT_NEAR(character.path.back().x, c.inside.x, 1e-3f);
        EXPECT_NEAR(character.path.back().z, c.inside.z, 1e-3f);
        EXPECT_EQ(character.motionState, kMotionWalking);
      } else {
        EXPECT_EQ(character.motionState, kMotionIdle);
      }
    }
  }
}

TEST_F(RoomChangeTest, TravellersArriveAtAPositionOnTheFloor) {
  World world(root(), nullptr, nullptr, nullptr, nullptr, nullptr);
  makeParty(world, {});
  world.createCharacter("hwache.", {}, 0.0f, -1);
  // Passing false places nobody, so every traveller stays at the origin until arriveAtPosition.
  world.changeRoom(hallRoom(), -1, false);  // nobody placed
  for (const std::int32_t id : world.travellers()) expectAt(*world.findCharacter(id), {0, 0, 0});
  world.selectedCharacter()->facing = 33.0f;

  // The height of 30 is dropped to the floor. Each following traveller stands 60 further back on x
  // and on z. The selected traveller keeps its facing and gets no path.
  world.arriveAtPosition({100, 30, 50});
  const std::vector<std::int32_t> travellers = world.travellers();
  const Vec3 want[] = {{100, 0, 50}, {40, 0, -10}, {-20, 0, -70}};
  for (std::size_t i = 0; i < travellers.size(); ++i) expectAt(*world.findCharacter(travellers[i]), want[i]);
  EXPECT_EQ(world.selectedCharacter()->facing, 33.0f);
  EXPECT_TRUE(world.selectedCharacter()->path.empty());
}

// The kit game's journey: into dockside by its door, to the market and back.
TEST_F(RoomChangeTest, ThePartyGoesToTheMarketAndBack) {
  const kit::KitRoom& dockside = game().dockside;
  const kit::KitRoom& markt = game().markt;
  World world(root(), nullptr, nullptr, nullptr, nullptr, nullptr);
  world.reset();
  makeParty(world, {});
  const std::int32_t guard = world.createCharacter("hwache.", {}, 0.0f, -1)->id;
  const std::vector<std::int32_t> travellers = {world.party[0].characterId, world.party[1].characterId, guard};
  CapturedLog log;

  world.changeRoom(kit::kKitStartRoom, 1, true);
  const kit::DoorSetSpec& docksideDoor = dockside.exit(1).points;
  const Character& hero = *world.selectedCharacter();
  // The hero arrives at the door's point b with a single path step toward point c, facing from b
  // to c.
  expectAt(hero, vec(docksideDoor.b));
  ASSERT_EQ(hero.path.size(), 1u);
  EXPECT_NEAR(hero.path.back().z, docksideDoor.c.z, 1e-3f);
  EXPECT_NEAR(hero.facing, headingDegrees(vec(docksideDoor.b), vec(docksideDoor.c), 0.0f), 1e-3f);
  // The second traveller arrives 60 back on x and z from point b.
  expectAt(*world.findCharacter(travellers[1]), vec(docksideDoor.b) - Vec3{60, 0, 60});
  const std::int32_t fisher = world.createCharacter("nFischer", {}, 0.0f, -1)->id;

  // Each change uses the leaving exit's targetExit as the arrival door in the next room.
  world.changeRoom(kit::kKitMarket, dockside.exit(1).targetExit, true);
  EXPECT_EQ(world.room->name, kit::kKitMarket);
  EXPECT_EQ(world.travellers(), travellers);
  EXPECT_EQ(world.findCharacter(fisher), nullptr);
  expectAt(*world.selectedCharacter(), vec(markt.exit(1).points.b));

  world.changeRoom(kit::kKitStartRoom, markt.exit(1).targetExit, true);
  EXPECT_EQ(world.room->name, kit::kKitStartRoom);
  EXPECT_EQ(world.travellers(), travellers);
  // Only the three travellers are left; the fisherman created in dockside is gone.
  EXPECT_EQ(world.characters.size(), 3u);
  expectAt(*world.selectedCharacter(), vec(docksideDoor.b));
  EXPECT_EQ(world.roomChangeCount, 3);
  // Every line shows tick 0, because the tick count is never advanced in this test.
  EXPECT_EQ(log.lines(),
            (Lines{"Raum tessival/dockside betreten (Ankunft Ausgang 1), Variante 0, 1 Ausgänge, Takt 0",
                   "Raum tessival/markt betreten (Ankunft Ausgang 1), Variante 2, 2 Ausgänge, Takt 0",
                   "Raum tessival/dockside betreten (Ankunft Ausgang 1), Variante 0, 1 Ausgänge, Takt 0"}));
}

TEST_F(RoomChangeTest, TheToolSetsADataWordOfTheRoomScript) {
  World world(root(), nullptr, nullptr, nullptr, nullptr, nullptr);
  world.changeRoom(kit::kKitStartRoom, 1, true);
  world.tickCount = 5;
  CapturedLog log;
  world.toolSetRoomDataWord(kit::kKitScriptTicks, 42);
  // An index equal to the word count lies just past the data. Nothing is written and nothing is
  // logged.
  world.toolSetRoomDataWord(world.scriptVm->dataWordCount(), 43);  // beyond the data: nothing
  EXPECT_EQ(world.scriptVm->dataWord(kit::kKitScriptTicks), 42);
  // The camp room has no script, so the tool call below writes nothing and adds no log line.
  world.changeRoom(kit::kKitCampRoom, 2, true);  // no script there
  world.toolSetRoomDataWord(0, 44);
  EXPECT_EQ(log.lines(), (Lines{"Takt 5: Werkzeug: Datenwort 1 des Raumskripts = 42",
                                "Raum ovlen/h_camptp betreten (Ankunft Ausgang 2), Variante 0, 1 Ausgänge, Takt 5"}));
}

}  // namespace
}  // namespace halvex::game::test
