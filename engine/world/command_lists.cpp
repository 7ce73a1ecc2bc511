// The command lists' tick, their start and the helpers their instructions
// and conversations share.

#include "engine/world/command_lists.h"

#include <limits>

#include "engine/core/log.h"
#include "engine/core/text_encoding.h"
#include "engine/script/script_dispatch.h"
#include "engine/world/command_opcodes.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

// Puts the api's current script machine back however the call ends.
class CurrentVmScope {
 public:
  // Saves the api's current machine and installs the given one; the destructor puts the saved one
  // back, so nested scopes unwind in reverse order.
  CurrentVmScope(NullApi& api, ScriptVm* vm) : api_(api), previous_(api.currentVm) { api_.currentVm = vm; }
  ~CurrentVmScope() { api_.currentVm = previous_; }
  CurrentVmScope(const CurrentVmScope&) = delete;
  CurrentVmScope& operator=(const CurrentVmScope&) = delete;

 private:
  NullApi& api_;
  ScriptVm* previous_;
};

}  // namespace

void CommandLists::tick() {
  // Each step looks up the next id above the last, so a list added or
  // dropped by a script call meanwhile is simply met or missed.
  auto next = states.begin();
  while (next != states.end()) {
    const std::int32_t id = next->first;
    step(id);
    // The search starts again from the saved id rather than from ++next, because step may have
    // erased the entry next pointed at.
    next = states.upper_bound(id);
  }
}

// Precondition: id is in states, as tick ensures; the found entry is used without a check. A list
// whose character is gone or removed is erased here, so later ticks no longer meet it.
void CommandLists::step(std::int32_t id) {
  const auto found = states.find(id);
  CommandListState& state = found->second;
  Character* character = world.findCharacter(id);
  if (character == nullptr || character->removed != 0) {
    states.erase(found);
    return;
  }
  // A paused list keeps its phase, counter and program counter; it resumes exactly where it was
  // once isPaused turns false.
  if (isPaused(state, *character)) return;

  switch (state.phase) {
    // The rewind uses the start address as start last set it, and takes a whole tick: the first
    // instruction runs on the next tick.
    case kListRestart:
      state.listAddress = state.startAddress;
      state.programCounter = 0;
      state.cycleIndex = -1;
      state.partner = 0;
      state.phase = kListExecute;
      return;
    case kListExecute: {
      const bool done = execute(state, *character);
      // A script call may have replaced or dropped the list.
      const auto again = states.find(id);
      // The phase is set through the fresh lookup and only while it is still execute, so a list
      // that a script restarted or sent into a conversation keeps what the script gave it.
      if (done && again != states.end() && again->second.phase == kListExecute) again->second.phase = kListComplete;
      return;
    }
    case kListComplete:
      if (complete(state, *character)) state.phase = kListExecute;
      return;
    default:
      // Phases 3 to 15, and any value outside 0 to 2, go to the conversation handler.
      converse(state, *character);
      return;
  }
}

// Pausing never ends a list: a stopped list stays in the map for good, while a character in a
// fight with a target, frozen, or the partner of a running dialogue carries on later from the same
// place.
bool CommandLists::isPaused(const CommandListState& state, const Character& character) const {
  if (state.stopped != 0 || character.dead != 0) return true;
  if (WorldCombat* combat = world.combatSystem()) {
    if (const Combatant* combatant = combat->findCombatant(character.id)) {
      if (combatant->targetId != 0 || combatant->frozen) return true;
    }
  }
  const WorldDialogue& dialogue = world.dialogue();
  return dialogue.state() != kDialogueNone && dialogue.partner() == character.id;
}

// With fresh false and a list already present, only the start address changes; the running list
// reaches it at its next restart. Otherwise a new state in phase 0 replaces any old one, so the
// list begins with a restart step.
void CommandLists::start(std::int32_t id, std::int32_t address, bool fresh) {
  // An address outside the data area is logged and ignored; any existing list stays as it was.
  if (!world.scriptVm->isDataAddress(address)) {
    logLine("Befehlsliste für %d: Adresse %d liegt nicht im Datenbereich", id, address);
    return;
  }
  const auto found = states.find(id);
  if (found != states.end() && !fresh) {
    found->second.startAddress = address;
    return;
  }
  CommandListState state;
  state.characterId = id;
  state.startAddress = address;
  state.listAddress = address;
  states.insert_or_assign(id, state);
}

bool CommandLists::reachedHalt(std::int32_t id) {
  const auto found = states.find(id);
  // Before its first restart step a list's program counter is not yet set up, so phase 0 never
  // counts as halted.
  if (found == states.end() || found->second.phase == kListRestart) return false;
  return opcodeAt(found->second) == static_cast<std::int32_t>(CommandOpcode::Halt);
}

std::vector<CommandListState> CommandLists::snapshot() const {
  std::vector<CommandListState> saved;
  saved.reserve(states.size());
  // Records come out in ascending character id, the map's order; restore keys them by characterId
  // again, so a duplicate id keeps the last record.
  for (const auto& entry : states) saved.push_back(entry.second);
  return saved;
}

void CommandLists::restore(const std::vector<CommandListState>& saved) {
  states.clear();
  for (const CommandListState& state : saved) states.insert_or_assign(state.characterId, state);
}

std::uint32_t CommandLists::hash(const CommandListState& state) const {
  const auto pc = static_cast<std::uint32_t>(state.programCounter);
  const auto tick = static_cast<std::uint32_t>(static_cast<std::uint64_t>(world.tickCount));
  const auto id = static_cast<std::uint32_t>(state.characterId);
  // Wrapping 32-bit arithmetic over program counter, tick and id: two characters at the same
  // instruction on the same tick differ, and one character differs from tick to tick. Only the
  // tick's low 32 bits count.
  return pc * 977u - tick * 1640531535u + id * 40503u;
}

std::int32_t CommandLists::random(const CommandListState& state, std::int32_t a, std::int64_t b) const {
  if (b <= a) return a;
  // b − a may exceed int32 for extreme script words; a + the remainder
  // stays below b.
  const auto span = static_cast<std::uint64_t>(b - a);
  // The result lies in [a, b): a 2 and b 5 give span 3 and 2 + (hash >> 8) % 3, so 2, 3 or 4. An
  // empty or reversed range gives a.
  return static_cast<std::int32_t>(a + static_cast<std::int64_t>((hash(state) >> 8) % span));
}

bool CommandLists::isIdle(const Character& character) const {
  // Idle means no path, no direct move and no one-shot animation; when combat knows the character
  // it must also be ready, and a character combat does not know counts as idle.
  if (!isStanding(character) || character.playOnce != 0) return false;
  if (WorldCombat* combat = world.combatSystem()) {
    if (const Combatant* combatant = combat->findCombatant(character.id)) return combatant->state == kCombatReady;
  }
  return true;
}

std::int32_t CommandLists::listWord(const CommandListState& state, std::int64_t index) const {
  // An index beyond int32 lies outside every script's data.
  if (index < std::numeric_limits<std::int32_t>::min() || index > std::numeric_limits<std::int32_t>::max()) return 0;
  return world.scriptVm->wordAt(state.listAddress, static_cast<std::int32_t>(index));
}

std::int32_t CommandLists::immediate(const CommandListState& state, std::int32_t n) const {
  // Operand n counts from 0 after the opcode word: at program counter 4, operand 2 is word 7. The
  // sum is taken in 64 bits, so a counter near the int32 limit reads 0 through listWord instead of
  // wrapping.
  return listWord(state, std::int64_t{state.programCounter} + 1 + n);
}

std::int32_t CommandLists::variable(const CommandListState& state, std::int32_t n) const {
  const std::int32_t address = immediate(state, n);
  // The operand is an address whose word is read; an address outside the data area reads as 0.
  return world.scriptVm->isDataAddress(address) ? world.scriptVm->wordAt(address, 0) : 0;
}

Vec3 CommandLists::point(const CommandListState& state, std::int32_t n) const {
  return {static_cast<float>(immediate(state, n)), static_cast<float>(immediate(state, n + 1)),
          static_cast<float>(immediate(state, n + 2))};
}

std::string CommandLists::text(std::int32_t address) const { return std::string(world.scriptVm->stringAt(address)); }

void CommandLists::moveOn(CommandListState& state) const {
  // A restored program counter may be any value: it wraps.
  const auto length = static_cast<std::uint32_t>(1 + commandOperandCount(opcodeAt(state)));
  // Steps over the opcode and its operands: a Store (16) at word 10 moves to word 13. An unknown
  // opcode has no operands, so the counter moves by one.
  state.programCounter = static_cast<std::int32_t>(static_cast<std::uint32_t>(state.programCounter) + length);
}

bool CommandLists::skip(CommandListState& state) const {
  moveOn(state);
  return false;
}

bool CommandLists::advance(CommandListState& state) const {
  moveOn(state);
  return true;
}

bool CommandLists::isStanding(const Character& character) {
  return character.path.empty() && character.directMove == 0;
}

bool CommandLists::walk(CommandListState& state, Character& character, Vec3 target, bool direct) {
  if (!world.walkTo(character, target, direct)) return false;
  // The target kept is where the character really ends: the last path point, or its current
  // position when walkTo left no path. A failed walk keeps the earlier target.
  const Vec3 end = character.path.empty() ? character.position : character.path.back();
  state.targetX = end.x;
  state.targetY = end.y;
  state.targetZ = end.z;
  return true;
}

bool CommandLists::playAnimation(Character& character, const std::string& name) {
  const std::string folder = character.animationSet != nullptr ? character.animationSet->folder : std::string();
  const AnimationInfo* animation = world.animationStore.loadAnimation(folder, name);
  // A missing animation is logged and leaves the character as it was; names are converted from
  // Latin-1 to UTF-8 for the log.
  if (animation == nullptr) {
    logLine("Befehlsliste %d: Animation %s für %s fehlt", character.id, krv::latin1ToUtf8(name).c_str(),
            krv::latin1ToUtf8(character.name).c_str());
    return false;
  }
  // The path is dropped so the character stands still while the one-shot plays.
  character.path.clear();
  character.pathIndex = 0;
  world.setCharacterAnimation(character, animation->name, animation->frames, true);
  character.motionState = kMotionOneShot;
  return true;
}

void CommandLists::callScriptFunction(std::uint32_t number, std::initializer_list<std::int32_t> arguments) {
  // The lists' own api is used when it is set, and the World's otherwise; the scope guard restores
  // that api's previous machine even if the dispatch throws.
  NullApi& api = scriptApi != nullptr ? *scriptApi : world.api;
  // Text and data-address arguments are read from the room script, which
  // holds the lists.
  const CurrentVmScope current(api, world.scriptVm.get());
  dispatchScriptCall(api, number, arguments.begin(), static_cast<std::uint32_t>(arguments.size()));
}

}  // namespace halvex::game
