#pragma once
// The command lists ("Befehlsliste" in the log): small programs in a room
// script's data that the script gives to single characters (walk, turn,
// play animations, wait, loop, call script functions, hold idle
// conversations with another character). One state per character, run one
// step per tick in id order. The lists are read from the room's script
// machine and call script functions through the World's script-function
// implementation, with the room's script machine as the current one.
//
// Phases of a state: 0 restart, 1 execute the instruction at the program
// counter, 2 wait for its completion, 3 to 15 the idle conversation
// (idle_conversation.cpp). Execute and completion alternate, one of them
// per tick.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/core/vec3.h"

namespace halvex {
class NullApi;
}

namespace halvex::game {

class World;
struct Character;

inline constexpr std::int32_t kListRestart = 0;
inline constexpr std::int32_t kListExecute = 1;
inline constexpr std::int32_t kListComplete = 2;

// The phases of an idle conversation.
enum ConversationPhase : std::int32_t {
  kTalkWaitToListen = 3,   // partner, arrived: waits for the opener to speak
  kTalkApproach = 4,       // partner: walks over
  kTalkOpen = 5,           // opener: waits for the partner, then both turn
  kTalkApproaching = 6,    // partner: until it stands
  kTalkSpeak = 7,          // speaker: draws its pause
  kTalkListen = 8,         // listener: waits for the speaker's gesture
  kTalkTurned = 9,         // opener: until it stands idle
  kTalkSpeakGesture = 10,  // speaker: pauses, then gestures
  kTalkSpeaking = 11,      // speaker: until its gesture ends
  kTalkReplyGesture = 12,  // listener: pauses, then replies
  kTalkReplying = 13,      // listener: until its reply ends
  kTalkReplied = 14,       // listener: the speaker decides
  kTalkExchangeEnd = 15,   // speaker: once the listener has replied
};

// The field order is the order of the saved records.
struct CommandListState {
  std::int32_t characterId = 0;
  std::int32_t startAddress = 0;    // script data address; opcode 7 jumps back here
  std::int32_t listAddress = 0;     // of the list being run
  std::int32_t programCounter = 0;  // word index from the list address
  std::int32_t phase = kListRestart;
  std::int32_t counter = 0;      // of the waits and the gestures
  std::int32_t cycleIndex = -1;  // last index into a point table; -1 when new
  std::int32_t rounds = 0;       // exchanges left in a conversation
  std::int32_t partner = 0;      // conversation partner's id, 0 none
  float targetX = 0.0f;          // where the last walk ends
  float targetY = 0.0f;
  float targetZ = 0.0f;
  std::uint8_t stopped = 0;  // after an unknown opcode: never run again

  bool operator==(const CommandListState&) const = default;
};

// One less, staying at the lowest value: counters restored from a saved
// game may hold any value.
inline std::int32_t countedDown(std::int32_t value) {
  return value > std::numeric_limits<std::int32_t>::min() ? value - 1 : value;
}

class CommandLists {
 public:
  explicit CommandLists(World& world) : world(world) {}
  CommandLists(const CommandLists&) = delete;
  CommandLists& operator=(const CommandLists&) = delete;

  // Drops every list; the room change and the World's reset do it.
  void clear() { states.clear(); }
  // One step of every list, in id order; lists that script functions add
  // or drop meanwhile do no harm.
  void tick();
  // The list of the character at the script data address: a fresh one, or,
  // when the character runs a list and fresh is false, only the new start
  // address (its next restart goes there). An address outside the script
  // data is logged and changes nothing.
  void start(std::int32_t id, std::int32_t address, bool fresh);
  // Whether the character's list stands at a halt instruction.
  bool reachedHalt(std::int32_t id);
  // Every state in id order, for the saved game; restore puts them back
  // (a later state of the same id replaces an earlier one).
  std::vector<CommandListState> snapshot() const;
  void restore(const std::vector<CommandListState>& saved);

  // A value in [a, b − 1] (a when b ≤ a) that repeats for the same
  // character, program counter and tick.
  std::int32_t random(const CommandListState& state, std::int32_t a, std::int64_t b) const;
  // No path, no direct move, no one-shot animation and no combat action.
  bool isIdle(const Character& character) const;

  World& world;
  // Where the lists' script calls go; null: the World's own script
  // functions. Tests put a recording one here.
  NullApi* scriptApi = nullptr;
  std::map<std::int32_t, CommandListState> states;  // by character id

 private:
  void step(std::int32_t id);
  bool isPaused(const CommandListState& state, const Character& character) const;

  // The list's instructions (command_list_steps.cpp). Execute and complete
  // report whether the phase moves on.
  bool execute(CommandListState& state, Character& character);
  bool complete(CommandListState& state, Character& character);
  void stop(CommandListState& state, std::int32_t opcode);
  bool converseWith(CommandListState& state);
  void jumpToInstruction(CommandListState& state, std::int32_t number);
  std::int32_t nextTableIndex(const CommandListState& state, std::int32_t count, std::int32_t order) const;

  // The idle conversation (idle_conversation.cpp).
  void converse(CommandListState& state, Character& character);
  void playGesture(CommandListState& state, Character& character, const std::array<const char*, 10>& table,
                   std::int32_t nextPhase);

  // The list's words.
  std::int32_t listWord(const CommandListState& state, std::int64_t index) const;
  std::int32_t opcodeAt(const CommandListState& state) const { return listWord(state, state.programCounter); }
  std::int32_t immediate(const CommandListState& state, std::int32_t n) const;
  std::int32_t variable(const CommandListState& state, std::int32_t n) const;
  Vec3 point(const CommandListState& state, std::int32_t n) const;
  std::string text(std::int32_t address) const;
  // Moves past the current instruction; skip answers false, advance true.
  void moveOn(CommandListState& state) const;
  bool skip(CommandListState& state) const;
  bool advance(CommandListState& state) const;

  // No path points and no direct move under way.
  static bool isStanding(const Character& character);
  bool walk(CommandListState& state, Character& character, Vec3 target, bool direct);
  bool playAnimation(Character& character, const std::string& name);
  void callScriptFunction(std::uint32_t number, std::initializer_list<std::int32_t> arguments);
  std::uint32_t hash(const CommandListState& state) const;
};

}  // namespace halvex::game
