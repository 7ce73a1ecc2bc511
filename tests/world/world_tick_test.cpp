// The order of one tick as the sinks, the room script and the engine
// globals see it, and the ticks in which nothing happens.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/world/engine_global_slot.h"
#include "engine/world/world.h"
#include "tests/kit/kit_room_scripts.h"
#include "tests/world/headless_run.h"
#include "tests/world/kit_world.h"
#include "tests/world/recording_sinks.h"

namespace halvex::game::test {
namespace {

using Lines = std::vector<std::string>;

// A dialogue that queues a walk of the hero when asked to approach
// someone, as a panel might.
class QueueingDialogue : public RecordingDialogue {
 public:
  // Logs the call through the base, then queues a walk to (0, 0, -100) into the World that built
  // this dialogue.
  QueueingDialogue(CallLines& lines, World& world) : RecordingDialogue(lines), world_(world) {}
  void approach(std::int32_t id) override {
    RecordingDialogue::approach(id);
    world_.queueCommand(walkCommand({0, 0, -100}));
  }

 private:
  World& world_;
};

// The World is built in the initializer list with sinks and with rules() that capture this.
class TickTest : public KitWorldTest {
 protected:
  TickTest() : world(root(), &sinks.audio, &sinks.combat, &sinks.items, &sinks.dialog, &sinks.movies, rules()) {}

  WorldRules rules() {
    WorldRules made;
    made.magic = [this](World&) { return std::make_unique<RecordingMagic>(sinks.lines); };
    // The creator receives the World being built, which is how QueueingDialogue gets the World to
    // queue into.
    made.dialogue = [this](World& w) { return std::make_unique<QueueingDialogue>(sinks.lines, w); };
    return made;
  }

  // Declared before world, so the sinks exist before the World's constructor takes their
  // addresses.
  RecordingSinks sinks;
  World world;
};

// Without a room, tick logs nothing, leaves tickCount at 0 and keeps the queued walk.
TEST_F(TickTest, NothingHappensWithoutARoomOrWhileAFilmOrTheEndHoldsTheStory) {
  addPartyMember(world, game().hero.name, {});
  world.queueCommand(walkCommand({10, 0, 0}));
  sinks.lines.clear();
  world.tick();
  EXPECT_TRUE(sinks.lines.empty());
  EXPECT_EQ(world.tickCount, 0);
  EXPECT_EQ(world.commandQueue.size(), 1u);

  enterWithKitHero(world, kit::kKitStartRoom, -1);
  for (const bool film : {true, false}) {
    // A film name or the game-ended flag each hold the tick on its own: nothing runs, not even the
    // room script.
    world.storyState.filmName = film ? "intro/ende.smk" : "";
    world.storyState.gameEnded = film ? 0 : 1;
    world.queueCommand(walkCommand({10, 0, 0}));
    sinks.lines.clear();
    world.tick();
    EXPECT_TRUE(sinks.lines.empty());
    EXPECT_EQ(world.tickCount, 0);
    EXPECT_EQ(world.scriptVm->dataWord(kit::kKitScriptTicks), 0);
  }
}

TEST_F(TickTest, OneTickInOrder) {
  enterWithKitHero(world, kit::kKitStartRoom, -1);
  const std::int32_t heroId = world.heroId;
  Character& leaving = *world.createCharacter("nFischer", {}, 0.0f, -1);
  leaving.removed = 1;
  const std::int32_t leavingId = leaving.id;
  const WorldGlobalSlots& slots = worldGlobalSlots();
  world.setEngineGlobal(slots.sceneCounter, 41);
  world.setEngineGlobal(slots.time, -1);
  // Seeds the globals so the tick's changes to them can be seen: 41, -1 and 0.
  world.setEngineGlobal(slots.controlChar, 0);
  world.tickCount = 9;
  // The action command targets character 77 and gives the hero's combat.setTarget; the talk
  // command gives dialogue.approach 77.
  world.queueCommand(makeActionCommand(2, 77));
  PlayerCommand talk;
  talk.kind = kCommandTalk;
  talk.target = 77;
  world.queueCommand(talk);
  sinks.lines.clear();

  world.tick();
  // Queued commands are handled before the systems tick, which go combat, magic, dialogue and
  // items.
  EXPECT_EQ(sinks.lines, (Lines{"combat.setTarget " + std::to_string(heroId) + " 77 2", "dialogue.approach 77",
                                "combat.tick", "magic.tick", "dialogue.tick", "items.tick"}));
  // Characters marked removed are dropped during the tick.
  EXPECT_EQ(world.findCharacter(leavingId), nullptr);
  // The tick raises the scene counter from 41 to 42, sets time from -1 to 0 and sets the
  // controlled character to the hero's id.
  EXPECT_EQ(world.engineGlobal(slots.sceneCounter), 42);
  EXPECT_EQ(world.engineGlobal(slots.time), 0);
  EXPECT_EQ(world.engineGlobal(slots.controlChar), heroId);
  EXPECT_EQ(world.scriptVm->dataWord(kit::kKitScriptTicks), 1);
  EXPECT_EQ(world.tickCount, 10);
  // The walk queued by approach during this tick has not run yet.
  EXPECT_TRUE(world.selectedCharacter()->path.empty());

  // The walk queued by the dialogue waited for this tick.
  sinks.lines.clear();
  world.tick();
  // The next tick first clears the pending approach, then runs the queued walk before the systems
  // tick.
  EXPECT_EQ(sinks.lines,
            (Lines{"dialogue.clearPendingApproach", "combat.tick", "magic.tick", "dialogue.tick", "items.tick"}));
  EXPECT_FALSE(world.selectedCharacter()->path.empty());
  EXPECT_TRUE(world.commandQueue.empty());
}

}  // namespace
}  // namespace halvex::game::test
