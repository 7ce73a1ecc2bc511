#pragma once
// The instructions of a command list. A list is a run of 32-bit words in
// the room script's data: each instruction is its opcode word followed by
// as many operand words as the table below gives; the next instruction
// follows directly.

#include <array>
#include <cstdint>

namespace halvex::game {

enum class CommandOpcode : std::int32_t {
  WalkTo = 0,              // point: walk there on the floor mesh
  FaceCharacter = 1,       // variable character
  FacePoint = 2,           // point
  PlayAnimation = 3,       // name, a word not read
  WaitForFlag = 4,         // address of a word that must become non-zero
  Wait = 5,                // ticks
  Goto = 6,                // instruction number, an ignored word
  Restart = 7,             // back to the start address
  Halt = 8,                // stays here
  Converse = 9,            // variable partner: an idle conversation
  MoveTo = 10,             // point: straight there
  WaitRandom = 11,         // min, max
  Call226 = 12,            // value
  MoveToTablePoint = 13,   // count, table address, order
  SetWalking = 14,
  SetRunning = 15,
  Store = 16,              // address, value
  WalkToTablePoint = 17,   // count, table address, order
  CastAt = 18,             // variable character
  SetInvisible = 19,
  SetVisible = 20,
  UseItem = 21,            // variable item
  Call253 = 22,            // variable value
  CastAtTarget = 23,
  Call80 = 24,             // value
  Call71 = 25,             // value
  Call260 = 26,            // value 1, value 2
  Call41 = 27,
  PlayAnimationTimes = 28,  // name, times, a word not read
  WalkToCharacter = 29,    // variable character
  SetTemplate = 30,        // template
  ShootAtTablePoint = 31,  // count, table address, order
  StartDialog = 32,        // start name, end name
  Call236 = 33,            // values 1 to 4
  Call149 = 34,            // value 1, value 2
  Remove = 35,
  ShootAtTarget = 36,
  Call202 = 37,            // variable value
  Call20 = 38,             // value
};

inline constexpr std::int32_t kCommandOpcodeCount = 39;

// Operand words of opcodes 0 to 38.
inline constexpr std::array<std::uint8_t, kCommandOpcodeCount> kCommandOperandCounts = {
    3, 1, 3, 2, 1, 1, 2, 0, 0, 1, 3, 2, 1, 3, 0, 0, 2, 3, 1, 0,
    0, 1, 1, 0, 1, 1, 2, 0, 3, 1, 1, 3, 2, 4, 2, 0, 0, 1, 1,
};

inline bool isCommandOpcode(std::int32_t word) { return word >= 0 && word < kCommandOpcodeCount; }

// The operand count of a word read as an opcode; 0 for an unknown one.
inline std::int32_t commandOperandCount(std::int32_t word) {
  return isCommandOpcode(word) ? kCommandOperandCounts[static_cast<std::size_t>(word)] : 0;
}

}  // namespace halvex::game
