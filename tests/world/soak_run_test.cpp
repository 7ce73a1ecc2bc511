// The soak run of the kit game (soak_run.h): the same log in every run,
// in this process and in another, equal to the committed golden log; and
// reading the story, command-list and generator parts back into the World
// changes nothing of it. KORVEL_REWRITE_GOLDEN=1 writes the golden log
// anew from this process's first run.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/byte_view.h"
#include "engine/world/command_list_part.h"
#include "tests/kit/golden_file.h"
#include "tests/kit/messages.h"
#include "tests/kit/program_run.h"
#include "tests/kit/temp_folder.h"
#include "tests/world/kit_world.h"
#include "tests/world/soak_run.h"

namespace halvex::game::test {
namespace {

using Lines = std::vector<std::string>;

Lines linesOf(const std::string& text) {
  Lines lines;
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// "" for equal logs, else where they part.
std::string firstDifference(const Lines& expected, const Lines& actual) {
  const auto [e, a] = std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end());
  if (e == expected.end() && a == actual.end()) return "";
  return "line " + std::to_string(e - expected.begin() + 1) + ": expected \"" +
         (e == expected.end() ? "<end>" : *e) + "\", got \"" + (a == actual.end() ? "<end>" : *a) + "\"";
}

class SoakRunTest : public KitWorldTest {
 protected:
  // The run with the parts read back at tick 300, made once for the suite.
  static const SoakResult& soak() {
    static const SoakResult result = runSoak(root(), PartsReadBack::atPartsTick);
    return result;
  }
};

TEST_F(SoakRunTest, EveryRunLogsTheSameAsTheGoldenLog) {
  const Lines& first = soak().log;
  EXPECT_EQ(firstDifference(first, runSoak(root(), PartsReadBack::atPartsTick).log), "") << "a second World";

  kit::TempFolder work;
  const kit::ProgramResult other = kit::runProgram(KORVEL_SOAK_LOG_PROGRAM, {root().gameFolder()}, work.path());
  const std::string& errors = other.standardError;
  ASSERT_EQ(other.exitCode, 0) << errors.substr(errors.size() - std::min<std::size_t>(errors.size(), 2000));
  EXPECT_EQ(firstDifference(first, linesOf(other.standardOutput)), "") << "another process";

  for (const std::string& line : first) {
    ASSERT_EQ(line.find(root().gameFolder()), std::string::npos) << line;
  }
  if (kit::rewriteGolden()) {
    const std::string text = soakLogText(first);
    kit::writeFileAt(KORVEL_SOAK_GOLDEN, std::vector<std::uint8_t>(text.begin(), text.end()));
  }
  const std::string golden = kit::readText(KORVEL_SOAK_GOLDEN);
  ASSERT_FALSE(golden.empty()) << KORVEL_SOAK_GOLDEN;
  EXPECT_EQ(firstDifference(linesOf(golden), first), "") << "the golden log (KORVEL_REWRITE_GOLDEN=1 writes it anew)";
  EXPECT_TRUE(golden == soakLogText(first)) << "byte for byte";
}

TEST_F(SoakRunTest, ReadingThePartsBackChangesNothing) {
  EXPECT_TRUE(soak().changed.empty());
  for (const PartsReadBack readBack : {PartsReadBack::never, PartsReadBack::everyTick}) {
    const SoakResult run = runSoak(root(), readBack);
    EXPECT_EQ(firstDifference(soak().log, run.log), "") << static_cast<int>(readBack);
    EXPECT_EQ(run.changed, std::vector<std::int64_t>{}) << "ticks whose parts read back wrote otherwise";
  }

  // At tick 300 the parts hold both rooms, both listers and both generators.
  const SoakParts& parts = soak().atPartsTick;
  const std::string story(parts.story.begin(), parts.story.end());
  EXPECT_NE(story.find(kit::kKitStartRoom), std::string::npos);
  EXPECT_NE(story.find(kit::kKitMarket), std::string::npos);
  ByteReader lists(viewOf(parts.lists));
  EXPECT_EQ(lists.readU32(), 2u);
  ByteReader generators(viewOf(parts.generators));
  generators.readU32();  // the next number
  EXPECT_EQ(generators.readU32(), 2u);
}

// What the run shows, in this order (the golden log holds it too): each
// milestone is a pattern of a line.
TEST_F(SoakRunTest, TheRunCoversCommandsGeneratorsListsAndBothRoomChanges) {
  const Lines& log = soak().log;
  const std::vector<std::string> milestones = {
      R"(^Raum tessival/dockside betreten \(Ankunft Ausgang -1\))",
      R"(Befehl gehe zu )",
      R"(Befehl Held 2$)",
      R"(Befehl halt$)",
      R"(Befehl Aktion 0 Ziel \d+$)",
      R"(Befehl Ausgang 1 laufend$)",
      R"(^Raum tessival/markt betreten \(Ankunft Ausgang 1\))",
      R"(^combat\.spawnEnemy )",              // a sleeper
      R"(^world\.generator \d+ \d+ [12] )",    // the wave, spawning or pausing
      R"(^world\.list \d+ \d+ ([3-9]|1[0-5]) )",  // a lister in the idle conversation
      R"(^world\.generator \d+ \d+ 7 )",       // the sleepers awake
      R"(Raumwechsel nach tessival/dockside angestoßen \(230 change_scene aus tessival/markt\))",
      R"(^Raum tessival/dockside betreten \(Ankunft Ausgang -1, 230 change_scene)",
      R"(^Raum tessival/markt betreten \(Ankunft Ausgang 1\))",
      R"(Ausgang 1 gesperrt$)",
  };
  auto at = log.begin();
  for (const std::string& milestone : milestones) {
    const std::regex pattern(milestone);
    at = std::find_if(at, log.end(), [&](const std::string& line) { return std::regex_search(line, pattern); });
    ASSERT_NE(at, log.end()) << milestone;
  }
}

}  // namespace
}  // namespace halvex::game::test
