// The game session with the modern controls and the autopilot, driven by
// game-mode command lines on the kit game: the hero walks through an exit
// by held keys alone, and the play aids carry a conversation on.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/game/game_session.h"
#include "tests/game/gate_world.h"
#include "tests/game/session_run.h"
#include "tests/game/session_support.h"
#include "tests/kit/input_sequences.h"
#include "tests/kit/temp_folder.h"
#include "tests/world/captured_log.h"

namespace halvex::game::test {
namespace {

using Lines = std::vector<std::string>;

bool hasLineEnding(const Lines& lines, const std::string& end) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.ends_with(end); });
}

Lines linesContaining(const Lines& lines, const std::string& part) {
  Lines found;
  for (const std::string& line : lines) {
    if (line.find(part) != std::string::npos) found.push_back(line);
  }
  return found;
}

class ModernSessionTest : public SessionTest {
 protected:
  // The command line on the kit game: -data, then the arguments.
  static krv::platform::ArgList commandLine(const Lines& arguments) {
    krv::platform::ArgList args{"korvel", "-data", root().gameFolder()};
    args.insert(args.end(), arguments.begin(), arguments.end());
    return args;
  }
};

TEST_F(ModernSessionTest, HeldKeysAloneWalkTheHeroThroughAnExit) {
  kit::TempFolder sequences;
  kit::writeInputSequences(sequences.path());
  const std::string keys = "@" + sequences.file("keys.txt");
  const Lines start = {"-game", kit::kKitStartRoom, "-headless", "-input", keys, "-quit-tick", "600"};

  Lines modern = start;
  modern.insert(modern.end(), {"-controls", "modern"});
  CapturedLog log;
  const std::unique_ptr<GameSession> played = playCommandLine(commandLine(modern));
  EXPECT_TRUE(hasLineEnding(log.lines(), ": jetzt in tessival/markt"));
  EXPECT_EQ(played->world().room->name, kit::kKitMarket);
  // The keys steer; the exit comes from walking towards it, not from a click.
  EXPECT_FALSE(linesContaining(log.lines(), ": Befehl Richtung ").empty());
  EXPECT_FALSE(linesContaining(log.lines(), ": Befehl Ausgang 1").empty());

  // The classic controls ignore the keys.
  CapturedLog classicLog;
  const std::unique_ptr<GameSession> classic = playCommandLine(commandLine(start));
  EXPECT_EQ(classic->world().room->name, kit::kKitStartRoom);
  EXPECT_TRUE(linesContaining(classicLog.lines(), ": Befehl ").empty());
}

TEST_F(ModernSessionTest, TheAutopilotCarriesAConversationOn) {
  const Lines run = {"-game", kit::kKitStartRoom, "-headless", "-quit-tick", "99"};
  Lines withAutopilot = run;
  withAutopilot.push_back("-autopilot");
  for (const bool autopilot : {false, true}) {
    CallLines lines;
    TalkingDialogue* talking = nullptr;
    WorldRules rules = talkingRules(lines, talking);
    const auto made = rules.dialogue;
    rules.dialogue = [&, made](World& world) {
      auto dialogue = made(world);
      talking->talkState = kDialogueLine;  // a line that stays unchanged
      return dialogue;
    };
    playCommandLine(commandLine(autopilot ? withAutopilot : run), std::move(rules));
    // A hundred ticks: the line, unchanged from the start, is clicked on
    // at the 41st tick and again 41 ticks later.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "dialogue.next"), autopilot ? 2 : 0) << autopilot;
  }
}

// The session chooses the scheme and the spell layout by the controls:
// '1' selects the first hero in both schemes, and in the modern layout
// also takes element 0 first; W moves the hero only with the modern
// scheme.
TEST_F(ModernSessionTest, TheControlsChooseTheSchemeAndTheSpellLayout) {
  struct Case {
    bool modern;
    bool modernMagic;
    Lines commands;
  };
  const Case cases[] = {
      {false, false, {"Befehl Held 1"}},
      {true, false, {"Befehl nichts", "Befehl Held 1", "Befehl Richtung"}},
      {false, true, {"Befehl nichts", "Befehl Held 1"}},
  };
  for (const Case& c : cases) {
    session->setControls(c.modern, c.modernMagic);
    startIn(kit::kKitStartRoom, -1);
    InputFrame frame = keyFrame('1');
    frame.keyDown['W'] = true;
    CapturedLog log;
    session->update(frame, 0);
    Lines commands;
    for (const std::string& line : linesContaining(log.lines(), ": Befehl ")) {
      const std::string text = line.substr(line.find("Befehl "));
      commands.push_back(text.starts_with("Befehl Richtung") ? "Befehl Richtung" : text);
    }
    EXPECT_EQ(commands, c.commands) << c.modern << c.modernMagic;
  }
}

}  // namespace
}  // namespace halvex::game::test
