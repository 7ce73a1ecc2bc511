// korvel_demo_game as a program: --help prints its usage and variants and
// writes no folder; an option it does not know is refused before anything is
// written; --routes writes the kit routes' game.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/kit/program_run.h"
#include "tests/kit/temp_folder.h"

namespace {

// Help exits 0 with the usage on standard output, even after another option. An unknown option
// exits 2, printing its message and then the usage on standard error. A missing folder or extra
// arguments exit 2 with the usage alone.
TEST(DemoGameProgram, HelpAndUnknownOptionsWriteNothing) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string out;  // begins standard output
    std::string err;  // begins standard error
  };
  // Built by string-literal concatenation, so KORVEL_DEMO_GAME_PROGRAM must expand to a string
  // literal.
  const std::string usage = "Aufruf: " KORVEL_DEMO_GAME_PROGRAM " [--tutorial | --routes] <Ordner>\n";
  const Case cases[] = {
      {{"--help"}, 0, usage, ""},
      {{"-h", "spiel"}, 0, usage, ""},
      {{"--tutorial", "--help"}, 0, usage, ""},
      {{"--hilfe"}, 2, "", "unbekannte Option: --hilfe\n" + usage},
      {{"-x", "spiel"}, 2, "", "unbekannte Option: -x\n" + usage},
      {{}, 2, "", usage},
      {{"--routes"}, 2, "", usage},
      {{"a", "b"}, 2, "", usage},
  };
  for (const Case& c : cases) {
    const std::string what = ::testing::PrintToString(c.args);
    // A new folder for each case keeps files left by one run from satisfying or failing the next
    // case's checks.
    kit::TempFolder folder;
    const kit::ProgramResult result = kit::runProgram(KORVEL_DEMO_GAME_PROGRAM, c.args, folder.path(), 120.0);
    EXPECT_EQ(result.exitCode, c.exitCode) << what;
    // Only the beginning of each stream is compared, and an empty expected text accepts any
    // output.
    EXPECT_TRUE(result.standardOutput.starts_with(c.out)) << what << result.standardOutput;
    EXPECT_TRUE(result.standardError.starts_with(c.err)) << what << result.standardError;
    if (c.exitCode == 0) {
      // The help text must list every variant on its own indented line, followed by a blank.
      for (const char* variant : {"--tutorial", "--routes", "--help"}) {
        EXPECT_NE(result.standardOutput.find(std::string("\n  ") + variant + " "), std::string::npos) << variant;
      }
    }
    // No argument, whether an option or the folder name, may have become a file or directory in
    // the working folder.
    for (const std::string& arg : c.args) EXPECT_FALSE(std::filesystem::exists(folder.file(arg))) << what;
  }
}

TEST(DemoGameProgram, RoutesWritesTheKitRoutesGame) {
  kit::TempFolder folder;
  const kit::ProgramResult result = kit::runProgram(KORVEL_DEMO_GAME_PROGRAM, {"--routes", "spiel"}, folder.path());
  EXPECT_EQ(result.exitCode, 0) << result.standardError;
  // Every file is looked for under the "spiel" folder named on the command line.
  for (const char* file : {"halvex.exe", "fixed.pal", "halvex/levels/levels.sct",
                           "halvex/levels/tessival/dockside/dockside.pak"}) {
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.file(std::string("spiel/") + file))) << file;
  }
}

}  // namespace
