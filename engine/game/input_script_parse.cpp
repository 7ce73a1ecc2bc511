/*
 * Parses -input sequence text into timed events. The text is split at ';', and each command is
 * checked against the accepted names. Command groups for the pointer, time and keys, the World and
 * the run then try it in turn. A single CommandParser keeps the running tick across all commands:
 * each command adds its events at that tick plus small offsets, then most advance it. The events
 * are sorted by tick at the end, and the final running tick becomes endTick.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "common/files.h"
#include "engine/core/number_text.h"
#include "engine/core/rect.h"
#include "engine/core/tick_sum.h"
#include "engine/game/input_script.h"
#include "engine/game/text_fields.h"
#include "engine/world/world.h"

namespace halvex::game {

namespace {

// Commands are matched against this list before any group parser tries them; a name in both places
// must also be handled by one of the groups, or parse still throws.
constexpr auto kCommands = std::to_array<std::string_view>({
    // The pointer.
    "click", "ctrlclick", "rclick", "dclick", "move", "drag", "down", "rdown", "up", "rup",
    // Time and keys.
    "wait", "ticks", "key", "type", "hold", "release", "ctrl", "shift",
    // The World.
    "goto", "var", "map", "orb", "exit", "walk", "clickzone",
    // The run.
    "shot", "snapshot", "die", "end", "chronicler", "quit"});

// An optional sign and the leading digits, clamped to int32; 0 without
// digits.
std::int32_t leadingDigits(const std::string& word) {
  // E.g. "12ab" gives 12, "-99999999999" gives -2^31, "3000000000" gives 2^31 - 1 and "x" gives 0.
  constexpr std::int64_t kMagnitudeLimit = std::int64_t{1} << 31;
  std::size_t i = 0;
  const bool negative = !word.empty() && word[0] == '-';
  if (!word.empty() && (word[0] == '-' || word[0] == '+')) ++i;
  std::int64_t magnitude = 0;
  for (; i < word.size() && isDigit(word[i]); ++i) {
    // Clamping at every step keeps the magnitude from overflowing however many digits follow.
    magnitude = std::min(magnitude * 10 + (word[i] - '0'), kMagnitudeLimit);
  }
  const std::int64_t value = negative ? -magnitude : std::min(magnitude, kMagnitudeLimit - 1);
  return static_cast<std::int32_t>(value);
}

// Ticks of "wait": the seconds (1 without a word, 0 when unreadable or not
// finite) × 30, rounded half away from zero and clamped to int64.
std::int64_t waitTicks(const std::vector<std::string>& words) {
  // E.g. "wait" gives 30 ticks, "wait,0.5" gives 15 and "wait,-1" gives -30, which moves the
  // running tick back.
  double seconds = 1.0;
  if (words.size() > 1) {
    seconds = leadingNumber(words[1]);
    if (!std::isfinite(seconds)) seconds = 0.0;
  }
  return clampDoubleToInt64(std::round(seconds * kTicksPerSecond));
}

// "walk,%f,%f,%f" as scanf reads it: false unless all three numbers are
// there.
bool readWalkPosition(const std::string& command, Vec3& position) {
  // Reads the raw command, not the split words, so "walk,1,2,3" succeeds while "walk,1,2" or
  // "walk,1;2,3" fails; anything after the third number is ignored.
  constexpr std::string_view kPrefix = "walk,";
  if (!command.starts_with(kPrefix)) return false;
  const char* p = command.c_str() + kPrefix.size();
  float values[3] = {};
  for (int i = 0; i < 3; ++i) {
    if (i > 0) {
      if (*p != ',') return false;
      ++p;
    }
    char* end = nullptr;
    values[i] = std::strtof(p, &end);
    if (end == p) return false;
    p = end;
  }
  position = Vec3{values[0], values[1], values[2]};
  return true;
}

// t_ is the running tick that every command's events are stamped from; words_ and command_ hold
// only the command being parsed.
class CommandParser {
 public:
  explicit CommandParser(std::vector<InputEvent>& events) : events_(events) {}

  void parse(const std::string& command);
  std::int64_t tick() const { return t_; }

 private:
  bool has(std::size_t n) const { return words_.size() > n; }
  std::string wordOr(std::size_t n, const std::string& missing) const { return has(n) ? words_[n] : missing; }
  std::int32_t integer(std::size_t n) const {
    // A missing word throws; a word that is present but has no digits still gives 0.
    if (!has(n)) throw std::runtime_error("-input: Wert fehlt in " + command_);
    return leadingDigits(words_[n]);
  }
  // An event at T + offset.
  InputEvent& add(std::int32_t kind, std::int64_t offset = 0) {
    InputEvent& event = events_.emplace_back();
    event.tick = tickSum(t_, offset);
    event.kind = kind;
    return event;
  }
  void advance(std::int64_t ticks) { t_ = tickSum(t_, ticks); }
  // Reads the x and y words, so every pointer command that uses it throws when either one is
  // missing.
  void addDown(std::int32_t kind, std::int64_t offset, bool ctrl = false) {
    InputEvent& event = add(kind, offset);
    event.x = integer(1);
    event.y = integer(2);
    event.ctrl = ctrl;
  }
  bool parsePointer(const std::string& name);
  bool parseKeys(const std::string& name);
  bool parseWorld(const std::string& name);
  bool parseRun(const std::string& name);

  std::vector<InputEvent>& events_;
  std::int64_t t_ = 0;
  std::string command_;
  std::vector<std::string> words_;
};

void CommandParser::parse(const std::string& command) {
  command_ = command;
  words_ = splitFields(command, ',');
  const std::string name = words_.empty() ? std::string() : words_[0];
  // The same error is thrown when the name is unknown and when no group handles it; an empty
  // command gives an empty name.
  const std::runtime_error unknown("-input: unbekannter Befehl " + name);
  if (std::ranges::find(kCommands, name) == kCommands.end()) throw unknown;
  if (!parsePointer(name) && !parseKeys(name) && !parseWorld(name) && !parseRun(name)) throw unknown;
}

bool CommandParser::parsePointer(const std::string& name) {
  // Press at T, release at T + 1, and the next command starts at T + 2; a dclick spans T to T + 3
  // and advances 4.
  if (name == "click" || name == "ctrlclick") {
    addDown(kInputLeftDown, 0, name == "ctrlclick");
    add(kInputLeftUp, 1);
    advance(2);
  } else if (name == "rclick") {
    addDown(kInputRightDown, 0);
    add(kInputRightUp, 1);
    advance(2);
  } else if (name == "dclick") {
    addDown(kInputLeftDown, 0);
    add(kInputLeftUp, 1);
    addDown(kInputLeftDown, 2);
    add(kInputLeftUp, 3);
    advance(4);
  } else if (name == "move" || name == "drag") {
    // move and drag are handled alike: both only move the pointer, with no button.
    addDown(kInputMove, 0);
    advance(1);
  } else if (name == "down" || name == "rdown") {
    addDown(name == "down" ? kInputLeftDown : kInputRightDown, 0);
    advance(1);
  } else if (name == "up" || name == "rup") {
    // up and rup carry no coordinates, so the pointer stays where it was.
    add(name == "up" ? kInputLeftUp : kInputRightUp);
    advance(1);
  } else {
    return false;
  }
  return true;
}

bool CommandParser::parseKeys(const std::string& name) {
  if (name == "wait") {
    // Waits add no event and only move the running tick.
    advance(waitTicks(words_));
  } else if (name == "ticks") {
    // A negative count moves the running tick back, which is why events are sorted after parsing.
    advance(integer(1));
  } else if (name == "key") {
    // A key command without a name hands an empty name on, which inputKeyCode rejects.
    add(kInputKey).param = inputKeyCode(wordOr(1, ""));
    advance(1);
  } else if (name == "type") {
    constexpr std::size_t kTextStart = 5;  // after "type,"
    // The text is cut from the raw command so that commas survive: "type,a,b" types "a,b".
    add(kInputType).text = command_.size() > kTextStart ? command_.substr(kTextStart) : std::string();
    advance(1);
  } else if (name == "hold" || name == "release") {
    // hold and release do not advance the running tick, so the next command shares their tick.
    add(name == "hold" ? kInputHold : kInputRelease).param = inputKeyCode(wordOr(1, ""));
  } else if (name == "ctrl" || name == "shift") {
    // Without a value Ctrl or Shift switches on; like hold, these do not advance.
    add(name == "ctrl" ? kInputCtrl : kInputShift).param = has(1) ? integer(1) : 1;
  } else {
    return false;
  }
  return true;
}

bool CommandParser::parseWorld(const std::string& name) {
  if (name == "goto") {
    InputEvent& event = add(kInputGoto);
    event.text = wordOr(1, "");
    // The room state defaults to 0.
    event.x = has(2) ? integer(2) : 0;
  } else if (name == "var") {
    InputEvent& event = add(kInputVar);
    event.x = integer(1);
    event.y = integer(2);
  } else if (name == "map") {
    add(kInputMap);
  } else if (name == "orb") {
    InputEvent& event = add(kInputOrb);
    event.x = integer(1);
    // Without a level the orb's level is -1.
    event.y = has(2) ? integer(2) : -1;
  } else if (name == "exit") {
    InputEvent& event = add(kInputExit);
    event.text = wordOr(1, "");
    // A name beginning with a digit is read as a door number; otherwise the door is -1 and the
    // text is kept as the start of the target's name.
    event.x = !event.text.empty() && isDigit(event.text[0]) ? integer(1) : -1;
  } else if (name == "walk") {
    Vec3 position;
    if (!readWalkPosition(command_, position)) throw std::runtime_error("-input: walk,x,y,z erwartet: " + command_);
    add(kInputWalk).position = position;
  } else if (name == "clickzone") {
    add(kInputClickZone).x = integer(1);
  } else {
    return false;
  }
  // Every World command takes one tick.
  advance(1);
  return true;
}

bool CommandParser::parseRun(const std::string& name) {
  if (name == "shot") {
    // Without a name, shots and snapshots go to these default files.
    add(kInputShot).text = wordOr(1, "shot.bmp");
  } else if (name == "snapshot") {
    add(kInputSnapshot).text = wordOr(1, "snapshot.sav");
  } else if (name == "die") {
    add(kInputDie);
  } else if (name == "end") {
    add(kInputEnd);
  } else if (name == "chronicler") {
    add(kInputChronicler);
  } else if (name == "quit") {
    add(kInputQuit);
  } else {
    return false;
  }
  advance(1);
  return true;
}

}  // namespace

std::span<const std::string_view> inputCommandNames() { return kCommands; }

std::string readInputScriptText(const std::string& argument) {
  // Without a leading '@', the argument is the sequence itself.
  if (!argument.starts_with('@')) return argument;
  const ByteBuffer bytes = readFile(argument.substr(1));
  std::string text;
  for (std::string line : splitFields(std::string(bytes.begin(), bytes.end()), '\n')) {
    // Strips the '\r' of CRLF line ends before testing for blank and comment lines.
    if (line.ends_with('\r')) line.pop_back();
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    // Each kept line becomes one command by appending ';'.
    text += line;
    text += ';';
  }
  return text;
}

std::vector<InputEvent> parseInputScript(const std::string& text) {
  std::int64_t endTick = 0;
  return parseInputScript(text, endTick);
}

std::vector<InputEvent> parseInputScript(const std::string& text, std::int64_t& endTick) {
  std::vector<InputEvent> events;
  CommandParser parser(events);
  for (const std::string& piece : splitFields(text, ';')) {
    // Leading blanks and line breaks are dropped from each piece, and pieces that are all
    // whitespace are skipped.
    const std::size_t first = piece.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) continue;
    parser.parse(piece.substr(first));
  }
  // Taken before sorting, so trailing waits count: "click,1,1;wait" ends at tick 2 + 30 = 32.
  endTick = parser.tick();
  // A stable sort is needed because negative waits or ticks can put later commands before earlier
  // ones. It keeps events of one tick in text order: with "click,1,1;ticks,-5;key,a" the key event
  // lands at tick -3 and is sorted first.
  std::stable_sort(events.begin(), events.end(),
                   [](const InputEvent& a, const InputEvent& b) { return a.tick < b.tick; });
  return events;
}

}  // namespace halvex::game
