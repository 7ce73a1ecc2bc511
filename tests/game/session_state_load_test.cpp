// Reading session states written by the kit from the field table: every
// refusal leaves the World as it was, the defaults of old versions, and the
// order of the calls that restore the sounds.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/rules/game_world_rules.h"
#include "engine/game/session_state.h"
#include "engine/rules/game_world_rules.h"
#include "engine/world/minimal_rules_stand_in.h"
#include "tests/kit/generator_part_writer.h"
#include "tests/kit/session_state_writer.h"
#include "tests/kit/story_part_writer.h"
#include "tests/world/headless_run.h"
#include "tests/world/kit_world.h"
#include "tests/world/recording_sinks.h"
#include "tests/world/plain_dialogue.h"

namespace halvex::game::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The size goes in as uint32. The optional hook is passed on to loadSessionState, which, as these
// tests show, calls it only once the state has passed its checks.
void load(World& world, const Bytes& bytes, const std::function<void()>& checked = {}) {
  loadSessionState(world, bytes.data(), static_cast<std::uint32_t>(bytes.size()), checked);
}

// Returns the exception text, or "(geladen)" when the load succeeds, so a single string comparison
// covers both outcomes.
std::string loadError(World& world, const Bytes& bytes, const std::function<void()>& checked = {}) {
  try {
    load(world, bytes, checked);
  } catch (const std::exception& error) {
    return error.what();
  }
  return "(geladen)";
}

class SessionStateLoadTest : public KitWorldTest {
 protected:
  // A World in the dockside after a few ticks, with an orb, a generator
  // and a command list of its own.
  void SetUp() override {
    // SetUp also runs again for each version in OldVersionsLoadWithTheirDefaults, entering the
    // dockside anew on the same World.
    enterWithKitHero(world, kit::kKitStartRoom, -1);
    runTicks(world, {{2, walkCommand({100, 0, 0})}}, 10);
    world.magic().grantOrb(3, 5);
  }

  kit::KitSessionState camp() const { return kit::kitSessionState(kit::kKitCampRoom); }

  // Plain dialogue rules let the tests set dialogueState through plainDialogue(world).
  World world{root(), nullptr, nullptr, nullptr, nullptr, nullptr, plainDialogueRules(gameWorldRules())};
};

// id and handle get the same value. The other fields keep KitSavedCharacter's defaults.
kit::KitSavedCharacter savedCharacter(std::int32_t id, const std::string& name) {
  kit::KitSavedCharacter c;
  c.id = id;
  c.handle = id;
  c.name = name;
  return c;
}

// Each case builds a kit state for its room, bends one field, and may cut bytes off the end. It
// expects the exact message, and the World must write the same bytes as before the load.
TEST_F(SessionStateLoadTest, EveryRefusalLeavesTheWorldAsItWas) {
  const Bytes before = writeSessionState(world);
  // This is read from the dockside World before any case, so the expected count in the dockside
  // message matches its room script.
  const std::uint32_t docksideWords = world.scriptVm->dataWordCount();
  using Change = std::function<void(kit::KitSessionState&)>;
  struct Case {
    std::string room;
    Change change;
    std::string message;
    std::size_t cut = 0;  // bytes taken off the end
  };
  const std::string dockside = kit::kKitStartRoom;
  const std::string campRoom = kit::kKitCampRoom;
  // Versions 0 and 23 lie on either side of 1..22, and both messages name the same upper bound.
  const std::vector<Case> cases = {
      {campRoom, [](auto& s) { s.version = 0; }, "Spielstand: Zustand in Version 0, erwartet bis 22"},
      {campRoom, [](auto& s) { s.version = 23; }, "Spielstand: Zustand in Version 23, erwartet bis 22"},
      {campRoom, [](auto& s) { s.musicLength = 4000; }, "Spielstand: Zeichenkette abgeschnitten"},
      {campRoom, [](auto& s) { s.characterCount = 100; }, "Spielstand: Anzahl unplausibel"},
      {campRoom, [](auto& s) { s.version = 8; }, "Spielstand: Abschnitt abgeschnitten", 1},
      {campRoom, [](auto& s) { s.version = 1; }, "ByteView::read außerhalb des Bereichs", 2},
      {campRoom,
       [](auto& s) {
         // Two characters with id 16 make the duplicate check refuse.
         s.characters = {savedCharacter(16, "hvemur"), savedCharacter(16, "hvemur")};
       },
       "Spielstand: Figur doppelt"},
      {campRoom, [](auto& s) { s.globalCount = 101; }, "Spielstand: Zahl der Spielvariablen passt nicht"},
      {campRoom, [](auto& s) { s.extra = {0}; }, "Spielstand: Daten hinter dem Zustand"},
      {campRoom, [](auto& s) { s.heroIndex = -1; }, "Spielstand: primärer Held außerhalb der Gruppe"},
      {campRoom,
       [](auto& s) {
         // The party has one member, so index 1 is past its end, just as -1 is before its start.
         s.party = {{16, 1}};
         s.heroIndex = 1;
       },
       "Spielstand: primärer Held außerhalb der Gruppe"},
      {campRoom, [](auto& s) { s.scriptPresent = 1; },
       "Spielstand: Raum ovlen/h_camptp hat kein Skript, der Stand erwartet eins"},
      {dockside, [](auto& s) { s.dataWords = {7}; },
       "Spielstand: Raum tessival/dockside hat kein Skript, der Stand erwartet eins"},
      {dockside,
       [](auto& s) {
         // The script flag is now set, but two saved words differ from the dockside script's word
         // count read above, so the size check refuses.
         s.scriptPresent = 1;
         s.dataWords = {1, 2};
       },
       "Spielstand: Datenabschnitt des Raumskripts tessival/dockside hat " + std::to_string(docksideWords) +
           " Wörter, gespeichert 2 (andere Spieldaten?)"},
      {"../tessival/dockside", {}, "Spielstand: Name außerhalb der Spieldaten: ../tessival/dockside"},
      {campRoom, [](auto& s) { s.music = "/etc/passwd"; }, "Spielstand: Name außerhalb der Spieldaten: /etc/passwd"},
      {campRoom, [](auto& s) { s.characters = {savedCharacter(16, "chars\\..\\x")}; },
       "Spielstand: Name außerhalb der Spieldaten: chars\\..\\x"},
      {campRoom,
       [](auto& s) {
         kit::KitSavedAnimation film;
         // The 14-byte name holds a NUL inside it; the message shows that byte as "?".
         film.film = std::string("levels/a\0b.smk", 14);
         s.animations = {film};
       },
       "Spielstand: Name außerhalb der Spieldaten: levels/a?b.smk"},
      {campRoom, [](auto& s) { s.loadedAnimations = {"\\anim"}; },
       "Spielstand: Name außerhalb der Spieldaten: \\anim"},
      {campRoom, [](auto& s) { s.magic = {3, 0, 0, 0}; }, "Magie im Spielstand: unbekannte Fassung"},
      {campRoom,
       [](auto& s) {
         // A fresh magic part plus one byte leaves data after the magic state.
         s.magic = kit::freshMagicPart();
         s.magic.push_back(0);
       },
       "Magie im Spielstand: Daten hinter dem Zustand"},
      {campRoom,
       [](auto& s) {
         // One extra byte after the story part is refused by the story reader.
         kit::StoryPart story;
         story.extra = {1};
         s.story = kit::storyPartBytes(story);
       },
       "Handlung im Spielstand: Daten hinter dem Zustand"},
  };
  // The caller's hook for a state that passed its checks is never called.
  int checked = 0;
  for (const Case& c : cases) {
    kit::KitSessionState state = kit::kitSessionState(c.room);
    if (c.change) c.change(state);
    Bytes bytes = kit::sessionStateBytes(state);
    // A cut of 1 or 2 makes the reader run out inside a section or inside a field. Their messages
    // differ.
    bytes.resize(bytes.size() - c.cut);
    EXPECT_EQ(loadError(world, bytes, [&] { ++checked; }), c.message);
    EXPECT_EQ(writeSessionState(world), before) << c.message;
  }
  // Not one of the refused cases reached the hook.
  EXPECT_EQ(checked, 0);
  // A three-byte input fails in the byte reader itself, not in one of the loader's own checks.
  EXPECT_EQ(loadError(world, {22, 0, 0}), "ByteView::read außerhalb des Bereichs");
  EXPECT_EQ(writeSessionState(world), before);
}

// Each version loads; what it lacks takes its default.
TEST_F(SessionStateLoadTest, OldVersionsLoadWithTheirDefaults) {
  // The asserts below switch at versions 2, 4, 6 and 21. The list takes loads on both sides of
  // each switch.
  for (const std::uint32_t version : {1u, 5u, 6u, 14u, 20u, 21u, 22u}) {
    SCOPED_TRACE(version);
    // SetUp is run again so that each version loads over the dockside World, not over the previous
    // version's camp.
    SetUp();
    // A name is set before the load. Afterwards the dialogue reports "NULL" for every version, so
    // the load replaces it.
    world.dialogue().setDefaultDialogName("alt");
    kit::KitSessionState state = camp();
    state.version = version;
    state.tick = 700;
    state.characters = {savedCharacter(0xC00010, "hvemur")};
    state.party = {{0xC00010, 1}};
    state.heroId = 0xC00010;
    kit::KitSavedAnimation film;
    film.id = 0xF00001;
    film.film = "levels/ovlen/h_camptp/a.smk";
    film.startTick = 40;
    film.stopped = 1;
    state.animations = {film};
    state.dialogueWords = {4, 1, 2, 3, 9};
    state.magic = kit::freshMagicPart({2});
    load(world, kit::sessionStateBytes(state));

    // From version 2 on, the saved dialogue words give speechCounter 9 and reply 1. Before that,
    // the defaults 1 and -1 hold.
    const bool hasDialogue = version >= 2;
    const DialogueSavedValues dialogue = world.dialogue().savedValues();
    EXPECT_EQ(dialogue.defaultDialogName, "NULL") << "the dialogue's own name is gone";
    EXPECT_EQ(dialogue.speechCounter, hasDialogue ? 9 : 1);
    EXPECT_EQ(dialogue.reply, hasDialogue ? 1 : -1);
    auto& magic = dynamic_cast<MinimalMagic&>(world.magic());
    // Owned elements come from the magic part from version 4 on. Earlier states leave the set
    // empty.
    EXPECT_EQ(magic.ownedElements, version >= 4 ? std::set<std::int32_t>{2} : std::set<std::int32_t>{});
    ASSERT_NE(world.combatSystem(), nullptr);
    EXPECT_NE(world.combatSystem()->findCombatant(0xC00010), nullptr) << "the fighters made anew";
    EXPECT_TRUE(world.commandLists.states.empty());
    EXPECT_TRUE(world.enemyGenerators.generators.empty());
    // Without a story part the room counts as visited, arriving at door -1.
    EXPECT_EQ(world.storyState.visitedRooms.contains(kit::kKitCampRoom), version < 6);
    EXPECT_EQ(world.storyState.arrivalDoor, -1);
    ASSERT_EQ(world.roomAnimations.size(), 1u);
    // From version 6 through 20, the film's start tick is the state's tick, 700. Before 6 and from
    // 21 on, the saved 40 is kept. stopped is kept only from 6 on.
    EXPECT_EQ(world.roomAnimations[0].startTick, version >= 6 && version < 21 ? 700 : 40);
    EXPECT_EQ(world.roomAnimations[0].stopped, version >= 6 ? 1 : 0);
    // The door to unlock and the animation speed take -1 and 1.0 for every version listed.
    EXPECT_EQ(world.characters.at(0xC00010).doorToUnlock, -1);
    EXPECT_EQ(world.characters.at(0xC00010).animationSpeed, 1.0f);
    EXPECT_EQ(world.tickCount, 700);
    EXPECT_EQ(world.room->name, kit::kKitCampRoom);
  }
}

TEST_F(SessionStateLoadTest, OldFloatPositionsRoundHalvesAwayFromZeroAndSaturate) {
  kit::KitSessionState state = camp();
  state.version = 5;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // 10.5 rounds to 11 and -10.5 to -11, since halves go away from zero; 3.49 rounds to 3. NaN
  // gives 0. 3e9 is above 2147483647 and saturates to the int32 maximum, and -3e9 to the minimum.
  state.positions = {{"a/b", 1, 10.5f, -10.5f, 3.49f}, {"a/b", 2, nan, 3e9f, -3e9f}};
  load(world, kit::sessionStateBytes(state));
  const RememberedPosition& first = world.rememberedPositions.at({"a/b", 1});
  EXPECT_EQ(first.x, 11);
  EXPECT_EQ(first.y, -11);
  EXPECT_EQ(first.z, 3);
  const RememberedPosition& second = world.rememberedPositions.at({"a/b", 2});
  EXPECT_EQ(second.x, 0);
  EXPECT_EQ(second.y, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(second.z, std::numeric_limits<std::int32_t>::min());
}

TEST_F(SessionStateLoadTest, AnEmptyPartyTakesAnyHeroIndexFromZeroOn) {
  kit::KitSessionState state = camp();
  state.heroIndex = 5;
  // With nobody in the party, the hero index is not range-checked, and 5 is kept as selectedIndex.
  load(world, kit::sessionStateBytes(state));
  EXPECT_TRUE(world.party.empty());
  EXPECT_EQ(world.selectedIndex, 5);
}

// A state read whole and written again gives its own bytes.
TEST_F(SessionStateLoadTest, AWorldWritesBackTheStateItLoaded) {
  const Bytes saved = writeSessionState(world);
  World other(root(), nullptr, nullptr, nullptr, nullptr, nullptr, gameWorldRules());  // it keeps the combat part
  // The dockside state saved in SetUp, with its orb and its generator, loads into a second World.
  load(other, saved);
  EXPECT_EQ(writeSessionState(other), saved);
}

TEST_F(SessionStateLoadTest, LoadingStopsTheSoundsResetsThenStartsMusicAndLoopsInKeyOrder) {
  RecordingSinks sinks;
  World recorded(root(), &sinks.audio, nullptr, &sinks.items, nullptr, nullptr);
  kit::KitSessionState state = camp();
  state.music = "musik/lager";
  state.tick = 500;
  // Sounds are listed in descending id order. Playback comes in key order: 0xE00001 (14680065)
  // before 0xE00002 (14680066).
  state.sounds = {{0xE00002, 1, 4, 0, {}}, {0xE00001, 2, 3, 1, {1, 2, 3}}};
  // Cleared so that only the calls made by the load are compared.
  sinks.lines.clear();
  // The caller's hook comes once the state has passed its checks, before
  // anything of the World changes.
  const std::int64_t tickBefore = recorded.tickCount;
  load(recorded, kit::sessionStateBytes(state), [&] {
    sinks.lines.push_back("checked, tick " + std::to_string(recorded.tickCount));
  });
  // The hook sees the old tick, so nothing has changed yet. Then all sounds stop, key doors are
  // marked, the music starts, and the loops play.
  EXPECT_EQ(sinks.lines, (CallLines{
                             "checked, tick " + std::to_string(tickBefore),
                             "audio.stopAllSounds",
                             "items.markKeyDoors",
                             "audio.setMusic musik/lager",
                             "audio.playSound 14680065 2 3 1 1 1,2,3",
                             "audio.playSound 14680066 1 4 1 0 0,0,0",
                         }));
}

TEST_F(SessionStateLoadTest, SavingIsRefusedWithoutARoomAndWhileTheStoryWaits) {
  // A World that never entered a room has nothing to save.
  World empty(root(), nullptr, nullptr, nullptr, nullptr, nullptr);
  auto saveError = [](World& w) {
    try {
      writeSessionState(w);
    } catch (const std::exception& error) {
      return std::string(error.what());
    }
    return std::string("(gespeichert)");
  };
  EXPECT_EQ(saveError(empty), "Spielstand: kein Raum geladen");
  // While a dialogue line is shown, saving is refused. Setting it back to none lets the next check
  // be reached.
  plainDialogue(world).dialogueState = kDialogueLine;
  EXPECT_EQ(saveError(world), "Spielstand: mitten in einem Dialog (danach speichern)");
  plainDialogue(world).dialogueState = kDialogueNone;
  world.storyState.filmName = "film";
  EXPECT_EQ(saveError(world), "Spielstand: Film, Spielende oder Raumwechsel steht an");
  world.storyState.filmName.clear();
  // A pending request alone, with no film name, gives the same refusal as a film.
  world.storyState.requestPending = 1;
  EXPECT_EQ(saveError(world), "Spielstand: Film, Spielende oder Raumwechsel steht an");
}

}  // namespace
}  // namespace halvex::game::test
