#pragma once
// Scripted input sequences (-input): a text of commands separated by ';',
// given on the command line or, after a leading '@', read from a file. The
// parser turns it into events stamped with the game mode's tick (30 a
// second, counted from the start of the run); every tick the game mode
// plays the events that are due into that tick's InputFrame and typed text
// and gets the others back: it acts on shot, snapshot, die, end, chronicler
// and quit itself, and the game state applies the World events with
// InputScript::applyWorldEvent.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/vec3.h"
#include "engine/world/input_frame.h"

namespace halvex::game {

class World;

enum InputEventKind : std::int32_t {
  kInputLeftDown = 0,  // pointer to x, y; ctrl: Ctrl held in this tick
  kInputLeftUp = 1,
  kInputRightDown = 2,  // pointer to x, y
  kInputRightUp = 3,
  kInputMove = 4,     // pointer to x, y
  kInputKey = 5,      // param pressed in this tick
  kInputHold = 6,     // param held from now on, and pressed in this tick
  kInputRelease = 7,  // param no longer held
  kInputCtrl = 8,     // Ctrl held while param is not 0
  kInputShift = 9,    // Shift held while param is not 0
  kInputType = 10,    // text typed
  // World events.
  kInputGoto = 11,       // room text, room state x
  kInputVar = 12,        // room script data word x := y
  kInputMap = 13,        // the world map becomes available
  kInputOrb = 14,        // element x, level y
  kInputExit = 15,       // door x, or -1 and the start of the target's name in text
  kInputWalk = 16,       // run to position
  kInputClickZone = 17,  // click zone of kind x
  // Events of the game mode.
  kInputShot = 18,      // screenshot into text
  kInputSnapshot = 19,  // snapshot into text
  kInputDie = 20,
  kInputEnd = 21,
  kInputChronicler = 22,
  kInputQuit = 23,
};

struct InputEvent {
  std::int64_t tick = 0;
  std::int32_t kind = kInputLeftDown;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t param = 0;  // key code, or the Ctrl and Shift state
  bool ctrl = false;
  std::string text;
  Vec3 position;
};

// The sequence text of the -input value: the value itself, or after a
// leading '@' the file it names, whose lines each end a command (a ';' is
// appended); empty lines, lines of blanks and tabs and lines whose first
// other character is '#' are dropped, and a '\r' before the line end is
// cut. The file's read errors pass through.
std::string readInputScriptText(const std::string& argument);

// The events of the text, sorted by tick (events of one tick in the order
// of the text). Throws std::runtime_error "-input: unbekannter Befehl ",
// "-input: Wert fehlt in ", "-input: walk,x,y,z erwartet: " and
// "-input: unbekannte Taste " followed by the name or command.
std::vector<InputEvent> parseInputScript(const std::string& text);
// The same, and endTick: the tick after the sequence's last command, its
// trailing waits included (T at the end of the text).
std::vector<InputEvent> parseInputScript(const std::string& text, std::int64_t& endTick);

// Every command name parseInputScript accepts.
std::span<const std::string_view> inputCommandNames();

// The virtual-key code of a key name: "esc", "return", "space", "tab",
// "back", "del", "up", "down", "pgup", "pgdn", "quote", "f1" … "f144", or
// a single character (letters as their capital). Throws
// "-input: unbekannte Taste " and the name for any other name, and for a
// code outside 1 to 255.
std::int32_t inputKeyCode(const std::string& name);

// A parsed sequence and the state of its playing.
class InputScript {
 public:
  // The events must be sorted by tick; endTick as parseInputScript gives it.
  explicit InputScript(std::vector<InputEvent> events = {}, std::int64_t endTick = 0)
      : events(std::move(events)), endTick(endTick) {}

  // Whether the sequence has played by the tick: every event, and every
  // wait behind the last one.
  bool played(std::int64_t tick) const { return next >= events.size() && tick >= endTick; }

  // Plays every event due at tick (tick at most the given one) into the
  // frame, which the caller made fresh for this tick: pointer, buttons and
  // their edges, keys pressed and held, Ctrl (held, or marked by a
  // ctrl-click for this tick) and Shift; Alt is never set. Letters, digits
  // and the space bar of key events, and the text of type events, are
  // appended to typed. Every event of kind 11 or above is appended to
  // passed, in order.
  void playTick(std::int64_t tick, InputFrame& frame, std::string& typed, std::vector<InputEvent>& passed);

  // Applies a World event (kinds 11 to 17) to the World; a click zone event
  // also puts a left click on the frame. True for those kinds, also when
  // nothing was found to act on; false for every other kind.
  static bool applyWorldEvent(World& world, const InputEvent& event, InputFrame& frame);

  std::vector<InputEvent> events;
  std::int64_t endTick = 0;
  std::size_t next = 0;  // the next event to play
  std::int32_t pointerX = 320;
  std::int32_t pointerY = 240;
  bool leftHeld = false;
  bool rightHeld = false;
  bool ctrlHeld = false;
  bool shiftHeld = false;
  std::array<bool, kKeyCodes> keysHeld{};
};

}  // namespace halvex::game
