/*
 * Runs a room script through runScriptTrace and checks the log it writes to stderr. Each test
 * writes one script, assembled with the kit's script names, into a temporary game folder and
 * captures stderr around the trace. The expected log has a header with the file and its script and
 * data-word counts, then one line per call giving tick, script, function number, arguments and
 * result, then a summary line. The tests also check how a room spec splits into area and room, and
 * that each failure reaches the caller as a runtime_error.
 */
#include "engine/tools/viewers/script_trace.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tests/kit/sct_assembler.h"
#include "tests/kit/sct_names.h"
#include "tests/kit/temp_folder.h"

namespace halvex {
namespace {

// A game folder with one room script.
struct ScriptFolder {
  // Declared before root on purpose: members are built in declaration order, so root reads the
  // path of a folder that already exists.
  kit::TempFolder folder;
  DataRoot root{folder.path()};

  ScriptFolder(const std::string& dataPath, const std::string& text) {
    // The file goes below "halvex/", and the trace then finds it by the path without that prefix,
    // e.g. "levels/burg/hof/hof.sct".
    folder.write("halvex/" + dataPath, kit::sctBytes(text, kit::scriptNames()));
  }
};

// The log lines of a trace.
std::string traceLog(const ScriptFolder& game, const std::string& roomSpec, int ticks) {
  testing::internal::CaptureStderr();
  try {
    runScriptTrace(game.root, roomSpec, ticks);
  } catch (...) {
    testing::internal::GetCapturedStderr();
    throw;
  }
  return testing::internal::GetCapturedStderr();
}

// Data words: h 1, t 1, spot 3 and the 8-byte name 2, which makes the 7 in the header; spot is
// word 2, so addr(spot) is logged as &2.
constexpr const char* kRoomScript = R"(
  script {
    word(h) = call create_char(addr(spot), addr(name), 90, 1)
    call get_vemur_char()
  }
  script {
    word(t) ++
    if (word(t) == 2) { call 400(fnref(211), -7); var(4, 9, 8) = 3; var(4, 9, 44) = 1 }
  }
  data { h: word 0  t: word 0  spot: word 320 0 240  name: string "w\xE4chter" }
)";

// Script 1 runs at ticks 1 to 3, so t equals the tick and the call comes at tick 2. Statements: 2
// in script 0, plus 2 per tick, plus 3 inside the if at tick 2, which gives 11.
TEST(ScriptTrace, CallLinesAndSummary) {
  const ScriptFolder game("levels/burg/hof/hof.sct", kRoomScript);
  EXPECT_EQ(traceLog(game, "burg/hof", 3),
            "Skript burg/hof: levels/burg/hof/hof.sct, 2 Skripte, 7 Datenwörter; Skript 0, dann 3 Takte Skript 1 "
            "gegen die NullApi\n"
            "Skript burg/hof Takt   0 S0  147 create_char(&2, \"w\xC3\xA4" "chter\", 90, 1) = 10485776\n"
            "Skript burg/hof Takt   0 S0  112 get_vemur_char() = 10485760\n"
            "Skript burg/hof Takt   2 S1  400 fn_400(fn:211, -7) = 0\n"
            "Skript burg/hof: 11 Anweisungen, 3 Aufrufe von 3 Funktionen; while-Grenze 0, Abbruch 0, "
            "Daten außerhalb 0, room_state 3, is_room_cleared 1\n");
}

TEST(ScriptTrace, WithoutTicksOnlyScriptZeroRuns) {
  const ScriptFolder game("levels/burg/hof/hof.sct", kRoomScript);
  // With zero ticks script 1 never runs: only script 0's 2 statements and 2 calls are counted, and
  // the two vars stay 0.
  const std::string log = traceLog(game, "burg/hof", 0);
  EXPECT_NE(log.find("Skript 0, dann 0 Takte Skript 1 gegen die NullApi\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("Takt   1"), std::string::npos) << log;
  EXPECT_NE(log.find("Skript burg/hof: 2 Anweisungen, 2 Aufrufe von 2 Funktionen; while-Grenze 0, Abbruch 0, "
                     "Daten außerhalb 0, room_state 0, is_room_cleared 0\n"),
            std::string::npos)
      << log;
}

TEST(ScriptTrace, TheRoomIsEverythingAfterTheFirstSlash) {
  // Area a, room b/c: the level and room names the script sees, and the
  // file it is read from.
  const ScriptFolder game("levels/a/b/c/b/c.sct", R"(
    script { call log_string(var(CURRENT_LEVEL)); call log_string(var(CURRENT_SCENE)) }
  )");
  // The file is levels/<area>/<room>/<room>.sct with the whole room "b/c" repeated. The header
  // still names script 1 although the file has only one script.
  EXPECT_EQ(traceLog(game, "a/b/c", 0),
            "Skript a/b/c: levels/a/b/c/b/c.sct, 1 Skripte, 0 Datenwörter; Skript 0, dann 0 Takte Skript 1 gegen "
            "die NullApi\n"
            "Skript a/b/c Takt   0 S0  205 log_string(\"a\") = 0\n"
            "Skript a/b/c Takt   0 S0  205 log_string(\"b/c\") = 0\n"
            "Skript a/b/c: 2 Anweisungen, 2 Aufrufe von 1 Funktionen; while-Grenze 0, Abbruch 0, "
            "Daten außerhalb 0, room_state 0, is_room_cleared 0\n");
}

TEST(ScriptTrace, FailuresPassToTheCaller) {
  const ScriptFolder game("levels/burg/hof/hof.sct", kRoomScript);
  game.folder.write("halvex/levels/burg/kaputt/kaputt.sct", std::string(40, 'x'));
  // In order: a spec without a slash, a room with no file, and a 40-byte file that is no valid
  // SCT.
  const std::pair<std::string, std::string> cases[] = {
      {"hof", "-script-trace erwartet gebiet/raum, nicht hof"},
      {"burg/keller", "Datei nicht lesbar: "},
      {"burg/kaputt", "SCT: "},
  };
  for (const auto& [roomSpec, message] : cases) {
    try {
      traceLog(game, roomSpec, 1);
      // Reached only if the trace did not throw.
      ADD_FAILURE() << roomSpec;
    } catch (const std::runtime_error& e) {
      // rfind(message, 0) is 0 only when what() begins with message, so trailing details such as
      // the file path are free.
      EXPECT_EQ(std::string(e.what()).rfind(message, 0), 0u) << e.what();
    }
  }
}

}  // namespace
}  // namespace halvex
