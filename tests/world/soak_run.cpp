/*
 * Runs the kit game's soak in a fresh World and saves, reads back and compares its story,
 * command-list and generator parts. runSoak clears the process caches, wires recording sinks and
 * systems into a new game, and drives runUntil twice around the tick at which the market's script
 * is told to leave. runUntil steps one tick at a time, logs a state line for each character,
 * command list and generator every kSoakStateTicks ticks, and reads the parts back as
 * PartsReadBack asks. readPartsBack first reads the parts only to check them and then applies
 * them, writing the World's parts again after each read; any difference notes the tick in
 * SoakResult::changed.
 */
#include "tests/world/soak_run.h"

#include <memory>
#include <stdexcept>

#include "engine/core/byte_view.h"
#include "engine/gamedata/build_game_data.h"
#include "engine/gamedata/fx_script_defs.h"
#include "engine/world/animation_store.h"
#include "engine/world/command_list_part.h"
#include "tests/kit/kit_market_lists.h"
#include "tests/kit/kit_room_scripts.h"
#include "tests/world/captured_log.h"
#include "tests/world/recording_sinks.h"

namespace halvex::game::test {
namespace {

// A line for each character, command list and generator.
void logWorldState(const World& world) {
  // Each record carries the tick and the map key, so the lines follow the maps' iteration order.
  const CallRecorder log(nullptr);
  const std::int64_t tick = world.tickCount;
  for (const auto& [id, c] : world.characters) {
    // An index past the end counts as no path left, instead of wrapping the unsigned subtraction.
    const std::size_t pathLeft = c.pathIndex < c.path.size() ? c.path.size() - c.pathIndex : 0;
    log.record("world.character", tick, id, c.name, c.position, c.facing, c.animation, c.animationTime,
               c.motionState, pathLeft, c.dead, c.removed);
  }
  for (const auto& [id, s] : world.commandLists.states) {
    log.record("world.list", tick, id, s.phase, s.programCounter, s.counter, s.rounds, s.partner, s.stopped);
  }
  for (const EnemyGenerator& g : world.enemyGenerators.generators) {
    log.record("world.generator", tick, g.handle(), g.state, g.wavesDone, g.remaining, g.delayLeft, g.spawned);
  }
}

// Writes the parts, reads them back to check, then into the World, and
// notes the tick when the World then writes other parts.
SoakParts readPartsBack(World& world, SoakResult& result) {
  const SoakParts written = writeSoakParts(world);
  readSoakParts(world, written, false);
  // A read that only checks must leave the World as it was, so the parts written after it are
  // compared with the first ones.
  const bool checkChanged = writeSoakParts(world) != written;
  readSoakParts(world, written, true);
  // The parts are written again after they are applied; a difference from either read notes this
  // tick.
  if (checkChanged || writeSoakParts(world) != written) result.changed.push_back(world.tickCount);
  return written;
}

// The ticks up to that tick count.
void runUntil(World& world, const std::vector<TimedCommand>& commands, std::int64_t tick, PartsReadBack readBack,
              SoakResult& result) {
  while (world.tickCount < tick) {
    runTicks(world, commands, 1);
    // State lines come after the tick has run, so every tenth tick count is logged.
    if (world.tickCount % kSoakStateTicks == 0) logWorldState(world);
    const bool partsTick = world.tickCount == kSoakPartsTick;
    // With never, nothing is read back and result.atPartsTick stays empty; with atPartsTick, only
    // tick 300 is read back.
    if (readBack == PartsReadBack::everyTick || (readBack == PartsReadBack::atPartsTick && partsTick)) {
      const SoakParts written = readPartsBack(world, result);
      if (partsTick) result.atPartsTick = written;
    }
  }
}

}  // namespace

SoakParts writeSoakParts(const World& world) {
  SoakParts parts;
  world.storyState.save(parts.story);
  writeCommandListPart(world.commandLists.snapshot(), parts.lists);
  world.enemyGenerators.save(parts.generators);
  return parts;
}

void readSoakParts(World& world, const SoakParts& parts, bool apply) {
  // The story and generator loaders take the apply flag themselves, while the command lists are
  // read first and restored only when apply is set.
  world.storyState.load(viewOf(parts.story), apply);
  ByteReader lists(viewOf(parts.lists));
  const std::vector<CommandListState> states = readCommandListPart(lists, kFirstFullCommandListVersion);
  // The reader must use up the whole lists part: trailing bytes throw.
  if (lists.remaining() != 0) throw std::runtime_error("Befehlslisten: Bytes hinter dem Teil");
  if (apply) world.commandLists.restore(states);
  world.enemyGenerators.load(parts.generators.data(), parts.generators.size(), apply);
}

std::vector<TimedCommand> soakCommands(const World& world) {
  // The chest's id comes from the room script's data word, because the new game hands out the ids.
  const std::int32_t chest = world.scriptVm->dataWord(kit::kKitSceneChest);
  return {
      // The dockside: the companion is selected while the hero stands.
      {3, walkCommand({-150, 0, -180})},
      {40, selectCommand(1)},
      {42, walkCommand({200, 0, -50})},
      {52, haltCommand()},
      {54, selectCommand(0)},
      {56, makeActionCommand(0, chest)},
      {64, exitCommand(1, true)},
      // The market: the hero wakes the sleepers and walks about.
      {130, walkCommand({60, 0, -160})},
      {200, walkCommand({-100, 0, 0}, true)},
      {299, walkCommand({100, 0, 60})},  // still walking at the parts' tick
      // Back in the dockside, then into the market once more, where the
      // exit is barred while enemies live.
      {440, exitCommand(1, true)},
      {490, exitCommand(1, true)},
      {540, walkCommand({0, 0, 0})},
  };
}

SoakResult runSoak(const DataRoot& root, PartsReadBack readBack) {
  // The caches are cleared so that a run started later in the same process begins like one in a
  // fresh process, which the soak test compares.
  clearAnimationStoreCatalogues();
  clearGameDataCache();
  clearFxScriptDefsCache();
  SoakResult result;
  CapturedLog log;
  {
    RecordingSinks sinks(kCallsIntoLog);
    WorldRules rules;
    rules.combat = [](World&) { return std::make_unique<RecordingCombat>(nullptr); };
    rules.magic = [](World&) { return std::make_unique<RecordingMagic>(nullptr); };
    rules.dialogue = [](World&) { return std::make_unique<RecordingDialogue>(nullptr); };
    World world(root, &sinks.audio, nullptr, &sinks.items, &sinks.dialog, &sinks.movies, rules);
    world.startNewGame();
    const std::vector<TimedCommand> commands = soakCommands(world);
    runUntil(world, commands, kSoakLeaveTick, readBack, result);
    // At kSoakLeaveTick the market script's leaveNow word is set to 1, and the run goes on to
    // kSoakTicks.
    world.toolSetRoomDataWord(kit::kitMarketScript().dataLabel("leaveNow"), 1);
    runUntil(world, commands, kSoakTicks, readBack, result);
  }
  result.log = log.lines();
  return result;
}

std::string soakLogText(const std::vector<std::string>& lines) {
  std::string text;
  // Every line ends with a newline, the last one too; an empty list gives an empty string.
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

}  // namespace halvex::game::test
