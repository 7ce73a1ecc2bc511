#pragma once
// Input sequences (-input) on the kit game (kit_game.h), as texts and as
// files: one file of odd lines for the reader of sequence files, and one
// sequence for each thing the game-mode runs drive (walk through an exit,
// click a click zone, goto, var, snapshot, quit). Each use sequence starts
// in the kit game's start room, tessival/dockside, and ends with quit.
//
// The use sequences, one command a line:
//   exit       wait,0.5  exit,1  wait,4  quit
//              walks through dockside exit 1, which leads to tessival/markt
//   exitname   wait,0.5  exit,tessival/m  wait,4  quit
//              the same exit, named by the start of its target
//   clickzone  wait,0.5  clickzone,7  wait,1  quit
//   goto       goto,tessival/markt,2  wait,1  quit
//              room state 2 for markt
//   var        wait,0.5  var,2,7  wait,0.5  quit
//              data word 2 (left) of dockside's room script becomes 7
//   snapshot   wait,1  snapshot,kit.sav  wait,0.5  quit
//   quit       wait,2  quit
//   keys       wait,1.5  hold,s  wait,1  release,s  hold,d  wait,0.5
//              release,d  hold,a  wait,0.5  release,a  hold,w  wait,1
//              release,w  wait,4  quit
//              with the modern controls (-controls modern): once the room
//              has opened its exits, the hero walks from its arrival point
//              150 units back towards the camera, 75 to the picture's right
//              and back, then 150 towards exit 1 of dockside, which it
//              takes as it comes within 90 units of the exit's walking
//              target; with the keys released it walks on through it into
//              tessival/markt

#include <cstdint>
#include <string>
#include <vector>

namespace kit {

// What the use sequences do, for the tests that check it.
inline constexpr std::int32_t kSequenceExitDoor = 1;
inline constexpr const char* kSequenceExitPrefix = "tessival/m";
inline constexpr std::int32_t kSequenceClickZone = 7;
inline constexpr const char* kSequenceGotoRoom = "tessival/markt";
inline constexpr std::int32_t kSequenceGotoState = 2;
inline constexpr std::uint32_t kSequenceVarWord = 2;
inline constexpr std::int32_t kSequenceVarValue = 7;
inline constexpr const char* kSequenceSnapshotFile = "kit.sav";

struct KitInputSequence {
  std::string name;  // the file is name + ".txt"
  std::string note;  // the file's first line, a comment
  std::vector<std::string> commands;

  // The file: "# " and the note, then one command a line, LF ends.
  std::string fileText() const;
  // The commands joined by ';', for -input on the command line.
  std::string inlineText() const;
};

// exit, exitname, clickzone, goto, var, snapshot, quit, keys: in that
// order.
const std::vector<KitInputSequence>& kitInputSequences();
const KitInputSequence& kitInputSequence(const std::string& name);  // throws for another name

// One line of the odd file, without its line end.
struct KitInputLine {
  std::string text;
  bool command = false;  // false: a comment, an empty line or one of blanks and tabs
};

// The odd file's lines: a comment, an empty line, lines of blanks and of
// blanks and tabs, an indented comment, a command with a '#' later in the
// line, an indented command, a comment that looks like a command. Written
// with CR LF ends, the last line without one.
const std::vector<KitInputLine>& kitInputOddLines();
std::string kitInputOddFileText();
inline constexpr const char* kInputOddFile = "odd.txt";

// Writes every use sequence and the odd file into the folder; returns the
// folder.
std::string writeInputSequences(const std::string& folder);

}  // namespace kit
