// The room, door, scene and film functions, called from an assembled script
// in tessival/markt with the kit hero as the party and the kit companion a
// at the origin: their answers, what they leave in the World and its story,
// and their log lines. Every row starts from a World that has just entered
// markt.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/files.h"
#include "engine/world/engine_global_slot.h"
#include "engine/world/world.h"
#include "tests/kit/kit_room_films.h"
#include "tests/world/captured_log.h"
#include "tests/world/headless_run.h"
#include "tests/world/kit_world.h"
#include "tests/world/recording_sinks.h"
#include "tests/world/script_probe.h"

namespace halvex::game::test {
namespace {

using Lines = std::vector<std::string>;

constexpr const char* kDockside = "tessival/dockside";

// 20 points of markt's ground, 12 bytes apart.
std::string pointTable() {
  // Gives x = 0, 10, …, 190 at y 0, z -50; "many" points at this table, and only its first 16
  // points are used.
  std::string words = "table: word";
  for (int i = 0; i < 20; ++i) words += " " + std::to_string(10 * i) + " 0 -50";
  return words;
}

// Points of markt, markt's films, the room dockside as two strings, lines
// from (10, _, −100) to (10, _, 100) and back, and teleport zone records.
const std::string kRoomData = R"(
  out:     word 0 0 0 0
  keep:    word 0 4 5 6
  spot:    word 100 0 50
  near:    word -220 0 -90
  high:    word -20 50 -60
  area:    string "Tessival"
  room:    string "DOCKSIDE"
  line:    word 10 0 -100 10 0 100
  back:    word 10 0 100 10 0 -100
  film:    string "Ende.smk"
  pigeons: string "Tauben"
  flag:    string "Fahne"
  missing: string "fehlt"
  outside: string "../dockside/brunnen"
  broken:  string "kaputt"
  empty:   string ""
  pair:    pointer spot word 30 pointer high
  lonely:  pointer spot word 30 5
  many:    pointer spot word 30 20 pointer table
  nowhere: word 5 30 20 0
)" + pointTable();

// One row's world: a fresh World in markt with the kit hero, the companion a at the origin, and a
// probe assembled from kRoomData. The probe is declared after world because it is built from it in
// the initializer list.
struct Scene {
  explicit Scene(const DataRoot& root)
      : world(root, &sinks.audio, &sinks.combat, &sinks.items, &sinks.dialog, &sinks.movies), probe(world, kRoomData) {
    enterWithKitHero(world, kit::kKitMarket, -1);
    a = world.createCharacter(kit::kitGame().companion.name, {0, 0, 0}, 0.0f, -1)->id;
  }
  Character& character(std::int32_t id) { return *world.findCharacter(id); }
  // Reads dockside's words whatever room the World is in.
  std::int32_t roomWord(std::int32_t key) const { return world.variables.getRoomWord(kDockside, key); }

  RecordingSinks sinks;
  World world;
  ScriptProbe probe;
  std::int32_t a = 0;
};

struct RoomCase {
  const char* what;
  std::function<void(Scene&)> setUp;
  std::string call;  // <a> and <hero> stand for the ids
  // A function, so a row can expect an id known only once its Scene exists, such as the hero's.
  std::function<std::int32_t(Scene&)> result;
  std::function<void(Scene&)> check;
  Lines log;
};

std::function<std::int32_t(Scene&)> always(std::int32_t value) {
  return [value](Scene&) { return value; };
}

std::int32_t hero(Scene& s) { return s.world.heroId; }

class GameApiRoomsTest : public KitWorldTest {
 protected:
  // Every row gets a fresh Scene, so no row sees another's effects. The log is captured after
  // setUp, so only lines from the call and the check are compared, and an empty list demands no
  // lines at all.
  void run(const std::vector<RoomCase>& cases) {
    for (const RoomCase& row : cases) {
      SCOPED_TRACE(row.what);
      Scene scene(root());
      if (row.setUp) row.setUp(scene);
      // The placeholders are replaced by the ids of this Scene.
      const std::string call = withIds(row.call, {{"<a>", scene.a}, {"<hero>", scene.world.heroId}});
      CapturedLog log;
      EXPECT_EQ(scene.probe.call(call), row.result(scene)) << call;
      if (row.check) row.check(scene);
      EXPECT_EQ(log.lines(), row.log);
    }
  }
};

// Every row: room_state 5 in dockside, a position remembered under 8 in
// markt.
void prepare(Scene& s) {
  // Room state 5 lets rows show that a call left room_state untouched.
  s.world.variables.setRoomWord(kDockside, kRoomStateKey, 5);
  // The markt entry under 8 is what load_pos_from_room_memory finds while the World is in markt.
  s.world.rememberedPositions[{kit::kKitMarket, 8}] = {1, 2, 3};
}

void rememberInDockside(Scene& s) {
  prepare(s);
  // A second entry under the same id in dockside, with other numbers, tells the by-name functions
  // apart from the current-room ones.
  s.world.rememberedPositions[{kDockside, 8}] = {4, 5, 6};
}

void withoutRoom(Scene& s) {
  prepare(s);
  // Without a current room, the functions that use it find and store nothing.
  s.world.room.reset();
}

std::function<void(Scene&)> remembered(const std::string& room, std::int32_t id, std::vector<std::int32_t> want) {
  return [room, id, want](Scene& s) {
    const auto found = s.world.rememberedPositions.find({room, id});
    ASSERT_NE(found, s.world.rememberedPositions.end());
    EXPECT_EQ((std::vector<std::int32_t>{found->second.x, found->second.y, found->second.z}), want);
  };
}

std::function<void(Scene&)> outIs(std::vector<std::int32_t> want) {
  return [want](Scene& s) {
    // "out" is the first data word, so words 0–3 are its four words: the id, then x, y, z.
    for (std::uint32_t i = 0; i < want.size(); ++i) EXPECT_EQ(s.probe.word(i), want[i]) << i;
  };
}

TEST_F(GameApiRoomsTest, PositionsRoomWordsDoorsAndPlaces) {
  // save and load use the current room, and fn_77 and fn_124 take an area and room by name, so
  // they work even with no room. fn_191 and fn_192 answer 1 only for an id remembered there.
  // fn_113 writes exit flag 3 at kFirstExitFlagKey + 12 (4 per exit); exits 8 and -1 would land on
  // other words, so they are only logged.
  const std::vector<RoomCase> cases = {
      {"kept in the room",
       prepare,
       "save_pos_to_room_memory(9, -1, 2, 3)",
       always(0),
       remembered(kit::kKitMarket, 9, {-1, 2, 3}),
       {}},
      {"not without a room",
       withoutRoom,
       "save_pos_to_room_memory(9, -1, 2, 3)",
       always(0),
       [](Scene& s) { EXPECT_EQ(s.world.rememberedPositions.size(), 2u); },
       {}},
      {"a position remembered in the room comes back",
       prepare,
       "load_pos_from_room_memory(8, addr(out))",
       always(1),
       outIs({8, 1, 2, 3}),
       {}},
      {"none under the id", prepare, "load_pos_from_room_memory(9, addr(out))", always(0), outIs({0, 0, 0, 0}), {}},
      {"none without a room, though one is remembered",
       withoutRoom,
       "load_pos_from_room_memory(8, addr(out))",
       always(0),
       outIs({0, 0, 0, 0}),
       {}},
      {"kept for any room",
       prepare,
       "fn_77(8, addr(keep), addr(area), addr(room))",
       always(0),
       remembered(kDockside, 8, {4, 5, 6}),
       {}},
      {"and read back from any room",
       rememberInDockside,
       "fn_124(8, addr(out), addr(area), addr(room))",
       always(1),
       outIs({8, 4, 5, 6}),
       {}},
      {"also without a room",
       [](Scene& s) {
         rememberInDockside(s);
         // The room is dropped after remembering, to show that fn_124 reads by name alone.
         s.world.room.reset();
       },
       "fn_124(8, addr(out), addr(area), addr(room))",
       always(1),
       outIs({8, 4, 5, 6}),
       {}},
      {"fn_191 finds it", rememberInDockside, "fn_191(8, addr(area), addr(room))", always(1), {}, {}},
      {"as fn_192 does", rememberInDockside, "fn_192(8, addr(area), addr(room))", always(1), {}, {}},
      {"fn_191 finds no other", rememberInDockside, "fn_191(9, addr(area), addr(room))", always(0), {}, {}},
      {"nor fn_192", rememberInDockside, "fn_192(9, addr(area), addr(room))", always(0), {}, {}},
      {"exit flag 3",
       prepare,
       "fn_113(addr(area), addr(room), 3, 6)",
       always(0),
       [](Scene& s) { EXPECT_EQ(s.roomWord(kFirstExitFlagKey + 12), 6); },
       {"Türmerker tessival/dockside Ausgang 3 = 6"}},
      {"exit 8 writes nothing (its word would be is_room_cleared) but logs",
       prepare,
       "fn_113(addr(area), addr(room), 8, 6)",
       always(0),
       [](Scene& s) { EXPECT_EQ(s.roomWord(kFirstExitFlagKey + 32), 0); },
       {"Türmerker tessival/dockside Ausgang 8 = 6"}},
      {"exit -1 neither (its word would be room_state)",
       prepare,
       "fn_113(addr(area), addr(room), -1, 6)",
       always(0),
       [](Scene& s) { EXPECT_EQ(s.roomWord(kFirstExitFlagKey - 4), 5); },
       {"Türmerker tessival/dockside Ausgang -1 = 6"}},
      {"room_state of any room", prepare, "fn_130(addr(area), addr(room))", always(5), {}, {}},
      {"set",
       prepare,
       "fn_278(addr(area), addr(room), 9)",
       always(0),
       [](Scene& s) { EXPECT_EQ(s.roomWord(kRoomStateKey), 9); },
       {}},
      {"is_room_cleared, never room_state",
       prepare,
       "set_scene_overwrite_act(addr(area), addr(room), 1)",
       always(0),
       [](Scene& s) {
         // Word 44 is the one the row calls is_room_cleared.
         EXPECT_EQ(s.roomWord(44), 1);
         EXPECT_EQ(s.roomWord(kRoomStateKey), 5);
       },
       {}},
      {"the variant",
       prepare,
       "fn_280(addr(area), addr(room), 2)",
       always(0),
       [](Scene& s) { EXPECT_EQ(s.roomWord(kRoomVariantKey), 2); },
       {"Raumvariante tessival/dockside = 2"}},
      {"out through a door",
       prepare,
       "char_exit_door(<a>, 1)",
       always(0),
       [](Scene& s) {
         // The path must end on point d of markt's exit 1; only x and z are compared, within 1e-3.
         const kit::Point3 target = kit::kitGame().markt.exit(1).points.d;
         ASSERT_FALSE(s.character(s.a).path.empty());
         EXPECT_NEAR(s.character(s.a).path.back().x, target.x, 1e-3);
         EXPECT_NEAR(s.character(s.a).path.back().z, target.z, 1e-3);
         EXPECT_EQ(s.character(s.a).exitToTake, 1);
       },
       {}},
      {"not through a door the room lacks",
       prepare,
       "char_exit_door(<a>, 9)",
       always(0),
       [](Scene& s) {
         EXPECT_TRUE(s.character(s.a).path.empty());
         // A door the room lacks leaves the path empty and exitToTake at -1.
         EXPECT_EQ(s.character(s.a).exitToTake, -1);
       },
       {}},
      {"the hero beyond the line", prepare, "fn_138(addr(line))", hero, {}, {}},
      {"not beyond it turned round", prepare, "fn_138(addr(back))", always(0), {}, {}},
      {"no line", prepare, "fn_138(5)", always(0), {}, {}},
      {"the hero near the point", prepare, "fn_171(20, addr(near))", hero, {}, {}},
      {"not within a smaller radius", prepare, "fn_171(10, addr(near))", always(0), {}, {}},
      {"no point", prepare, "fn_171(1000, 5)", always(0), {}, {}},
  };
  // In the last rows, fn_138 answers the hero's id only when the line runs one way past the hero,
  // so the reversed line gives 0. fn_171 finds the hero within 20 of "near" but not within 10.
  run(cases);
}

std::function<void(Scene&)> zones(std::vector<std::string> want) {
  return [want](Scene& s) {
    std::vector<std::string> have;
    // Markt's own pair comes first.
    for (std::size_t i = 2; i < s.world.teleportZones.size(); ++i) {
      const TeleportZone& zone = s.world.teleportZones[i];
      // The radius is formatted as a whole number.
      have.push_back(callArgument(zone.centre) + " r" + callArgument(static_cast<std::int64_t>(zone.radius)) + " -> " +
                     callArgument(zone.targets));
    }
    EXPECT_EQ(have, want);
  };
}

// The room film of a row: the one of that name.
const RoomAnimation* film(Scene& s, const std::string& name) {
  for (const RoomAnimation& animation : s.world.roomAnimations) {
    if (animation.name == name) return &animation;
  }
  return nullptr;
}

std::function<void(Scene&)> storyFilm(const std::string& name) {
  return [name](Scene& s) { EXPECT_EQ(s.world.storyState.filmName, name); };
}

void placeFilms(Scene& s) {
  // These globals become the x and y of the next film played.
  s.world.setEngineGlobal(worldGlobalSlots().smackerX, 140);
  s.world.setEngineGlobal(worldGlobalSlots().smackerY, 60);
}

TEST_F(GameApiRoomsTest, TeleportZonesFilmsAndTheStory) {
  // The second of markt's kit films; the row replays it under its own name.
  const kit::KitRoomFilm& pigeons = kit::kitRoomFilms(kit::kKitMarket).at(1);
  // A film whose head is cut short.
  writeFile(root().path("levels/tessival/markt/kaputt.smk"), {'S', 'M', 'K'});
  // The expected targets are the first 16 of the table's 20 points, joined by ";".
  const std::string sixteen = [] {
    std::string targets;
    for (int i = 0; i < 16; ++i) targets += (i == 0 ? "" : ";") + std::to_string(10 * i) + ",0,-50";
    return targets;
  }();
  // In fn_153, mode 1 reads two centres and a radius and makes two zones, each sending to the
  // other's centre; "lonely" has 5 where its second centre should be, so it makes none. Mode 0
  // reads a centre, a radius, a count and a table, and keeps at most 16 targets. "nowhere" has no
  // centre address, so it makes nothing.
  const std::vector<RoomCase> cases = {
      {"a pair: each zone sends to the other's centre",
       {},
       "fn_153(1, addr(pair))",
       always(0),
       zones({"-20,50,-60 r30 -> 100,0,50", "100,0,50 r30 -> -20,50,-60"}),
       {}},
      {"no pair without its second point", {}, "fn_153(1, addr(lonely))", always(0), zones({}), {}},
      {"one zone with at most 16 destinations",
       {},
       "fn_153(0, addr(many))",
       always(0),
       zones({"100,0,50 r30 -> " + sixteen}),
       {}},
      {"none without a centre", {}, "fn_153(0, addr(nowhere))", always(0), zones({}), {}},
      {"a film played again replaces the older one", placeFilms, "play_2d_anim(addr(pigeons), 0, 0, addr(out))",
       always(0xF00004),
       [&](Scene& s) {
         // Replaying "Tauben" removes the older one, so the count stays at three and the newer
         // film is last.
         ASSERT_EQ(s.world.roomAnimations.size(), 3u);  // markt plays three
         const RoomAnimation& newer = s.world.roomAnimations.back();
         EXPECT_EQ(newer.name, pigeons.name);
         EXPECT_EQ(newer.id, 0xF00004);
         EXPECT_EQ(newer.frameCount, 6);
         EXPECT_EQ(newer.msPerFrame, pigeons.film.frameRate);
         EXPECT_EQ(newer.path, "levels/tessival/markt/tauben.smk");
         EXPECT_EQ(newer.x, 140);
         EXPECT_EQ(newer.y, 60);
         EXPECT_EQ(newer.startTick, 0);
         // The play word is "out", data word 0; it held 0 when the film started, so
         // playWordWasZero is 1.
         EXPECT_EQ(newer.playWordAddress, ScriptProbe::address(0));
         EXPECT_EQ(newer.playWordWasZero, 1);
       },
       {}},
      {"a looping film counts its ring frame", {}, "play_2d_anim(addr(flag), 3, 0, 0)", always(0xF00004),
       [&](Scene& s) {
         // Mode 3 loops and counts one extra frame (9); mode 2 in the next row gives 8 frames and
         // no loop. The mode is also kept in the animation's object word.
         const RoomAnimation* animation = film(s, "Fahne");
         ASSERT_NE(animation, nullptr);
         EXPECT_EQ(animation->loop, 1);
         EXPECT_EQ(animation->frameCount, 9);
         // A play-word argument of 0 leaves no address.
         EXPECT_EQ(animation->playWordAddress, 0);
         EXPECT_EQ(s.world.variables.getObjectWord(0xF00004, kRoomAnimationWordKind, kRoomAnimationWordIndex), 3);
       },
       {}},
      {"one played once does not", {}, "play_2d_anim(addr(flag), 2, 0, 0)", always(0xF00004),
       [&](Scene& s) {
         EXPECT_EQ(film(s, "Fahne")->loop, 0);
         EXPECT_EQ(film(s, "Fahne")->frameCount, 8);
       },
       {}},
      {"without a room",
       [](Scene& s) { s.world.room.reset(); },
       "play_2d_anim(addr(pigeons), 0, 0, 0)",
       always(0),
       {},
       {}},
      {"a missing film",
       {},
       "play_2d_anim(addr(missing), 0, 0, 0)",
       always(0),
       [](Scene& s) { EXPECT_EQ(s.world.roomAnimations.size(), 3u); },
       {"play_2d_anim: levels/tessival/markt/fehlt.smk fehlt"}},
      {"a name leaving the room's folder counts as missing",
       {},
       "play_2d_anim(addr(outside), 0, 0, 0)",
       always(0),
       {},
       {"play_2d_anim: levels/tessival/markt/../dockside/brunnen.smk fehlt"}},
      {"so does an empty one",
       {},
       "play_2d_anim(addr(empty), 0, 0, 0)",
       always(0),
       {},
       {"play_2d_anim: levels/tessival/markt/.smk fehlt"}},
      {"a damaged film",
       {},
       "play_2d_anim(addr(broken), 0, 0, 0)",
       always(0),
       [](Scene& s) { EXPECT_EQ(s.world.api.nextRoomAnimationHandle, 4); },
       {"play_2d_anim levels/tessival/markt/kaputt.smk: ByteView::sub außerhalb des Bereichs"}},
      {"an intro film gets .smk",
       {},
       "fn_203(addr(film))",
       always(0),
       storyFilm("intro/ende.smk.smk"),
       {"Takt 0: Film intro/ende.smk.smk (Logik wartet)"}},
      {"or not",
       {},
       "fn_204(addr(film))",
       always(0),
       storyFilm("intro/ende.smk"),
       {"Takt 0: Film intro/ende.smk (Logik wartet)"}},
      {"a party member sent to another scene asks at once",
       {},
       "fn_193(<hero>, addr(area), addr(room), 0x10003)",
       always(0),
       [](Scene& s) {
         // The request keeps the state 3 from 0x10003, which the log shows as 65539.
         ASSERT_EQ(s.world.storyState.requestPending, 1);
         EXPECT_EQ(s.world.storyState.pendingRequest.name, kDockside);
         EXPECT_EQ(s.world.storyState.pendingRequest.stateValue, 3);
       },
       {"Takt 0: Raumwechsel nach tessival/dockside angestoßen (193 send_char_to_scene (n 65539)), Zustand 3"}},
      {"a room change to a position",
       {},
       "fn_230(addr(area), addr(room), addr(spot), 4)",
       always(0),
       [](Scene& s) {
         // With a position, the request carries it and no door (-1). In the next row the address 5
         // yields no position.
         const RoomChangeRequest& request = s.world.storyState.pendingRequest;
         EXPECT_EQ(request.hasPosition, 1);
         EXPECT_EQ(callArgument(request.position), "100,0,50");
         EXPECT_EQ(request.door, -1);
         EXPECT_EQ(request.setState, 1);
       },
       {"Takt 0: Raumwechsel nach tessival/dockside angestoßen (230 change_scene aus tessival/markt), Zustand 4"}},
      {"or without one",
       {},
       "fn_230(addr(area), addr(room), 5, 0)",
       always(0),
       [](Scene& s) { EXPECT_EQ(s.world.storyState.pendingRequest.hasPosition, 0); },
       {"Takt 0: Raumwechsel nach tessival/dockside angestoßen (230 change_scene aus tessival/markt), Zustand 0"}},
      {"those waiting join the party",
       [](Scene& s) {
         // The entry with 0 is the one waiting. HGAST, with a nonzero value, stays in the history
         // both when fn_221 adds the waiting entry to the party and when fn_68 drops it.
         s.world.storyState.history = {{"HISMERA", 0}, {"HGAST", 0x50000}};
       },
       "fn_221()",
       always(0),
       [](Scene& s) {
         ASSERT_EQ(s.world.party.size(), 2u);
         EXPECT_EQ(s.character(s.world.party[1].characterId).name, "HISMERA");
         EXPECT_EQ(s.world.storyState.history, (std::vector<HistoryEntry>{{"HGAST", 0x50000}}));
       },
       {"Gruppe: HISMERA kommt dazu (2 Helden)"}},
      {"or are forgotten",
       [](Scene& s) {
         s.world.storyState.history = {{"HISMERA", 0}, {"HGAST", 0x50000}};
       },
       "fn_68()",
       always(0),
       [](Scene& s) {
         EXPECT_EQ(s.world.party.size(), 1u);
         EXPECT_EQ(s.world.storyState.history, (std::vector<HistoryEntry>{{"HGAST", 0x50000}}));
       },
       {}},
      {"companions not chosen go to the camp",
       [](Scene& s) { s.world.camp.companionIds = {s.a}; },
       "fn_258(-1)",
       always(0),
       [](Scene& s) {
         EXPECT_TRUE(s.world.camp.companionIds.empty());
         // The camp companion a leaves the camp and is written into the history under its name
         // with 0x50000.
         EXPECT_EQ(s.world.storyState.history, (std::vector<HistoryEntry>{{"HISMERA", 0x50000}}));
       },
       {"Takt 0: HISMERA geht ins Lager"}},
      {"kept in the room",
       {},
       "fn_52(<a>)",
       always(0),
       [](Scene& s) {
         // fn_52 queues a known character for room memory; the unknown id 5 queues nothing.
         ASSERT_EQ(s.world.roomMemory.pending.size(), 1u);
         EXPECT_EQ(s.world.roomMemory.pending[0].id, s.a);
       },
       {}},
      {"nobody unknown", {}, "fn_52(5)", always(0), [](Scene& s) { EXPECT_TRUE(s.world.roomMemory.pending.empty()); }, {}},
      {"the world map",
       {},
       "fn_11()",
       always(0),
       [](Scene& s) {
         // fn_11 both unlocks the map and asks for it to open at once.
         EXPECT_EQ(s.world.storyState.mapUnlocked, 1);
         EXPECT_EQ(s.world.storyState.openMapNow, 1);
       },
       {"Takt 0: Weltkarte frei (show_map)"}},
      {"the end",
       {},
       "fn_38()",
       always(0),
       [](Scene& s) { EXPECT_EQ(s.world.storyState.gameEnded, 1); },
       {"Takt 0: Spielende (end_game) in tessival/markt"}},
      {"the arrival door", [](Scene& s) { s.world.storyState.arrivalDoor = 2; }, "fn_111()", always(2), {}, {}},
      {"the save screen",
       {},
       "open_save_screen(0)",
       always(0),
       [](Scene& s) { EXPECT_EQ(s.world.storyState.openSaveScreen, 1); },
       {}},
  };
  // Each row here starts in markt with its three films and two zones, as built by Scene.
  run(cases);
}

}  // namespace
}  // namespace halvex::game::test
