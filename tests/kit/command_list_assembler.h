#pragma once
// Assembles command lists (the small per-character programs that room
// scripts keep in their data) into data items of the SCT assembler's text
// form (sct_assembler.h), to be placed in a script's data section:
//
//   data {
//     flag: word 0
//     name: string "ahem"
//   )" + kit::commandListData("list", R"(
//     WalkTo 100 0 -40
//     PlayAnimation @name 0   # the data address of the label "name"
//     WaitForFlag @flag
//     Goto 0 0
//   )") + R"(
//   }
//
// One instruction per line (or separated by ";"): the opcode's name, then
// its operand words. "#" starts a comment. An operand is a number (decimal
// or 0x hex, may be negative) or "@label", the data address of a data label
// of the script (written as "pointer label"). A named opcode must have as
// many operands as the table below gives; a number in place of the name is
// written as it is, with whatever operands follow (for unknown opcodes).
//
// Opcodes and their operand word counts (PlayAnimation: name and a word
// not read; PlayAnimationTimes: name, times and a word not read):
//   0 WalkTo 3            10 MoveTo 3             20 SetVisible 0          30 SetTemplate 1
//   1 FaceCharacter 1     11 WaitRandom 2         21 UseItem 1             31 ShootAtTablePoint 3
//   2 FacePoint 3         12 Call226 1            22 Call253 1             32 StartDialog 2
//   3 PlayAnimation 2     13 MoveToTablePoint 3   23 CastAtTarget 0        33 Call236 4
//   4 WaitForFlag 1       14 SetWalking 0         24 Call80 1              34 Call149 2
//   5 Wait 1              15 SetRunning 0         25 Call71 1              35 Remove 0
//   6 Goto 2              16 Store 2              26 Call260 2             36 ShootAtTarget 0
//   7 Restart 0           17 WalkToTablePoint 3   27 Call41 0              37 Call202 1
//   8 Halt 0              18 CastAt 1             28 PlayAnimationTimes 3  38 Call20 1
//   9 Converse 1          19 SetInvisible 0       29 WalkToCharacter 1

#include <string>
#include <string_view>

namespace kit {

// The data items of the list, the first of them labelled with label.
// Throws std::invalid_argument ("kit: command list line N: ...") for an
// unknown name, a wrong operand count or an operand that is neither a
// number nor "@label", and for a list without instructions.
std::string commandListData(std::string_view label, std::string_view text);

}  // namespace kit
