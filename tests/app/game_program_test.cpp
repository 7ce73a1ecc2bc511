// The game mode end to end: korvel run on the kit game without a display,
// one command line per case, its exit code, log and files.

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/korvel_run.h"
#include "tests/kit/bmp_file.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/ini_file.h"
#include "tests/kit/input_sequences.h"
#include "tests/kit/kit_flow_sequence.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/kit_slot_saves.h"
#include "tests/kit/save_file_writer.h"
#include "tests/kit/smacker_films.h"
#include "tests/kit/temp_folder.h"

namespace {

// START on the title menu [44, 45], the ring menu opened by a right click
// [46, 47], Escape twice [48, 49], quit [50].
constexpr const char* kRingEscapeSequence = "ticks,44\ndown,320,353\nup\nrclick,300,280\nkey,esc\nkey,esc\nquit\n";

// The kit game in "spiel", and beside the program the kit's input
// sequences (the one through the menus in menus.txt, the ring menu and
// Escape in ring.txt), the kit's slot saves
// in "saves", a save of the camp room at World tick 777 and the same save
// with one byte flipped.
void writeGameWithSequencesAndSaves(const std::string& folder) {
  kit::writeDemoGame(folder + "/spiel");
  kit::writeInputSequences(folder);
  const std::string menus = kit::kitFlowSequence().fileText();
  kit::writeFileAt(folder + "/menus.txt", std::vector<std::uint8_t>(menus.begin(), menus.end()));
  const std::string ring = kRingEscapeSequence;
  kit::writeFileAt(folder + "/ring.txt", std::vector<std::uint8_t>(ring.begin(), ring.end()));
  kit::writeKitSlotSaves(folder + "/saves");
  const kit::KitSave save = kit::kitRoomSnapshot(kit::kKitCampRoom, 777);
  kit::writeFileAt(folder + "/lager.sav", kit::saveFileBytes(kit::kitSaveFile(save)));
  kit::writeFileAt(folder + "/kaputt.sav", kit::damagedSaveFile(save, kit::SaveDamage::ByteFlipped));
}

struct GameRunCase {
  const char* name;
  std::vector<std::string> args;  // after "-data spiel"
  int exitCode;
  std::vector<std::string> logParts;  // each somewhere in the log
  std::vector<std::string> files;     // written into the program's folder
};

void PrintTo(const GameRunCase& c, std::ostream* out) { *out << c.name; }

class GameProgram : public testing::TestWithParam<GameRunCase> {};

TEST_P(GameProgram, Runs) {
  const GameRunCase& c = GetParam();
  std::vector<std::string> args = {"-data", "spiel"};
  args.insert(args.end(), c.args.begin(), c.args.end());
  const KorvelRun run(writeGameWithSequencesAndSaves, args);
  EXPECT_FALSE(run.result.timedOut);
  EXPECT_EQ(run.result.exitCode, c.exitCode) << run.result.standardError;
  for (const std::string& part : c.logParts) {
    EXPECT_NE(run.log.find(part), std::string::npos) << part << "\n--- log:\n" << run.log;
  }
  for (const std::string& file : c.files) {
    EXPECT_TRUE(std::filesystem::is_regular_file(run.folder.file(file))) << file;
  }
}

const GameRunCase kRuns[] = {
    {"QuitTickZeroRunsOneTick",
     {"-game", "tessival/dockside", "-quit-tick", "0"},
     0,
     {"halvex.exe Spiel, Daten: spiel, Raum tessival/dockside\n", "Neues Spiel in tessival/dockside\n",
      "Ablauf: Spiel (Takt 0)\n", "\n0.0 s Spielzeit in ", " s (1 Takte)\nEnde nach 1 Takten in tessival/dockside, ",
      "\nAblauf beendet in Spiel\n"},
     {}},
    {"HeadlessNeedsAnEnd",
     {"-game", "-headless"},
     1,
     {"Fehler: -headless braucht ein Ende: -quit-tick, -quit oder quit in der Eingabefolge\n"},
     {}},
    {"HeadlessWithQuitSeconds", {"-game", "-headless", "-quit", "2"}, 0, {"Ablauf beendet in Spiel\n"}, {}},
    // Hidden and without an end of its own, the run ends once the picture
    // is taken.
    {"ShotAtTickFive",
     {"-game", "-shot-tick", "5", "-shot", "a.bmp"},
     0,
     {"Bild gespeichert: a.bmp (Spiel, Takt 5, tessival/dockside)\n"},
     {"a.bmp"}},
    {"ShotAloneAfterASecond", {"-game", "-shot", "a.bmp"}, 0, {"Bild gespeichert: a.bmp\n"}, {"a.bmp"}},
    {"BadInputSequence",
     {"-game", "-input", "springen,3"},
     1,
     {"Fehler: -input: unbekannter Befehl springen\n"},
     {}},
    // The credits are not built: the flow goes back towards the title menu,
    // which ends a direct run.
    // The credits skipped once their first second is over: back at the
    // title, the run ends.
    {"EndOfTheGameEndsADirectRun",
     {"-game", "-input", "wait,0.2;end;wait,1.1;key,esc"},
     0,
     {"Ablauf: Abspann (Takt 6)\nAbspann übersprungen\nAblauf: Hauptmenü (Takt 40)\n", "Ablauf beendet in Hauptmenü\n"},
     {}},
    // Hidden by the input sequence and without an end: over once the
    // sequence has played.
    {"InputSequenceEndsAHiddenRun", {"-game", "-input", "wait,0.3;move,100,100"}, 0, {"Ablauf beendet in Spiel\n"}, {}},
    // A wait at the end is part of the sequence: ticks 0 to 91 are played.
    {"TrailingWaitOfAHiddenRunIsPlayed",
     {"-game", "-input", "wait,2;click,320,300;wait,1"},
     0,
     {" s (92 Takte)\nEnde nach 92 Takten in ", "\nAblauf beendet in Spiel\n"},
     {}},
    // The file that should hold the snapshot is a file of the game's.
    {"UnwritableSnapshotFailsTheRun",
     {"-game", "-headless", "-quit-tick", "5", "-snapshot", "spiel/halvex/levels/levels.sct/s.sav"},
     1,
     {"Schnappschuss spiel/halvex/levels/levels.sct/s.sav: Datei nicht schreibbar: ", "Ablauf beendet in Spiel\n"},
     {}},
    {"SnapshotAtTheEnd",
     {"-game", "-headless", "-quit-tick", "5", "-snapshot", "s.sav"},
     0,
     {"Takt 6: Schnappschuss s.sav (tessival/dockside)\n"},
     {"s.sav"}},
    {"SnapshotOfEveryRoom",
     {"-game", "-headless", "-quit-tick", "5", "-snapshot-dir", "schnapp"},
     0,
     {"Takt 1: Schnappschuss schnapp/001-tessival_dockside.sav (tessival/dockside)\n"},
     {"schnapp/001-tessival_dockside.sav"}},
    // Hidden by -background and without an end: over once the snapshot of
    // tick 10 is written.
    {"SnapshotTickEndsAHiddenRun",
     {"-game", "-background", "-snapshot", "s.sav", "-snapshot-tick", "10"},
     0,
     {"Takt 11: Schnappschuss s.sav (tessival/dockside)\n"},
     {"s.sav"}},
    {"LoadOfASave",
     {"-load", "lager.sav", "-quit-tick", "3"},
     0,
     {"halvex.exe Spiel, Daten: spiel, Raum lager.sav\n", "Schnappschuss lager.sav geladen: ovlen/h_camptp, Takt 777\n",
      "Ablauf: Spiel (Takt 0)\n", "Ablauf beendet in Spiel\n"},
     {}},
    {"LoadOfADamagedSave",
     {"-load", "kaputt.sav", "-quit-tick", "3"},
     1,
     {"Fehler: Spielstand: Prüfsumme falsch"},
     {}},
    // The modern controls: held keys alone walk the hero through the
    // dockside's exit.
    {"ModernKeysWalkThroughAnExit",
     {"-game", "tessival/dockside", "-controls", "modern", "-headless", "-input", "@keys.txt", "-quit-tick", "600"},
     0,
     {": jetzt in tessival/markt\n"},
     {}},
    // Through the films and the menus, hidden: saved, loaded, a refused
    // session state, saved from the game, defeated.
    {"RunThroughTheMenus",
     {"-shell", "-headless", "-saves", "saves", "-input", "@menus.txt"},
     0,
     {"halvex.exe Ablauf, Daten spiel, Spielstände saves, Einstellungen ",
      "Film intro/halvex2.smk: SMK2 160x120, 20 Bilder", "Ablauf: Hauptmenü (Takt 40)\n",
      "Spielstand 1 gespeichert: \"" + std::string(kit::kFlowFirstSaveName) + "\", tessival/dockside, Takt ",
      "Spielstand 1 geladen: \"" + std::string(kit::kFlowFirstSaveName) + "\", ",
      "Laden: Spielstand: Daten hinter dem Zustand\n",
      "Spielstand 6 gespeichert: \"" + std::string(kit::kFlowSecondSaveName) + "\", ", "Ablauf: Gruppe besiegt (Takt 203)\n",
      "Ablauf beendet in Gruppe besiegt\n"},
     {"saves/save01.sav", "saves/save06.sav"}},
    // A settings file named with -ini that cannot be read once left the
    // run on the defaults without a word; a file not written yet is no
    // fault.
    {"IniThatIsAFolder",
     {"-game", "-headless", "-quit-tick", "1", "-ini", "spiel"},
     0,
     {"halvex.exe Spiel, Daten: spiel, Raum (neues Spiel)\n"
      "Einstellungen: spiel nicht gelesen (ein Ordner), es gelten die Standardwerte\n"},
     {}},
    {"IniInAMissingFolder",
     {"-game", "-headless", "-quit-tick", "1", "-ini", "/no/such/file"},
     0,
     {"Einstellungen: /no/such/file nicht gelesen (Ordner /no/such fehlt), es gelten die Standardwerte\n"},
     {}},
    {"IniBehindAFile",
     {"-game", "-headless", "-quit-tick", "1", "-ini", "lager.sav/halvex.ini"},
     0,
     {"Einstellungen: lager.sav/halvex.ini nicht gelesen (kein Ordner auf dem Weg), es gelten die Standardwerte\n"},
     {}},
    {"IniNotWrittenYet",
     {"-game", "-headless", "-quit-tick", "1", "-ini", "neu.ini"},
     0,
     {"Einstellungen: neu.ini gibt es noch nicht, es gelten die Standardwerte\n"},
     {}},
    // In a game started from the title the first Escape closes the open
    // ring menu; only the second opens the game menu.
    {"EscapeClosesTheRingMenuBeforeTheGameMenu",
     {"-shell", "-headless", "-input", "@ring.txt"},
     0,
     {"Neues Spiel in tessival/dockside\n", "Ablauf: Spielmenü (Takt 49)\n", "Ablauf beendet in Spielmenü\n"},
     {}},
};

INSTANTIATE_TEST_SUITE_P(CommandLines, GameProgram, testing::ValuesIn(kRuns),
                         [](const testing::TestParamInfo<GameRunCase>& info) { return info.param.name; });

// -background alone hides the window but gives the run no work to finish:
// it plays on until it is ended.
TEST(GameProgramEnd, BackgroundAloneRunsUntilEnded) {
  kit::TempFolder folder;
  writeGameWithSequencesAndSaves(folder.path());
  kit::RunningProgram korvel =
      kit::startProgram(kit::copyProgram(KORVEL_PROGRAM, folder.path()), {"-data", "spiel", "-game", "-background"},
                        folder.path(), {}, {"HALVEX_BACKGROUND", "DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
  // SIGTERM is caught once the window is open, before the new game starts.
  const bool started = kit::waitForText(korvel, folder.file("halvex.log"), "Neues Spiel in ");
  const bool stillRunning = korvel.running();
  const kit::ProgramResult result = korvel.stop(SIGTERM);
  EXPECT_TRUE(started) << result.standardError;
  EXPECT_TRUE(stillRunning) << result.standardError;
  EXPECT_EQ(result.exitCode, 0) << result.standardError;
  const std::string log = kit::readText(folder.file("halvex.log"));
  EXPECT_NE(log.find(" Takte)\nEnde nach "), std::string::npos) << log;  // the run's end report follows
  EXPECT_NE(log.find("\nAblauf beendet in Spiel\n"), std::string::npos) << log;
}

// A screenshot and a snapshot make the folder they are written into when
// it is missing, one level as a save does; two missing levels are refused
// with the writer's error (the screenshot's ends the run, the snapshot's
// fails it at the end).
TEST(GameProgramEnd, PicturesAndSnapshotsMakeOneMissingFolderLevel) {
  struct Case {
    const char* file;
    bool written;
  };
  const Case paths[] = {{"a", true}, {"neu/a", true}, {"neu/tiefer/a", false}};
  struct Kind {
    const char* suffix;
    std::vector<std::string> args;  // the file follows
    const char* refusal;            // before the file's name in the log
  };
  const Kind kinds[] = {
      {".bmp", {"-shot-tick", "1", "-shot"}, "Fehler: Datei nicht schreibbar: "},
      {".sav", {"-snapshot-tick", "1", "-snapshot"}, "Datei nicht schreibbar: "},
  };
  for (const Kind& kind : kinds) {
    for (const Case& c : paths) {
      const std::string file = c.file + std::string(kind.suffix);
      SCOPED_TRACE(file);
      std::vector<std::string> args = {"-data", "spiel", "-game", "-headless", "-quit-tick", "3"};
      args.insert(args.end(), kind.args.begin(), kind.args.end());
      args.push_back(file);
      const KorvelRun run(writeGameWithSequencesAndSaves, args);
      EXPECT_EQ(run.result.exitCode, c.written ? 0 : 1) << run.result.standardError;
      EXPECT_EQ(std::filesystem::is_regular_file(run.folder.file(file)), c.written);
      if (!c.written) {
        EXPECT_NE(run.log.find(kind.refusal + file), std::string::npos) << run.log;
        EXPECT_FALSE(std::filesystem::exists(run.folder.file("neu/tiefer")));
      }
    }
  }
}

// SIGTERM and Ctrl+C's SIGINT end a running game as closing its window
// does: exit code 0 and the closing lines of the log.
TEST(GameProgramEnd, TerminationSignalsEndTheRunCleanly) {
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    kit::TempFolder folder;
    writeGameWithSequencesAndSaves(folder.path());
    kit::RunningProgram korvel = kit::startProgram(
        kit::copyProgram(KORVEL_PROGRAM, folder.path()), {"-data", "spiel", "-game", "-background"}, folder.path(),
        {}, {"HALVEX_BACKGROUND", "DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
    ASSERT_TRUE(kit::waitForText(korvel, folder.file("halvex.log"), "Neues Spiel in tessival/dockside\n"))
        << kit::readText(folder.file("halvex.log"));
    const kit::ProgramResult result = korvel.stop(signal);
    EXPECT_EQ(result.exitCode, 0) << result.standardError;
    const std::string log = kit::readText(folder.file("halvex.log"));
    EXPECT_NE(log.find(" Takte)\nEnde nach "), std::string::npos) << log;
    EXPECT_NE(log.find("\nAblauf beendet in Spiel\n"), std::string::npos) << log;
  }
}

// The presented picture goes through the brightness table of the settings.
TEST(GameProgramEnd, BrightnessOfTheSettingsShapesThePicture) {
  auto prepare = [](const std::string& folder) {
    writeGameWithSequencesAndSaves(folder);
    const std::string ini = kit::writeIniFile({kit::iniEntry("optionen", "helligkeit", "0")});
    kit::writeFileAt(folder + "/dunkel.ini", std::vector<std::uint8_t>(ini.begin(), ini.end()));
  };
  const std::vector<std::string> shot = {"-data", "spiel", "-game", "-headless", "-quit-tick", "3",
                                         "-shot-tick", "3", "-shot", "a.bmp"};
  const KorvelRun plain(prepare, shot);
  std::vector<std::string> darkArgs = shot;
  darkArgs.insert(darkArgs.end(), {"-ini", "dunkel.ini"});
  const KorvelRun dark(prepare, darkArgs);
  ASSERT_EQ(plain.result.exitCode, 0) << plain.result.standardError;
  ASSERT_EQ(dark.result.exitCode, 0) << dark.result.standardError;

  // Brightness 0: each component c becomes 255 × (c / 255)² rounded.
  const kit::BmpPicture a = kit::readBmp(plain.fileBytes("a.bmp"));
  const kit::BmpPicture b = kit::readBmp(dark.fileBytes("a.bmp"));
  ASSERT_EQ(a.pixels.size(), b.pixels.size());
  auto darker = [](std::uint32_t c) {
    const double v = static_cast<double>(c) / 255.0;
    return static_cast<std::uint32_t>(std::lround(255.0 * v * v));
  };
  int wrong = 0;
  int changed = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) {
    const std::uint32_t p = a.pixels[i];
    const std::uint32_t expected = darker(p >> 16) << 16 | darker((p >> 8) & 0xFF) << 8 | darker(p & 0xFF);
    wrong += b.pixels[i] != expected;
    changed += b.pixels[i] != p;
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(changed, 1000) << "the picture is not all black or white";
}

}  // namespace

namespace {

// The log holds `parts` in this order.
bool inLogOrder(const std::string& log, const std::vector<std::string>& parts) {
  std::size_t at = 0;
  for (const std::string& part : parts) {
    at = log.find(part, at);
    if (at == std::string::npos) return false;
    at += part.size();
  }
  return true;
}

}  // namespace

// The intro films play in a hidden run (a headless one draws no film, so
// there they only end by their length): the two AVI films, the Smacker
// film, then the title menu. A film that breaks off in the middle is
// logged and the flow goes on to the title menu.
TEST(GameProgramFilms, TheIntroFilmsPlayBeforeTheTitleMenu) {
  const std::vector<std::string> args = {"-data", "spiel", "-shell", "-background", "-playintro", "-quit-tick", "150"};
  const KorvelRun whole(writeGameWithSequencesAndSaves, args);
  EXPECT_EQ(whole.result.exitCode, 0) << whole.result.standardError;
  EXPECT_TRUE(inLogOrder(whole.log, {"Film intro/info.avi\n", "Film intro/intro.avi\n", "Film intro/halvex2.smk\n",
                                     "Ablauf: Hauptmenü (Takt "}))
      << whole.log;

  const KorvelRun damaged(
      [](const std::string& folder) {
        writeGameWithSequencesAndSaves(folder);
        kit::writeFileAt(folder + "/spiel/halvex/intro/halvex2.smk", kit::smkDamagedFilm().bytes());
      },
      args);
  EXPECT_EQ(damaged.result.exitCode, 0) << damaged.result.standardError;
  EXPECT_TRUE(inLogOrder(damaged.log,
                         {"Film intro/halvex2.smk\n", "Film intro/halvex2.smk: Smacker", "Ablauf: Hauptmenü (Takt "}))
      << damaged.log;
}
