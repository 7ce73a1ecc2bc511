// The game mode's frames on the kit game, with a scripted clock and a
// scripted window: how many ticks each frame runs and how it paces.

#include "engine/game/game_mode_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "common/files.h"
#include "engine/game/game_session.h"
#include "engine/world/world.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/kit_crowd_room.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/messages.h"
#include "tests/kit/pseudo_random.h"
#include "tests/kit/scoped_env.h"
#include "tests/kit/smacker_films.h"
#include "tests/kit/temp_folder.h"
#include "platform/file_system.h"
#include "platform/virtual_keys.h"
#include "tests/window/fake_window_backend.h"
#include "tests/game/scripted_clock.h"
#include "tests/world/captured_log.h"

namespace halvex::game {
namespace {

using test::ScriptedClock;

class GameModeFrames : public testing::Test {
 protected:
  GameModeFrames() {
    kit::writeDemoGame(folder.path());
    // A background run: the window stays off every screen.
    env.set("HALVEX_BACKGROUND", "1");
  }

  std::unique_ptr<GameMode> start(std::int32_t speed = 1, const std::function<void(GameOptions&)>& more = {}) {
    GameOptions options;
    options.dataDir = folder.path();
    options.direct = true;
    options.start.room = kit::kKitStartRoom;
    options.mute = true;
    options.speed = speed;
    if (more) more(options);
    GameModeParts parts;
    auto backend = std::make_unique<fake::FakeWindowBackend>();
    window = backend.get();
    parts.window = std::move(backend);
    return std::make_unique<GameMode>(options, clock, std::move(parts));
  }

  kit::TempFolder folder;
  kit::ScopedEnv env;
  ScriptedClock clock;
  fake::FakeWindowBackend* window = nullptr;  // the game mode's
};

// Loading a room takes wall-clock time that the game must not catch up
// on: the room change restarts the frame clock.
TEST_F(GameModeFrames, RoomChangeRestartsTheFrameClock) {
  double now = 0.0;
  double loading = 0.0;  // added to every reading once the room has changed
  clock.seconds = [&] { return now + loading; };
  const std::unique_ptr<GameMode> mode = start();
  World& world = mode->session()->world();
  const std::int32_t changesBefore = world.roomChangeCount;
  clock.seconds = [&] {
    if (world.roomChangeCount != changesBefore) loading = 3.0;
    return now + loading;
  };

  std::vector<std::uint64_t> ticks;
  for (int frame = 1; frame <= 4; ++frame) {
    if (frame == 3) {
      RoomChangeRequest change;
      change.name = kit::kKitMarket;
      change.reason = "Test";
      world.storyState.request(change);  // carried out at the end of the frame's tick
    }
    now = frame / 30.0;
    ASSERT_TRUE(mode->runFrame());
    ticks.push_back(mode->timeline().tick);
  }
  ASSERT_EQ(world.room->name, kit::kKitMarket);
  EXPECT_EQ(ticks, (std::vector<std::uint64_t>{1, 2, 3, 4})) << "one tick per frame, also after the 3 s load";
  EXPECT_EQ(clock.sleeps, (std::vector<std::uint32_t>{5, 5, 5, 5}));
  EXPECT_EQ(mode->finish(), 0);
}

// Deterministic frames run speed ticks each and wait until the wall clock
// reaches the game time divided by the speed.
TEST_F(GameModeFrames, SpeedRunsThatManyTicksPerFrameAndPaces) {
  const std::unique_ptr<GameMode> mode = start(4);
  ASSERT_TRUE(mode->runFrame());
  EXPECT_EQ(mode->timeline().tick, 4u);
  ASSERT_TRUE(mode->runFrame());
  EXPECT_EQ(mode->timeline().tick, 8u);
  // 4 ticks are 4 / 30 / 4 s of wall-clock time; the clock stands at 0.
  EXPECT_EQ(clock.sleeps, (std::vector<std::uint32_t>{33, 66}));
  EXPECT_EQ(mode->session()->world().tickCount, 8);
}

// Alt+Enter switches the display mode, which the settings file keeps. A
// file with lines the reader could not take is copied aside before the
// first rewrite drops them, once.
TEST_F(GameModeFrames, AltEnterRewritesTheSettingsAfterSavingADamagedFile) {
  const std::string damaged = "[anzeige]\r\nvollbild=vielleicht\r\n";
  folder.write("halvex.ini", damaged);
  const test::CapturedLog log;
  const std::unique_ptr<GameMode> mode = start(1, [&](GameOptions& o) {
    o.iniPath = folder.file("halvex.ini");
    o.iniGiven = true;
  });
  fake::WindowEvent altEnter;
  altEnter.kind = fake::WindowEvent::Kind::SystemKeyDown;
  altEnter.key = krv::platform::vk::kReturn;
  altEnter.alt = true;
  window->events.push_back(altEnter);
  ASSERT_TRUE(mode->runFrame());
  EXPECT_EQ(kit::readText(folder.file("halvex.ini.bak")), damaged);
  EXPECT_NE(kit::readText(folder.file("halvex.ini")).find("\r\nvollbild=ja\r\n"), std::string::npos);
  const std::vector<std::string> lines = log.lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "Einstellungen: beschädigte Datei gesichert als " + folder.file("halvex.ini.bak")),
            lines.end());

  // Back to the window: rewritten, the copy of the damaged file kept.
  window->events.push_back(altEnter);
  ASSERT_TRUE(mode->runFrame());
  EXPECT_EQ(kit::readText(folder.file("halvex.ini.bak")), damaged);
  EXPECT_NE(kit::readText(folder.file("halvex.ini")).find("\r\nvollbild=nein\r\n"), std::string::npos);
  const std::vector<std::string> after = log.lines();
  EXPECT_EQ(std::count_if(after.begin(), after.end(),
                          [](const std::string& line) { return line.find("beschädigte Datei") != std::string::npos; }),
            1);
}

// What korvels killed while saving left in the save folder goes when the
// game starts: the slots' hidden temporary files, of today's form and of
// the older one that went through "saveNN.sav.tmp", and no other file.
TEST_F(GameModeFrames, TheStartRemovesWhatKilledSavesLeft) {
  const std::vector<std::string> leftovers = {".korvel-tmp-save01.sav.Ab12Cd", ".korvel-tmp-save07.sav.x9Y8z7",
                                              ".korvel-tmp-save20.sav.000000", ".korvel-tmp-save01.sav.tmp.Ab12Cd",
                                              ".korvel-tmp-save20.sav.tmp.000000"};
  const std::vector<std::string> kept = {"save01.sav.tmp.ABC123",        "save01.sav.backup",
                                         "save01.sav.tmp",               ".korvel-tmp-save21.sav.Ab12Cd",
                                         ".korvel-tmp-save21.sav.tmp.Ab12Cd", ".korvel-tmp-save01.sav.Ab12C",
                                         ".korvel-tmp-halvex.ini.Ab12Cd"};
  for (const std::string& name : leftovers) folder.write("saves/" + name, std::string("halb"));
  for (const std::string& name : kept) folder.write("saves/" + name, std::string("meins"));
  folder.makeFolder("saves/.korvel-tmp-save02.sav.F0ld3r");
  folder.makeFolder("saves/.korvel-tmp-save02.sav.tmp.F0ld3r");
  const std::unique_ptr<GameMode> mode = start(1, [&](GameOptions& o) { o.savesDir = folder.file("saves"); });
  for (const std::string& name : leftovers) EXPECT_FALSE(fileExists(folder.file("saves/" + name))) << name;
  for (const std::string& name : kept) EXPECT_EQ(kit::readText(folder.file("saves/" + name)), "meins") << name;
  for (const char* name : {"saves/.korvel-tmp-save02.sav.F0ld3r", "saves/.korvel-tmp-save02.sav.tmp.F0ld3r"}) {
    EXPECT_EQ(krv::platform::pathKind(folder.file(name)), krv::platform::PathKind::Folder) << name;
  }
}

// A rewrite of halvex.ini killed on the way left its temporary file for
// ever: a run that uses the settings removes such files of its settings
// file, and nothing that only looks like one.
TEST_F(GameModeFrames, TheStartRemovesWhatKilledSettingsRewritesLeft) {
  const std::string ini = folder.write("einstellungen/halvex.ini", std::string("[ton]\r\nlautstaerke_musik=40\r\n"));
  const std::vector<std::string> leftovers = {".korvel-tmp-halvex.ini.Ab12Cd", ".korvel-tmp-halvex.ini.000000",
                                              ".korvel-tmp-halvex.ini.bak.Ab12Cd"};
  const std::vector<std::string> kept = {".korvel-tmp-halvex.ini.Ab12C", ".korvel-tmp-launcher.ini.Ab12Cd",
                                         "halvex.ini.Ab12Cd"};
  for (const std::string& name : leftovers) folder.write("einstellungen/" + name, std::string("halb"));
  for (const std::string& name : kept) folder.write("einstellungen/" + name, std::string("meins"));
  const std::unique_ptr<GameMode> mode = start(1, [&](GameOptions& o) {
    o.iniPath = ini;
    o.iniGiven = true;
  });
  for (const std::string& name : leftovers) EXPECT_FALSE(fileExists(folder.file("einstellungen/" + name))) << name;
  for (const std::string& name : kept) EXPECT_EQ(kit::readText(folder.file("einstellungen/" + name)), "meins") << name;
}

// A settings file of binary junk once wrote 797 lines of its bytes into
// the log: twenty of its warnings are logged and a count of the others,
// with its control bytes masked.
TEST_F(GameModeFrames, ASettingsFileOfJunkLogsTwentyWarningsAndACount) {
  const std::string ini = folder.write("halvex.ini", kit::randomBytes(64 * 1024, 7));
  const test::CapturedLog log;
  const std::unique_ptr<GameMode> mode = start(1, [&](GameOptions& o) {
    o.iniPath = ini;
    o.iniGiven = true;
  });
  std::vector<std::string> warnings;
  for (const std::string& line : log.lines()) {
    if (line.rfind(ini + ": ", 0) == 0) warnings.push_back(line);
  }
  ASSERT_EQ(warnings.size(), 21u);
  EXPECT_EQ(warnings.front().rfind(ini + ": Zeile ", 0), 0u) << warnings.front();
  EXPECT_NE(warnings.back().find(" weitere Warnungen ausgelassen"), std::string::npos) << warnings.back();
  for (const std::string& line : warnings) {
    EXPECT_TRUE(std::none_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }));
  }
}

// A film the game asks for whose fourth frame is damaged: its error is
// logged, the film ends there, and the game goes on.
TEST_F(GameModeFrames, ADamagedFilmEndsTheFilmNotTheRun) {
  folder.write("halvex/intro/kaputt.smk", kit::smkDamagedFilm().bytes());
  double now = 0.0;
  clock.seconds = [&] { return now; };
  const test::CapturedLog log;
  const std::unique_ptr<GameMode> mode = start();
  mode->session()->world().movieSink().playFilm("intro/kaputt.smk");
  for (int frame = 1; frame <= 30; ++frame) {
    now = frame / 30.0;
    ASSERT_TRUE(mode->runFrame());
  }
  const std::vector<std::string> lines = log.lines();
  auto at = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) - lines.begin(); };
  const auto failed = at("Film intro/kaputt.smk: Smacker: Bitstrom zu kurz");
  EXPECT_LT(at("Film intro/kaputt.smk"), failed);
  ASSERT_LT(failed, std::ptrdiff_t(lines.size()));
  const auto back = std::find_if(lines.begin() + failed, lines.end(),
                                 [](const std::string& line) { return line.rfind("Ablauf: Spiel (Takt ", 0) == 0; });
  EXPECT_NE(back, lines.end());
  EXPECT_EQ(mode->finish(), 0);
}

// The kit's crowd room: its script sends seventeen walkers round their
// circuits; two -hero options make twenty figures.
TEST_F(GameModeFrames, CrowdRoomWalkersGoRoundTheirCircuits) {
  kit::writeCrowdRoom(folder.path());
  const std::unique_ptr<GameMode> mode = start(1, [](GameOptions& o) {
    o.start.room = kit::kCrowdScriptRoom;
    o.start.heroes = {kit::kitGame().companion.name, kit::kitGame().companion.name};
    o.headless = true;
    o.quitTick = 1000;
  });
  World& world = mode->session()->world();
  ASSERT_EQ(world.characters.size(), 20u);
  std::map<std::int32_t, Vec3> before;
  for (const auto& [id, character] : world.characters) before[id] = character.position;
  for (int frame = 0; frame < 300; ++frame) ASSERT_TRUE(mode->runFrame());

  std::int32_t walkers = 0;
  for (const auto& [id, character] : world.characters) {
    if (character.name != kit::kCrowdWalkerName) continue;
    EXPECT_EQ(character.waypointNumbers, kit::crowdCircuit(walkers)) << "walker " << walkers;
    EXPECT_GT(character.waypointCursor, 1) << "walker " << walkers << " reached its first waypoint";
    EXPECT_NE(character.position.x + character.position.z, before[id].x + before[id].z) << "walker " << walkers;
    ++walkers;
  }
  EXPECT_EQ(walkers, kit::kCrowdRoomWalkers);
  EXPECT_EQ(world.characters.size(), 20u);
}

}  // namespace
}  // namespace halvex::game
