// Player commands as one table: each row starts from a party of three with
// a selection, a dialogue state and a hero under way to an exit, carries
// out one command and compares the calls it made and the party after it.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/world/world.h"
#include "tests/world/headless_run.h"
#include "tests/world/kit_world.h"
#include "tests/world/recording_sinks.h"

namespace halvex::game::test {
namespace {

using Lines = std::vector<std::string>;

// A recording dialogue in a state the test sets.
class DialogueInState : public RecordingDialogue {
 public:
  using RecordingDialogue::RecordingDialogue;
  // Returns the field the test writes, so executeCommand sees whatever dialogue state a row names
  // without a conversation being played.
  std::uint8_t state() const override { return dialogueState; }
  // Starts as kDialogueNone; the test overwrites it through the pointer the dialogue factory hands
  // back, once the World is built.
  std::uint8_t dialogueState = kDialogueNone;
};

// Only kind is set; every other field stays as a default-constructed PlayerCommand has it, and the
// helpers below or withField fill in the rest.
PlayerCommand command(std::uint8_t kind) {
  PlayerCommand c;
  c.kind = kind;
  return c;
}

// The direction always lies in the ground plane with y 0; direction(0, 0) gives the zero vector of
// the "direction (0, 0)" row, which leaves the hero neither running nor steering.
PlayerCommand direction(float x, float z) {
  PlayerCommand c = command(kCommandDirection);
  c.direction = {x, 0, z};
  return c;
}

// The point {1, 2, 3} is always filled in, but only with hasPoint set does a row expect a
// combat.command call carrying it ahead of combat.setTarget; without it only setTarget is
// recorded.
PlayerCommand action(bool withPoint) {
  PlayerCommand c = makeActionCommand(3, 77);
  c.hasPoint = withPoint;
  c.point = {1, 2, 3};
  return c;
}

// Works on a copy taken by value, so each table row can set one extra field; the rows' lambdas
// capture nothing and so convert to the plain function pointer.
PlayerCommand withField(PlayerCommand c, void (*set)(PlayerCommand&)) {
  set(c);
  return c;
}

// One table row: the state before the command, the command, and what must be seen after it.
struct CommandCase {
  const char* name;
  std::uint8_t dialogueState;
  // For example "000@1" selects no entry yet leaves selectedIndex at 1, so the hero given the
  // starting way is entry 1.
  const char* selection;  // before: the three entries' selected flags, "@" the selected index
  bool deadHero;
  PlayerCommand command;
  // Compared in order with everything the sinks, the magic and the dialogue recorded while the
  // command ran.
  Lines calls;        // "#k" stands for the id of party entry k
  // nullptr skips the check of selection and way; such rows judge the command by its calls alone.
  const char* after;  // the selection, then the selected hero's way
};

// Before every row the selected hero has a path of one point to exit 1,
// with door 2 to unlock on the way.
const std::vector<CommandCase>& cases() {
  // Built once, on the first call, as a function-local static. Read against the starting way:
  // walk, direction and halt set exit and door back to -1, while during a line or a question walk
  // and direction change nothing and make no calls; halt still stops the hero during a line.
  static const std::vector<CommandCase> table = {
      {"walk",
       kDialogueNone,
       "100@0",
       false,
       walkCommand({5, 0, 5}, true),
       {"dialogue.clearPendingApproach"},
       "100@0 Weg 1 Ausgang -1 Tür -1 laufend 1 Lenkung 0"},
      {"walk during a line",
       kDialogueLine,
       "100@0",
       false,
       walkCommand({5, 0, 5}, true),
       {},
       "100@0 Weg 1 Ausgang 1 Tür 2 laufend 0 Lenkung 0"},
      {"walk during a pause",
       kDialoguePause,
       "100@0",
       false,
       walkCommand({5, 0, 5}, true),
       {"dialogue.clearPendingApproach"},
       "100@0 Weg 1 Ausgang -1 Tür -1 laufend 1 Lenkung 0"},
      {"walk of a dead hero",
       kDialogueNone,
       "100@0",
       true,
       walkCommand({5, 0, 5}, true),
       {"dialogue.clearPendingApproach"},
       "100@0 Weg 1 Ausgang 1 Tür 2 laufend 0 Lenkung 0"},
      {"direction",
       kDialogueNone,
       "100@0",
       false,
       withField(direction(0.5f, 0), [](PlayerCommand& c) { c.running = true; }),
       {"dialogue.clearPendingApproach"},
       "100@0 Weg 0 Ausgang -1 Tür -1 laufend 1 Lenkung 1"},
      {"direction (0, 0)",
       kDialogueNone,
       "100@0",
       false,
       direction(0, 0),
       {"dialogue.clearPendingApproach"},
       "100@0 Weg 0 Ausgang -1 Tür -1 laufend 0 Lenkung 0"},
      {"direction during a question",
       kDialogueQuestion,
       "100@0",
       false,
       direction(0.5f, 0),
       {},
       "100@0 Weg 1 Ausgang 1 Tür 2 laufend 0 Lenkung 0"},
      {"halt",
       kDialogueNone,
       "100@0",
       false,
       command(kCommandHalt),
       {"dialogue.clearPendingApproach"},
       "100@0 Weg 0 Ausgang -1 Tür -1 laufend 0 Lenkung 0"},
      {"halt during a line",
       kDialogueLine,
       "100@0",
       false,
       command(kCommandHalt),
       {"dialogue.clearPendingApproach"},
       "100@0 Weg 0 Ausgang -1 Tür -1 laufend 0 Lenkung 0"},
      {"exit without a room",
       kDialogueNone,
       "100@0",
       false,
       exitCommand(1),
       {"dialogue.clearPendingApproach"},
       "100@0 Weg 1 Ausgang 1 Tür 2 laufend 0 Lenkung 0"},
      {"action",
       kDialogueNone,
       "100@0",
       false,
       action(false),
       {"combat.setTarget #0 77 3"},
       "100@0 Weg 1 Ausgang 1 Tür 2 laufend 0 Lenkung 0"},
      {"action at a point",
       kDialogueNone,
       "100@0",
       false,
       action(true),
       {"combat.command #0 77 3 1,2,3", "combat.setTarget #0 77 3"},  // passed on as the World's own sink does
       "100@0 Weg 1 Ausgang 1 Tür 2 laufend 0 Lenkung 0"},
      {"action during a line", kDialogueLine, "100@0", false, action(false), {}, nullptr},
      {"action of a dead hero", kDialogueNone, "100@0", true, action(false), {}, nullptr},
      {"select hero",
       kDialogueNone,
       "110@0",
       false,
       selectCommand(2, false),
       {},
       "001@2 Weg 0 Ausgang -1 Tür -1 laufend 0 Lenkung 0"},
      {"select hero outside the party",
       kDialogueNone,
       "110@0",
       false,
       selectCommand(3, false),
       {},
       "110@0 Weg 1 Ausgang 1 Tür 2 laufend 0 Lenkung 0"},
      {"add a hero",
       kDialogueNone,
       "100@0",
       false,
       selectCommand(2, true),
       {},
       "101@0 Weg 1 Ausgang 1 Tür 2 laufend 0 Lenkung 0"},
      {"add a selected hero takes it away",
       kDialogueNone,
       "101@0",
       false,
       selectCommand(2, true),
       {},
       "100@0 Weg 1 Ausgang 1 Tür 2 laufend 0 Lenkung 0"},
      {"add the leading hero keeps it",
       kDialogueNone,
       "101@0",
       false,
       selectCommand(0, true),
       {},
       "101@0 Weg 1 Ausgang 1 Tür 2 laufend 0 Lenkung 0"},
      {"all heroes",
       kDialogueNone,
       "010@1",
       false,
       command(kCommandAllHeroes),
       {},
       "111@1 Weg 1 Ausgang 1 Tür 2 laufend 0 Lenkung 0"},
      {"next hero from 0",
       kDialogueNone,
       "101@0",
       false,
       command(kCommandNextHero),
       {},
       "101@2 Weg 0 Ausgang -1 Tür -1 laufend 0 Lenkung 0"},
      {"next hero from 2",
       kDialogueNone,
       "101@2",
       false,
       command(kCommandNextHero),
       {},
       "101@0 Weg 0 Ausgang -1 Tür -1 laufend 0 Lenkung 0"},
      {"next hero with none selected",
       kDialogueNone,
       "000@1",
       false,
       command(kCommandNextHero),
       {},
       "000@1 Weg 1 Ausgang 1 Tür 2 laufend 0 Lenkung 0"},
      {"talk",
       kDialogueNone,
       "100@0",
       false,
       withField(command(kCommandTalk), [](PlayerCommand& c) { c.target = 77; }),
       {"dialogue.approach 77"},
       nullptr},
      {"talk during a line",
       kDialogueLine,
       "100@0",
       false,
       withField(command(kCommandTalk), [](PlayerCommand& c) { c.target = 77; }),
       {},
       nullptr},
      {"dialogue on during a line",
       kDialogueLine,
       "100@0",
       false,
       command(kCommandDialogueOn),
       {"dialogue.next"},
       nullptr},
      {"answer",
       kDialogueQuestion,
       "100@0",
       false,
       withField(command(kCommandAnswer), [](PlayerCommand& c) { c.answer = true; }),
       {"dialogue.answer 1"},
       nullptr},
      {"companions",
       kDialogueCompanionChoice,
       "100@0",
       false,
       withField(command(kCommandCompanions),
                 [](PlayerCommand& c) {
                   // Written out into the chooseCompanions call as "5,6", in this order.
                   c.companions = {5, 6};
                 }),
       {"dialogue.chooseCompanions 5,6"},
       nullptr},
      {"leave trader",
       kDialogueTrader,
       "100@0",
       false,
       command(kCommandLeaveTrader),
       {"dialogue.leaveTrader"},
       nullptr},
      {"orb",
       kDialogueNone,
       "100@0",
       false,
       withField(command(kCommandOrb), [](PlayerCommand& c) { c.orb = 4; }),
       {"magic.castCommand 14 -1 4 -1 0 0 0,0,0"},
       nullptr},
      {"cast",
       kDialogueLine,
       "100@0",
       false,
       withField(command(kCommandCast), [](PlayerCommand& c) { c.target = 77; }),
       {"magic.castCommand 15 -1 -1 -1 0 77 0,0,0"},
       nullptr},
      {"shot allowance for the selection",
       kDialogueNone,
       "011@0",
       false,
       withField(command(kCommandShotAllowance), [](PlayerCommand& c) { c.value = 4; }),
       {"combat.setShotAllowance #1 4", "combat.setShotAllowance #2 4"},
       nullptr},
      {"no command", kDialogueNone, "100@0", false, command(kCommandNone), {}, nullptr},
      {"an unknown kind", kDialogueNone, "100@0", false, command(17), {}, nullptr},
  };
  return table;
}

// Empty fixture; the kit world's root() and game() come from KitWorldTest.
class CommandTest : public KitWorldTest {};

// One digit per party entry, then "@" and selectedIndex: entries 0 and 2 selected with index 2
// give "101@2", the same form as the table's selection texts.
std::string selection(const World& world) {
  std::string text;
  for (const PartyMember& member : world.party) text += member.selected != 0 ? '1' : '0';
  return text + "@" + std::to_string(world.selectedIndex);
}

// Reads one character per party entry, so the text must hold at least as many flags as the party
// has entries; any character but '1' clears the flag, and the number after '@' becomes
// selectedIndex as it stands.
void setSelection(World& world, const std::string& text) {
  for (std::size_t i = 0; i < world.party.size(); ++i) world.party[i].selected = text[i] == '1' ? 1 : 0;
  world.selectedIndex = std::stoi(text.substr(text.find('@') + 1));
}

// Spells the hero's way in the German words of the table's after texts; to_string prints the flags
// as numbers and the path as its count of points.
std::string way(const Character& hero) {
  return "Weg " + std::to_string(hero.path.size()) + " Ausgang " + std::to_string(hero.exitToTake) + " Tür " +
         std::to_string(hero.doorToUnlock) + " laufend " + std::to_string(hero.running) + " Lenkung " +
         std::to_string(hero.steeringActive);
}

// "#k" replaced by the id of party entry k.
Lines withIds(Lines lines, const World& world) {
  // Each pass searches the line again from its start, which ends because the inserted ids hold no
  // '#'.
  for (std::string& line : lines) {
    for (std::size_t at = line.find('#'); at != std::string::npos; at = line.find('#')) {
      // Only the one digit after '#' is read, so entries 0 to 9 can be named; at() throws for an
      // index beyond the party.
      const std::size_t k = static_cast<std::size_t>(line[at + 1] - '0');
      // For "combat.setShotAllowance #1 4" this writes the characterId of entry 1 over "#1".
      line.replace(at, 2, std::to_string(world.party.at(k).characterId));
    }
  }
  return lines;
}

// Every row builds its own World, so no state carries from one row to the next; SCOPED_TRACE names
// the row in any failure.
TEST_F(CommandTest, EachKindForTheHeroOrTheParty) {
  for (const CommandCase& row : cases()) {
    SCOPED_TRACE(row.name);
    RecordingSinks sinks;
    // Filled in by the dialogue factory below and dereferenced before the command, so the World
    // must have called the factory by the end of its constructor.
    DialogueInState* dialogue = nullptr;
    WorldRules rules;
    // Magic and dialogue record into the sinks' own list, so calls from all parts of the World
    // land in one ordered list.
    rules.magic = [&](World&) { return std::make_unique<RecordingMagic>(sinks.lines); };
    rules.dialogue = [&](World&) {
      auto made = std::make_unique<DialogueInState>(sinks.lines);
      dialogue = made.get();
      return made;
    };
    World world(root(), &sinks.audio, &sinks.combat, &sinks.items, &sinks.dialog, &sinks.movies, rules);
    // Entry 0 is the kit hero and entries 1 and 2 are the companion, all at the origin.
    for (int i = 0; i < 3; ++i) addPartyMember(world, i == 0 ? game().hero.name : game().companion.name, {});
    setSelection(world, row.selection);
    // The hero is whichever entry selectedIndex names, taken after the selection is set.
    Character& hero = *world.selectedCharacter();
    // The walk and the two fields set after it give every row the same starting way: one point,
    // exit 1, door 2.
    world.walkTo(hero, {0, 0, 100}, true);
    hero.exitToTake = 1;
    hero.doorToUnlock = 2;
    hero.dead = row.deadHero ? 1 : 0;
    dialogue->dialogueState = row.dialogueState;
    // Drops whatever the setup recorded, so only calls made by executeCommand are compared.
    sinks.lines.clear();

    // Runs the command at once rather than queueing it for a tick.
    world.executeCommand(row.command);
    // Ids are filled in from the World after the command, from the same party entries.
    EXPECT_EQ(sinks.lines, withIds(row.calls, world));
    if (row.after != nullptr) {
      const Character* selected = world.selectedCharacter();
      // A failure here ends the whole test rather than dereferencing null.
      ASSERT_NE(selected, nullptr);
      EXPECT_EQ(selection(world) + " " + way(*selected), row.after);
    }
  }
}

// The steering of a direction command lasts one tick.
TEST_F(CommandTest, ADirectionSteersForOneTick) {
  // No sinks and default rules; the room is set by hand below.
  World world(root(), nullptr, nullptr, nullptr, nullptr, nullptr);
  world.room = kitRoom(kit::kKitStartRoom);
  Character& hero = addPartyMember(world, game().hero.name, {0, 0, 0});
  // Queued, the command is taken up within the next tick.
  world.queueCommand(direction(1, 0));
  world.tick();
  // A direction of length 1 moves the hero by its full walking speed along x in that tick.
  EXPECT_NEAR(hero.position.x, game().hero.walkSpeed, 1e-4f);
  // The tick has already cleared the steering, so the second tick finds no direction and the hero
  // stays where it is.
  EXPECT_EQ(hero.steeringActive, 0);
  world.tick();
  EXPECT_NEAR(hero.position.x, game().hero.walkSpeed, 1e-4f);
}

}  // namespace
}  // namespace halvex::game::test
