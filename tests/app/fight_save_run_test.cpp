// The game mode loads the kit's save of a fight in the arena and plays it
// on headless to tick 600: two processes write the same snapshot, byte
// for byte.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/korvel_run.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/kit_arena_fight_save.h"
#include "tests/kit/save_file_writer.h"
#include "tests/kit/temp_folder.h"

namespace {

void writeGameAndSave(const std::string& folder) {
  kit::writeDemoGame(folder + "/spiel");
  kit::writeFileAt(folder + "/kampf.sav", kit::saveFileBytes(kit::kitSaveFile(kit::kitArenaFightSave())));
}

TEST(FightSaveRun, TwoProcessesPlayTheLoadedFightAlike) {
  const std::vector<std::string> args = {"-data", "spiel", "-load", "kampf.sav", "-headless", "-quit-tick", "600",
                                         "-snapshot", "s.sav"};
  const KorvelRun first(writeGameAndSave, args);
  const KorvelRun second(writeGameAndSave, args);
  ASSERT_EQ(first.result.exitCode, 0) << first.result.standardError << first.log;
  ASSERT_EQ(second.result.exitCode, 0) << second.result.standardError;
  EXPECT_NE(first.log.find("Schnappschuss kampf.sav geladen: ovlen/arena, Takt 300"), std::string::npos) << first.log;
  EXPECT_NE(first.log.find(" trifft "), std::string::npos) << "the fight goes on:\n" << first.log;
  const std::vector<std::uint8_t> snapshot = first.fileBytes("s.sav");
  ASSERT_FALSE(snapshot.empty()) << first.log;
  EXPECT_TRUE(snapshot == second.fileBytes("s.sav")) << "the snapshots differ";
}

}  // namespace
