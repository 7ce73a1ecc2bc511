// The story state on the kit game: room changes asked for by scripts and
// by a character sent to another scene, films and the end of the game, the
// world map's places and travel over the map, and the click zone under the
// mouse.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/files.h"
#include "engine/world/click_zone_at.h"
#include "engine/world/engine_global_slot.h"
#include "engine/world/map_places.h"
#include "engine/world/minimal_rules_stand_in.h"
#include "engine/world/world.h"
#include "tests/kit/data_table_script.h"
#include "tests/kit/messages.h"
#include "tests/kit/temp_folder.h"
#include "tests/world/captured_log.h"
#include "tests/world/headless_run.h"
#include "tests/world/kit_world.h"
#include "tests/world/recording_sinks.h"
#include "tests/world/plain_dialogue.h"

namespace halvex::game::test {
namespace {

using Lines = std::vector<std::string>;

constexpr std::int32_t kDockExit = 1;  // to the market

class StoryStateTest : public KitWorldTest {
 protected:
  // Enters the start room with the kit hero arriving at no exit (-1), then clears the recorded
  // calls, so each test sees only the sink calls it causes.
  StoryStateTest() : world(root(), nullptr, nullptr, nullptr, nullptr, &movies, plainDialogueRules()) {
    enterWithKitHero(world, kit::kKitStartRoom, -1);
    lines.clear();
  }

  // A request carrying only a room and a reason; all other fields stay at their defaults, so no
  // room state is set.
  RoomChangeRequest requestFor(const std::string& room, const std::string& reason) {
    RoomChangeRequest request;
    request.name = room;
    request.reason = reason;
    return request;
  }
  Character& hero() { return *world.selectedCharacter(); }
  // Reads an engine global by name through its slot.
  std::int32_t global(const char* name) const { return world.engineGlobal(engineGlobalSlot(name)); }
  // The map place of that room.
  std::int32_t placeOf(const std::string& room) {
    const std::vector<MapPlace>& places = world.storyState.mapPlaces();
    for (std::size_t i = 0; i < places.size(); ++i) {
      if (places[i].room == room) return static_cast<std::int32_t>(i);
    }
    // When no place has the room, the test is marked failed and -1 is returned, an index that
    // travel refuses.
    ADD_FAILURE() << "no map place " << room;
    return -1;
  }

  // Declared before world: members are built in order, so lines and the movie sink exist when
  // world is constructed with a pointer to the sink.
  CallLines lines;
  RecordingMovieSink movies{lines};
  World world;
};

TEST_F(StoryStateTest, ASecondRequestIsDroppedAndTheFirstRunsAtTheTicksEnd) {
  CapturedLog log;
  RoomChangeRequest market = requestFor(kit::kKitMarket, "Probe");
  market.setState = 1;
  market.stateValue = 4;
  // The first request wins. The second is logged as passed over, and the room does not change
  // until tick() runs. The market's room state takes the first request's value 4, logged at tick
  // 0, with the entry at tick 1.
  world.storyState.request(market);
  world.storyState.request(requestFor(kit::kKitCampRoom, "zweite"));
  EXPECT_EQ(world.room->name, kit::kKitStartRoom);
  world.tick();
  EXPECT_EQ(world.room->name, kit::kKitMarket);
  EXPECT_EQ(world.variables.getRoomWord(kit::kKitMarket, kRoomStateKey), 4);
  EXPECT_EQ(world.storyState.requestPending, 0);
  EXPECT_EQ(log.lines(), (Lines{
                             "Takt 0: Raumwechsel nach tessival/markt angestoßen (Probe), Zustand 4",
                             "Takt 0: Raumwechsel nach ovlen/h_camptp übergangen, tessival/markt steht schon an",
                             "Raum tessival/markt betreten (Ankunft Ausgang -1, Probe), Variante 2, 2 Ausgänge, Takt 1",
                         }));
}

TEST_F(StoryStateTest, ACharacterWalkingOutIsSentWhenItReachesItsExit) {
  // Exit flags lie 4 keys apart from kFirstExitFlagKey. Opening exit 1 lets the queued walk start,
  // so the hero has exitToTake set before being sent.
  world.variables.setRoomWord(kit::kKitStartRoom, kFirstExitFlagKey + 4 * kDockExit, kExitOpen);
  world.queueCommand(exitCommand(kDockExit));
  world.tick();
  ASSERT_EQ(hero().exitToTake, kDockExit);

  CapturedLog log;
  world.storyState.sendCharToScene(hero().id, kit::kKitCampRoom, 0x10000);
  EXPECT_EQ(world.storyState.sentCharacter, hero().id);
  std::int64_t requestedAt = -1;
  // Ticks until the room changes, at most 300. While the hero still walks no request is pending,
  // so the request comes only when the hero reaches the exit. It runs in the same tick: the log
  // shows the request at requestedAt and the entry at requestedAt + 1.
  for (int i = 0; i < 300 && world.room->name == kit::kKitStartRoom; ++i) {
    const std::int64_t tick = world.tickCount;
    world.tick();
    if (world.room->name != kit::kKitStartRoom) requestedAt = tick;
    if (requestedAt < 0) {
      EXPECT_EQ(world.storyState.requestPending, 0) << "tick " << tick;
    }
  }
  ASSERT_GE(requestedAt, 0);
  // Only the high bits: no room_state, the whole number in the reason.
  const std::string reason = "193 send_char_to_scene (n 65536)";
  EXPECT_EQ(log.lines(),
            (Lines{"Takt " + std::to_string(requestedAt) + ": Raumwechsel nach ovlen/h_camptp angestoßen (" + reason +
                       "), Zustand bleibt 0",
                   "Raum ovlen/h_camptp betreten (Ankunft Ausgang -1, " + reason + "), Variante 0, 1 Ausgänge, Takt " +
                       std::to_string(requestedAt + 1)}));
  // Once the change has run, sentCharacter is cleared and the camp room's state stays 0.
  EXPECT_EQ(world.storyState.sentCharacter, 0);
  EXPECT_EQ(world.variables.getRoomWord(kit::kKitCampRoom, kRoomStateKey), 0);
}

struct SendCase {
  const char* name;
  std::int32_t state;
  std::uint8_t setState;
  std::int32_t stateValue;
  const char* reason;
};

TEST_F(StoryStateTest, APartyMemberSentToASceneIsRequestedAtOnceWithTheStatesLowBits) {
  // The low 16 bits of the state become the room state, set only when non-zero: 0x10005 gives 5,
  // -2 gives 0xFFFE, and 0x30000 gives none. The reason always carries the whole signed number.
  const std::vector<SendCase> cases = {
      {"no state", 0, 0, 0, "193 send_char_to_scene (n 0)"},
      {"low bits", 7, 1, 7, "193 send_char_to_scene (n 7)"},
      {"only high bits", 0x30000, 0, 0, "193 send_char_to_scene (n 196608)"},
      {"both", 0x10005, 1, 5, "193 send_char_to_scene (n 65541)"},
      {"negative", -2, 1, 0xFFFE, "193 send_char_to_scene (n -2)"},
  };
  for (const SendCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The name is passed in mixed case and comes back in the request as given.
    world.storyState.sendCharToScene(hero().id, "Ovlen/H_Camptp", c.state);
    ASSERT_EQ(world.storyState.requestPending, 1);
    // Taking the request clears it, so the next case's request is not passed over as a second one.
    const RoomChangeRequest request = world.storyState.takeRequest();
    EXPECT_EQ(request.name, "Ovlen/H_Camptp");
    // A sent party member arrives at no exit, and the door is -1 too.
    EXPECT_EQ(request.door, -1);
    EXPECT_EQ(request.arrivalDoor, -1);
    EXPECT_EQ(request.setState, c.setState);
    EXPECT_EQ(request.stateValue, c.stateValue);
    EXPECT_EQ(request.reason, c.reason);
  }
}

TEST_F(StoryStateTest, AnyoneElseSentToASceneIsRemovedAndAnUnknownIdChangesNothing) {
  // A character outside the party is removed when sent away. Neither it nor the unknown id leaves
  // a pending request or a sent character.
  Character& guest = *world.createCharacter(game().companion.name, {}, 0.0f, -1);
  world.storyState.sendCharToScene(guest.id, kit::kKitCampRoom, 0);
  EXPECT_EQ(guest.removed, 1);
  world.storyState.sendCharToScene(12345, kit::kKitCampRoom, 0);
  EXPECT_EQ(world.storyState.requestPending, 0);
  EXPECT_EQ(world.storyState.sentCharacter, 0);
}

TEST_F(StoryStateTest, TheTickHoldsUntilTheFilmHasEnded) {
  CapturedLog log;
  // Starting a film sets MovieActive and passes the name to the movie sink. The tick then holds,
  // so three runs leave tickCount at 0.
  world.storyState.playFilm("intro/halvex2.smk");
  EXPECT_EQ(global("MovieActive"), 1);
  EXPECT_EQ(lines, CallLines{"movies.playFilm intro/halvex2.smk"});
  test::runTicks(world, {}, 3);
  EXPECT_EQ(world.tickCount, 0);
  world.finishFilm();
  world.finishFilm();  // no film any more: nothing
  EXPECT_EQ(global("MovieActive"), 0);
  EXPECT_EQ(world.storyState.filmName, "");
  // With the film ended, the next tick counts again.
  world.tick();
  EXPECT_EQ(world.tickCount, 1);
  EXPECT_EQ(log.lines(), (Lines{"Takt 0: Film intro/halvex2.smk (Logik wartet)", "Takt 0: Film intro/halvex2.smk zu Ende"}));
}

TEST_F(StoryStateTest, TheGameEndsOnce) {
  CapturedLog log;
  // A second endGame adds no log line and no sink call, and tick() no longer advances.
  world.storyState.endGame();
  world.storyState.endGame();
  world.tick();
  EXPECT_EQ(world.tickCount, 0);
  EXPECT_EQ(lines, CallLines{"movies.endGame"});
  world.reset();  // no room
  // After reset the game can end again, and the log names the room as "-" since none is loaded.
  world.storyState.endGame();
  EXPECT_EQ(log.lines(), (Lines{"Takt 0: Spielende (end_game) in tessival/dockside", "Takt 0: Spielende (end_game) in -"}));
}

TEST_F(StoryStateTest, TheMapIsOpenedOnceAndTheClickedZoneGoesToTheScript) {
  CapturedLog log;
  // showMap unlocks the map for good and raises a one-shot request: takeShowMap answers 1 once,
  // then 0, while mapUnlocked stays set.
  world.storyState.showMap();
  EXPECT_EQ(world.storyState.mapUnlocked, 1);
  EXPECT_EQ(world.storyState.takeShowMap(), 1);
  EXPECT_EQ(world.storyState.takeShowMap(), 0);
  EXPECT_EQ(world.storyState.mapUnlocked, 1);
  // The clicked zone is handed on through the engine global global_zone_type.
  world.storyState.setClickedZone(kit::kKitClickZone);
  EXPECT_EQ(global("global_zone_type"), kit::kKitClickZone);
  EXPECT_EQ(log.lines(), (Lines{"Takt 0: Weltkarte frei (show_map)", "Takt 0: Klickfläche 7 (global_zone_type)"}));
}

TEST_F(StoryStateTest, TheMapsPlacesAndTheVisitedOnes) {
  const std::vector<MapPlace>& places = world.storyState.mapPlaces();
  // Two places come before the kit's; only the first, demo/halle's, is checked here.
  ASSERT_EQ(places.size(), 2 + game().mapPlaces.size());
  EXPECT_EQ(places[0], (MapPlace{"demo/halle", "Die Halle", 0, 120, 80}));
  for (std::size_t i = 0; i < game().mapPlaces.size(); ++i) {
    const kit::KitMapPlace& want = game().mapPlaces[i];
    EXPECT_EQ(places[2 + i], (MapPlace{want.room, want.label, want.door, want.x, want.y}));
  }
  // Entering the market at exit 1 records that door as arrivalDoor. After it, only places 2 and 3
  // of the five count as known.
  world.changeRoom(kit::kKitMarket, 1, true);
  const std::vector<bool> known = {false, false, true, true, false};
  EXPECT_EQ(world.storyState.knownMapPlaces(), known);
  EXPECT_EQ(world.storyState.arrivalDoor, 1);
}

struct PlacesCase {
  const char* name;
  std::vector<std::vector<kit::TableCell>> records;
  std::vector<std::string> rooms;
};

// The names are stored after the records, so a list of names ends with a
// record whose first word is -1.
TEST(MapPlacesTest, RecordsEndAtMinusOneOrWhenNoWholeRecordIsLeft) {
  using namespace kit::cells;
  // A place record holds area and room strings, a word 1, a label string, words 0, 5 and 6, and
  // two zeros. The terminating record is a -1 followed by eight zeros.
  const auto place = [](const char* area, const char* room) {
    return std::vector<kit::TableCell>{str(area), str(room), word(1), str("Ort"), word(0), words({5, 6}), zeros(2)};
  };
  // A place after the -1 record is not read. Area and room come out lower-cased and joined with a
  // slash. A record of eight words is not whole, so none is read.
  const std::vector<PlacesCase> cases = {
      {"ended by -1", {place("A", "B"), {word(-1), zeros(8)}, place("C", "D")}, {"a/b"}},
      {"two places, upper case",
       {place("Gebiet", "RAUM"), place("TESSIVAL", "Markt"), {word(-1), zeros(8)}},
       {"gebiet/raum", "tessival/markt"}},
      {"eight words", {{words({1, 2, 3, 4, 5, 6, 7, 8})}}, {}},
  };
  for (const PlacesCase& c : cases) {
    SCOPED_TRACE(c.name);
    kit::DataTableScript script;
    script.records("places", c.records);
    const std::vector<std::uint8_t> bytes = script.bytes();
    std::vector<std::string> rooms;
    for (const MapPlace& p : mapPlacesOf(loadSct(viewOf(bytes)))) rooms.push_back(p.room);
    EXPECT_EQ(rooms, c.rooms);
  }
}

TEST_F(StoryStateTest, AnUnreadableMapFileIsLoggedOnceAndGivesNoPlaces) {
  const std::string path = root().path(kMapPlacesFile);
  const ByteBuffer kept = readFile(path);
  // The map file is overwritten with just three bytes; its old contents are restored below.
  kit::writeFileAt(path, {'S', 'C', 'T'});
  World other(root(), nullptr, nullptr, nullptr, nullptr, nullptr);
  // readMapPlaces itself throws, while the world's mapPlaces() logs that same message once,
  // prefixed with the file's name, and gives no places.
  const std::string message = kit::messageOf([&] { readMapPlaces(root()); });
  CapturedLog log;
  EXPECT_TRUE(other.storyState.mapPlaces().empty());
  kit::writeFileAt(path, kept);
  // Even with the file restored the list stays empty and nothing more is logged, so the first
  // read's outcome is kept.
  EXPECT_TRUE(other.storyState.mapPlaces().empty());
  ASSERT_FALSE(message.empty());
  EXPECT_EQ(log.lines(), Lines{"levels/map.sct: " + message});
}

struct RefusalCase {
  const char* reason;
  std::function<void(World&)> setup;
  std::int32_t place;  // -2: the market's
};

TEST_F(StoryStateTest, TravelIsRefusedForEachReasonInTurn) {
  const std::int32_t market = placeOf(kit::kKitMarket);
  world.storyState.visitedRooms.insert(kit::kKitMarket);
  const auto none = [](World&) {};
  // Each case adds one cause to an otherwise allowed journey, and the logged reason is that
  // cause's. Indexes -1 and size() are both out of range. A film, an ended game, a pending request
  // and a pending room name share one reason.
  const std::vector<RefusalCase> cases = {
      {"keine Karte", [](World& w) { w.storyState.mapUnlocked = 0; }, market},
      {"kein Ort", none, -1},
      {"kein Ort", none, static_cast<std::int32_t>(world.storyState.mapPlaces().size())},
      {"Ort nicht besucht", [](World& w) { w.storyState.visitedRooms.erase(kit::kKitMarket); }, market},
      {"Raumwechsel oder Film steht an", [](World& w) { w.storyState.filmName = "intro/info.avi"; }, market},
      {"Raumwechsel oder Film steht an", [](World& w) { w.storyState.gameEnded = 1; }, market},
      {"Raumwechsel oder Film steht an", [](World& w) { w.storyState.requestPending = 1; }, market},
      {"Raumwechsel oder Film steht an", [](World& w) { w.pendingRoomName = kit::kKitMarket; }, market},
      {"Dialog läuft", [](World& w) { plainDialogue(w).dialogueState = kDialoguePause; },
       market},
      {"Zwischensequenz (Eingabesystem 2)", [](World& w) { w.inputMode = 2; }, market},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.reason);
    // These are set again in each round, since the reset at its end clears them.
    world.storyState.mapUnlocked = 1;
    world.storyState.visitedRooms.insert(kit::kKitMarket);
    c.setup(world);
    CapturedLog log;
    EXPECT_FALSE(world.travelToMapPlace(c.place));
    EXPECT_EQ(log.lines(), Lines{"Takt 0: Reise zu Ort " + std::to_string(c.place) + " abgelehnt: " + c.reason});
    EXPECT_EQ(world.room->name, kit::kKitStartRoom);
    // Undoes every cause, so the next case starts from an allowed journey.
    world.storyState.reset();
    world.pendingRoomName.clear();
    plainDialogue(world).dialogueState = kDialogueNone;
    world.inputMode = kInputModeNormal;
  }
}

TEST_F(StoryStateTest, AJourneyEntersThePlacesRoomAtItsDoor) {
  // Travels from the market back to the start room. The change happens at once, still at tick 0.
  // The log gives the place's label and door 1 as the arrival, while arrivalDoor reads -1
  // afterwards.
  world.changeRoom(kit::kKitMarket, 1, true);
  world.storyState.showMap();
  CapturedLog log;
  EXPECT_TRUE(world.travelToMapPlace(placeOf(kit::kKitStartRoom)));
  EXPECT_EQ(world.room->name, kit::kKitStartRoom);
  EXPECT_EQ(world.storyState.arrivalDoor, -1);
  EXPECT_EQ(log.lines(),
            Lines{"Raum tessival/dockside betreten (Ankunft Ausgang 1, Weltkarte Der Hafen), Variante 0, 1 Ausgänge, Takt 0"});
}

TEST_F(StoryStateTest, AJourneyThatEntersNoRoomAnswersFalse) {
  // Keller/Gruft has a room script but no room file.
  const std::int32_t crypt = placeOf("keller/gruft");
  const std::string broken = "tessival/kaputt";
  // Writes a room file that loadRoom refuses; its message is taken first, so the log line can be
  // compared.
  kit::writeFileAt(root().path("levels/" + broken + "/kaputt.pak"), {'R', 'N', 'C', 1, 0, 0, 0, 9});
  const std::string message = kit::messageOf([&] { loadRoom(root(), world.areaTable, broken, 0); });
  ASSERT_FALSE(message.empty());
  // A place for that room is added by hand, the map unlocked and both rooms marked visited, so
  // only entering the room can fail.
  world.storyState.places.push_back({broken, "Kaputt", 1, 0, 0});
  const auto damaged = static_cast<std::int32_t>(world.storyState.places.size() - 1);
  world.storyState.showMap();
  world.storyState.visitedRooms.insert({"keller/gruft", broken});

  CapturedLog log;
  // Both journeys answer false and the hero stays in the start room. The log names the missing
  // room first, then the loader's message.
  EXPECT_FALSE(world.travelToMapPlace(crypt));
  EXPECT_FALSE(world.travelToMapPlace(damaged));
  EXPECT_EQ(world.room->name, kit::kKitStartRoom);
  EXPECT_EQ(log.lines(), (Lines{"Takt 0: Raum keller/gruft fehlt, es bleibt bei tessival/dockside",
                                "Raumwechsel nach " + broken + ": " + message}));
}

TEST_F(StoryStateTest, TheDevelopersGotoIsCarriedOutAtOnce) {
  // A room change is left pending first. The goto replaces it at once, finds the room despite the
  // mixed-case name, and writes 3 as the market's room state.
  world.pendingRoomName = kit::kKitCampRoom;
  CapturedLog log;
  world.toolGoto("Tessival/Markt", 3);
  EXPECT_EQ(world.room->name, kit::kKitMarket);
  EXPECT_TRUE(world.pendingRoomName.empty());
  EXPECT_EQ(world.variables.getRoomWord(kit::kKitMarket, kRoomStateKey), 3);
  EXPECT_EQ(log.lines(),
            (Lines{"Raum tessival/markt betreten (Ankunft Ausgang -1, Werkzeug -goto), Variante 2, 2 Ausgänge, Takt 0"}));
}

// The picture pixel of a world point in the loaded room.
struct Projected {
  float x = 0.0f;
  float y = 0.0f;
};

// Maps a world point to picture coordinates with the room's camera; the test fails if the point
// cannot be projected.
Projected projected(const World& world, Vec3 point) {
  Projected p;
  float depth = 0.0f;
  EXPECT_TRUE(world.room->camera.project(point, p.x, p.y, depth, 10.0f));
  return p;
}

const ClickZone& zoneOf(const World& world, std::int32_t id) {
  for (const ClickZone& zone : world.room->clickZones) {
    if (zone.id == id) return zone;
  }
  // Throws when no zone has the id, since there is no zone to return a reference to.
  throw std::runtime_error("no zone " + std::to_string(id));
}

// The pixel whose centre lies that far outside the middle of the zone's
// first edge (the zone's projection is convex).
std::pair<std::int32_t, std::int32_t> outsideEdge(const World& world, const ClickZone& zone, float distance) {
  const Projected a = projected(world, zone.outline[0]);
  const Projected b = projected(world, zone.outline[1]);
  const Projected centre = projected(world, zone.centre);
  // (nx, ny) is the edge a→b turned by a right angle. If it points towards the zone's centre it is
  // flipped, so it points out of the zone, which holds for a convex zone.
  float nx = b.y - a.y;
  float ny = a.x - b.x;
  const float length = std::sqrt(nx * nx + ny * ny);
  nx /= length;
  ny /= length;
  const float mx = (a.x + b.x) / 2.0f;
  const float my = (a.y + b.y) / 2.0f;
  if ((centre.x - mx) * nx + (centre.y - my) * ny > 0.0f) {
    nx = -nx;
    ny = -ny;
  }
  // Subtracting 0.5 before rounding picks the pixel whose centre is nearest the point: 100.3 gives
  // lround(99.8) = 100, pixel 100 with centre 100.5.
  return {static_cast<std::int32_t>(std::lround(mx + nx * distance - 0.5f)),
          static_cast<std::int32_t>(std::lround(my + ny * distance - 0.5f))};
}

TEST_F(StoryStateTest, AClickHitsAZoneUpTo4PixelsOutside) {
  const ClickZone& zone = zoneOf(world, kit::kKitClickZone);
  const Projected centre = projected(world, zone.centre);
  EXPECT_EQ(clickZoneAt(world, static_cast<std::int32_t>(centre.x), static_cast<std::int32_t>(centre.y)),
            kit::kKitClickZone);
  // A point 3 pixels outside the edge still hits and one 5 pixels out misses, so the allowance
  // lies between. After reset no room is loaded and any click gives -1.
  const auto [nearX, nearY] = outsideEdge(world, zone, 3.0f);
  EXPECT_EQ(clickZoneAt(world, nearX, nearY), kit::kKitClickZone);
  const auto [farX, farY] = outsideEdge(world, zone, 5.0f);
  EXPECT_EQ(clickZoneAt(world, farX, farY), -1);
  world.reset();
  EXPECT_EQ(clickZoneAt(world, nearX, nearY), -1);
}

TEST_F(StoryStateTest, OfTwoZonesUnderTheClickTheNearerWins) {
  const ClickZone zone = zoneOf(world, kit::kKitClickZone);
  // The same zone moved along the camera's rays towards the eye: the same
  // outline in the picture, nearer.
  ClickZone nearer;
  nearer.id = 9;
  const Vec3 eye = world.room->camera.eye;
  // Points on the ray between a corner and the eye project to the same pixel. Moving each point
  // 30% towards the eye keeps the outline in the picture but brings it nearer.
  const auto towardsEye = [&](Vec3 p) { return p + (eye - p) * 0.3f; };
  for (const Vec3& corner : zone.outline) nearer.outline.push_back(towardsEye(corner));
  nearer.centre = towardsEye(zone.centre);
  const Projected centre = projected(world, zone.centre);
  const auto x = static_cast<std::int32_t>(centre.x);
  const auto y = static_cast<std::int32_t>(centre.y);

  // Appended after the original, the nearer copy wins.
  world.room->clickZones.push_back(nearer);
  EXPECT_EQ(clickZoneAt(world, x, y), 9);
  // Inserting the copy at the front and dropping the one at the back puts it before the original.
  // It still wins, so list order does not decide.
  world.room->clickZones.insert(world.room->clickZones.begin(), nearer);
  world.room->clickZones.pop_back();
  EXPECT_EQ(clickZoneAt(world, x, y), 9);
}

}  // namespace
}  // namespace halvex::game::test
