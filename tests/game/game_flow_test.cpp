// The application flow in the game mode on the kit game, one tick a frame,
// with scripted menus, pages, credits and films: the routes between the
// films, the title menu, the game and its pages as their log lines show
// them, and changed options taken into the settings.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/game/game_mode_run.h"
#include "engine/game/game_session.h"
#include "engine/ui/hud/hud_controller.h"
#include "engine/world/world.h"
#include "tests/audio/recording_sound_output.h"
#include "tests/game/lines_in_order.h"
#include "tests/game/scripted_clock.h"
#include "tests/game/scripted_screens.h"
#include "tests/kit/bmp_file.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/kit_slot_saves.h"
#include "tests/kit/messages.h"
#include "tests/kit/scoped_env.h"
#include "tests/kit/temp_folder.h"
#include "tests/kit/unreadable_folder.h"
#include "tests/window/fake_window_backend.h"
#include "tests/world/captured_log.h"

namespace halvex::game::test {
namespace {

// Answers the scripted title menu gives at chosen ticks through titleAnswers; each pairs a command
// with -1.
constexpr MainMenuResult kStart{1, -1};
constexpr MainMenuResult kQuit{3, -1};
constexpr MainMenuResult kOptionsChanged{4, -1};

// Each test writes the demo game into a fresh folder and runs in the background; the scripted
// screens are handed to the game mode by start.
class GameFlow : public testing::Test {
 protected:
  GameFlow() {
    kit::writeDemoGame(folder.path());
    // A background run: the window stays off every screen, and without
    // -ini no settings file is read or written.
    env.set("HALVEX_BACKGROUND", "1");
  }

  // A run through the films and menus (a direct one when more says so),
  // deterministic, silent unless the test gives a sound output.
  std::unique_ptr<GameMode> start(const std::function<void(GameOptions&)>& more = {}) {
    // Defaults for every run: data and saves in the temporary folder, muted while no sound output
    // is set, and a quit tick of 100000, far beyond the at most 40 frames a route runs.
    GameOptions options;
    options.dataDir = folder.path();
    options.savesDir = folder.file("saves");
    options.iniPath = folder.file("halvex.ini");
    options.mute = sound == nullptr;
    options.quitTick = 100000;
    // Applied last, so a test or route can override any default, the saves folder included.
    if (more) more(options);
    GameModeParts parts;
    auto backend = std::make_unique<fake::FakeWindowBackend>();
    // Kept before ownership moves into the parts, so tests can still reach the window.
    window = backend.get();
    parts.window = std::move(backend);
    // Moves the scripted screens into the game mode; ownedScreens_ is empty afterwards, so start
    // runs once per screens object and only the raw screens pointer still reaches them.
    parts.screens = std::move(ownedScreens_);
    parts.sound = sound;
    parts.mixer = mixer;
    return std::make_unique<GameMode>(std::move(options), clock, std::move(parts));
  }

  kit::TempFolder folder;
  kit::ScopedEnv env;
  ScriptedClock clock;
  const CapturedLog log;
  std::unique_ptr<ScriptedScreens> ownedScreens_ = std::make_unique<ScriptedScreens>();
  // Set before start so tests can script answers beforehand; after start it is the only handle on
  // screens the game mode owns.
  ScriptedScreens* screens = ownedScreens_.get();  // the game mode's, once started
  fake::FakeWindowBackend* window = nullptr;
  // Both stay null unless a test sets them, which keeps runs muted.
  SoundOutput* sound = nullptr;
  Mixer* mixer = nullptr;
};

// One scripted path through the flow: its set-up, a frame limit, and the log lines and screen
// calls expected.
struct Route {
  const char* name;
  std::function<void(GameOptions&, ScriptedScreens&)> setUp;
  std::int32_t frames;                  // at most; the run may end before
  std::vector<std::string> lines;       // parts of log lines, in this order
  std::vector<std::string> absent = {};  // parts no log line holds
  std::vector<std::string> calls = {};   // screen calls, in this order
  // Run before the frame of the tick.
  std::map<std::uint64_t, std::function<void(GameMode&)>> before = {};
  // Runs after the frames and before finish, with the folder to check files in.
  std::function<void(GameMode&, const kit::TempFolder&)> after = {};
};

// Lets gtest print a route by its name in failure messages.
void PrintTo(const Route& route, std::ostream* out) { *out << route.name; }

void playIntro(GameOptions& options) { options.playIntro = true; }

// Starts a new game from the title menu at tick 1.
void startAtOnce(GameOptions& /*options*/, ScriptedScreens& screens) { screens.titleAnswers[1] = kStart; }

// Asks for two films in one tick and, with endToo, for the game's end as well; the routes expect
// only the second film to play and the end to wait for it.
void askForFilms(GameMode& mode, bool endToo) {
  MovieSink& sink = mode.session()->world().movieSink();
  sink.playFilm("intro/a.smk");
  sink.playFilm("intro/b.smk");
  if (endToo) sink.endGame();
}

void expectRingOpen(GameMode& mode) { EXPECT_TRUE(mode.session()->hud().ringOpen()); }

void expectMapOpen(GameMode& mode) { EXPECT_TRUE(mode.session()->worldMapOpen()); }

void expectMapShut(GameMode& mode) { EXPECT_FALSE(mode.session()->worldMapOpen()) << "Escape reached the open map"; }

// Checks that both the ring menu and the status panel are shut once the second Escape opened the
// game menu.
void expectPanelsShut(GameMode& mode) {
  const HudController& hud = mode.session()->hud();
  EXPECT_FALSE(hud.ringOpen() || hud.statusOpen()) << "Escape reached the open panel";
}

const Route kRoutes[] = {
    {"IntroFilmsInOrderOnGameTimeThenTheTitle",
     [](GameOptions& o, ScriptedScreens& s) {
       playIntro(o);
       // Each AVI film lasts half a second on game time.
       s.durations = {{"intro/info.avi", 0.5}, {"intro/intro.avi", 0.5}};
     },
     40,
     {"Film intro/info.avi", "Ablauf: Film (Takt 0)", "Film intro/intro.avi", "Film intro/halvex2.smk",
      "Ablauf: Hauptmenü (Takt 31)"}},
    // A film of duration 0 ends at its first tick.
    {"WithoutTheAviFilmsOnlyTheSmackerFilmPlays", {}, 3,
     {"halvex.exe Ablauf, Daten ", "Film intro/halvex2.smk", "Ablauf: Hauptmenü (Takt 0)"},
     {"intro/info.avi", "intro/intro.avi"}},
    {"SpaceSkipsOneFilmAtATime",
     [](GameOptions& o, ScriptedScreens& s) {
       playIntro(o);
       // Each space skips one film; only two are given, so the Smacker film plays out, as the
       // absent line checks.
       o.input = "key,space;key,space";
       s.durations = {{"intro/info.avi", 0.5}, {"intro/intro.avi", 0.5}};
     },
     10,
     {"Film intro/info.avi übersprungen", "Film intro/intro.avi", "Film intro/intro.avi übersprungen",
      "Film intro/halvex2.smk", "Ablauf: Hauptmenü (Takt 2)"},
     {"Film intro/halvex2.smk übersprungen"}},
    {"AFilmThatCannotOpenCountsAsEnded",
     [](GameOptions& o, ScriptedScreens& s) {
       playIntro(o);
       // A film that cannot open is logged as broken and the flow moves on to the next film.
       s.broken = {"intro/intro.avi"};
     },
     10,
     {"Film intro/info.avi", "Film intro/intro.avi: kaputt", "Film intro/halvex2.smk",
      "Ablauf: Hauptmenü (Takt 2)"}},
    {"AutopilotSkipsTheFilmsAndTheCredits",
     [](GameOptions& o, ScriptedScreens& s) {
       playIntro(o);
       // Autopilot skips films of 5 seconds and credits of 100 ticks alike: the game starts at
       // tick 3, ends at 10 and the title returns at 11.
       o.autopilot = true;
       o.input = "ticks,10;end";
       s.durations = {{"intro/info.avi", 5}, {"intro/intro.avi", 5}, {"intro/halvex2.smk", 5}};
       s.creditTicks = 100;
       s.titleAnswers[3] = kStart;
     },
     14,
     {"Film intro/info.avi übersprungen", "Film intro/intro.avi übersprungen", "Film intro/halvex2.smk übersprungen",
      "Ablauf: Hauptmenü (Takt 2)", "Ablauf: Spiel (Takt 3)", "Ablauf: Abspann (Takt 10)", "Abspann übersprungen",
      "Ablauf: Hauptmenü (Takt 11)"}},
    {"QuitFromTheTitle", [](GameOptions&, ScriptedScreens& s) { s.titleAnswers[2] = kQuit; }, 10,
     {"Ablauf: Hauptmenü (Takt 0)", "Ablauf: Ende (Takt 2)", "Ablauf beendet in Ende"},
     {"Neues Spiel"}},
    // The game is left (command 3) before the run ends (command 4).
    {"QuitFromTheGameMenuLeavesTheGameFirst",
     [](GameOptions& o, ScriptedScreens& s) {
       startAtOnce(o, s);
       // Escape at tick 5 opens the game menu; its answer 6 at tick 7 ends the run, and the after
       // check expects the session gone.
       o.input = "ticks,5;key,esc";
       s.gameMenuAnswers[7] = 6;
     },
     20,
     {"Neues Spiel in tessival/dockside", "Ablauf: Spiel (Takt 1)", "Ablauf: Spielmenü (Takt 5)",
      "Ablauf: Ende (Takt 7)"},
     {},
     {"gameMenu reset 0 1"},
     {},
     [](GameMode& mode, const kit::TempFolder&) { EXPECT_EQ(mode.session(), nullptr) << "the game was left"; }},
    // An open panel takes the first Escape; only the second opens the game
    // menu.
    {"EscapeClosesTheRingMenuBeforeTheGameMenuOpens",
     [](GameOptions& o, ScriptedScreens& s) {
       startAtOnce(o, s);
       // A right click at 300,280 opens the ring menu at tick 6; the first Escape shuts it and
       // only the second opens the game menu at 7, not 6.
       o.input = "ticks,4;rclick,300,280;key,esc;key,esc";
     },
     10,
     {"Ablauf: Spiel (Takt 1)", "Ablauf: Spielmenü (Takt 7)"},
     {"Ablauf: Spielmenü (Takt 6)"},
     {"gameMenu reset 0 1"},
     {{6, expectRingOpen}, {7, expectPanelsShut}}},
    {"EscapeClosesTheWorldMapBeforeTheGameMenuOpens",
     [](GameOptions& o, ScriptedScreens& s) {
       startAtOnce(o, s);
       // The world map is open at tick 6 and the first Escape shuts it.
       o.input = "ticks,4;map;key,m;key,esc;key,esc";
     },
     11,
     {"Ablauf: Spiel (Takt 1)", "Weltkarte offen", "Ablauf: Spielmenü (Takt 7)"},
     {"Ablauf: Spielmenü (Takt 6)"},
     {"gameMenu reset 0 1"},
     {{6, expectMapOpen}, {7, expectMapShut}}},
    {"TheDefeatScreensLoadPageReturnsThere",
     [](GameOptions& o, ScriptedScreens& s) {
       startAtOnce(o, s);
       // Dying at 5 shows the defeat screen; game menu answer 3 at 7 opens the load page, and slot
       // answer 1 with index -1 at 9 goes back to the defeat screen, whose menu resets as 1 0.
       o.input = "ticks,5;die";
       s.gameMenuAnswers[7] = 3;
       s.slotAnswers[9] = {1, -1, ""};
     },
     12,
     {"Ablauf: Gruppe besiegt (Takt 5)", "Ablauf: Laden (Spiel) (Takt 7)", "Ablauf: Gruppe besiegt (Takt 9)"},
     {},
     {"gameMenu reset 1 0", "slots defaultName Hafen von Tessival", "slots open 1", "gameMenu reset 1 0"}},
    {"AScriptsSavePageReturnsToTheGame",
     [](GameOptions& o, ScriptedScreens& s) {
       startAtOnce(o, s);
       o.input = "ticks,5;chronicler";
       // Slot index 0 is logged as save 1 and written as save01.sav: the log and the file number
       // the index plus one.
       s.slotAnswers[7] = {2, 0, "Eins"};
     },
     10,
     {"Ablauf: Speichern (Takt 5)", "Spielstand 1 gespeichert: \"Eins\", tessival/dockside, Takt ",
      "Ablauf: Spiel (Takt 7)"},
     {},
     {"slots open 0"},
     {},
     [](GameMode&, const kit::TempFolder& f) { EXPECT_TRUE(std::filesystem::exists(f.file("saves/save01.sav"))); }},
    {"TheMenusSavePageReturnsToTheMenu",
     [](GameOptions& o, ScriptedScreens& s) {
       startAtOnce(o, s);
       o.input = "ticks,5;key,esc";
       s.gameMenuAnswers[7] = 2;
       // Index 1 saved as Zwei is logged as save 2; the menu's save page returns to the game menu,
       // not to the game.
       s.slotAnswers[9] = {2, 1, "Zwei"};
     },
     12,
     {"Ablauf: Spielmenü (Takt 5)", "Ablauf: Speichern (Takt 7)", "Spielstand 2 gespeichert: \"Zwei\"",
      "Ablauf: Spielmenü (Takt 9)"},
     {},
     {"slots open 0", "gameMenu reset 0 1"}},
    {"OfTwoFilmRequestsTheSecondPlays", startAtOnce, 10,
     {"Film intro/b.smk", "Ablauf: Film (Takt 5)", "Ablauf: Spiel (Takt 6)"},
     {"Film intro/a.smk"},
     {},
     {{5, [](GameMode& mode) { askForFilms(mode, false); }}}},
    {"TheEndOfTheGameWaitsForTheFilmAskedForWithIt", startAtOnce, 12,
     {"Film intro/b.smk", "Ablauf: Film (Takt 5)", "Ablauf: Spiel (Takt 6)", "Ablauf: Abspann (Takt 7)",
      "Ablauf: Hauptmenü (Takt 9)"},
     {},
     {},
     {{5, [](GameMode& mode) { askForFilms(mode, true); }}}},
    {"CreditsEndADirectRun",
     [](GameOptions& o, ScriptedScreens&) {
       // A direct run starts in the game at tick 0; ending it at 3 goes through the credits to the
       // title at 5.
       o.direct = true;
       o.input = "ticks,3;end";
     },
     20,
     {"Ablauf: Spiel (Takt 0)", "Ablauf: Abspann (Takt 3)", "Ablauf: Hauptmenü (Takt 5)",
      "Ablauf beendet in Hauptmenü"}},
    {"TheTitlesOptionsPagesAndBack",
     [](GameOptions&, ScriptedScreens& s) {
       // Page 3 at tick 2 opens the options, page 0 at 4 returns to the title.
       s.titlePages = {{2, 3}, {4, 0}};
     },
     6,
     {"Ablauf: Hauptmenü (Takt 0)", "Ablauf: Optionen (Hauptmenü) (Takt 2)", "Ablauf: Hauptmenü (Takt 4)"}},
    // The slot menu takes the place of the title menu's own load page.
    {"TheTitlesLoadPageLoadsASlot",
     [](GameOptions& o, ScriptedScreens& s) {
       // Listing the kit's slots logs save04.sav's checksum error; answer 3 on index 1 at tick 4
       // loads save 2 and the game starts.
       kit::writeKitSlotSaves(o.savesDir);
       s.titlePages = {{2, 1}};
       s.slotAnswers[4] = {3, 1, ""};
     },
     6,
     {"save04.sav: Spielstand: Prüfsumme falsch (Datei beschädigt)", "Ablauf: Laden (Hauptmenü) (Takt 2)",
      "Spielstand 2 geladen: \"Hafen\", tessival/dockside, Takt 900", "Ablauf: Spiel (Takt 4)"},
     {},
     {"title setPage 0", "slots defaultName ", "slots open 1"}},
    {"AFailedLoadStaysOnThePageWithItsMessage",
     [](GameOptions& o, ScriptedScreens& s) {
       kit::writeKitSlotSaves(o.savesDir);
       s.titlePages = {{2, 1}};
       // Index 3 is the damaged save04.sav: the load fails, the session stays null and the page
       // opens again with the error as its message.
       s.slotAnswers[4] = {3, 3, ""};
     },
     6,
     {"Ablauf: Laden (Hauptmenü) (Takt 2)", "Laden: Spielstand: Prüfsumme falsch (Datei beschädigt)"},
     {"Ablauf: Spiel"},
     {"slots open 1", "slots open 1", "slots message Spielstand: Prüfsumme falsch (Datei beschädigt)"},
     {},
     [](GameMode& mode, const kit::TempFolder&) {
       EXPECT_EQ(mode.session(), nullptr);
       EXPECT_EQ(mode.flow().state, kFlowLoadFromMenu);
     }},
    {"DeletingASlot",
     [](GameOptions& o, ScriptedScreens& s) {
       kit::writeKitSlotSaves(o.savesDir);
       s.titlePages = {{2, 1}};
       // Deletes index 1 at tick 4 and index 0 at 5; the log reports yes for the first and no for
       // the second, save02.sav is gone and save03.sav remains.
       s.slotAnswers = {{4, {4, 1, ""}}, {5, {4, 0, ""}}};
     },
     7,
     {"Spielstand 2 gelöscht: ja", "Spielstand 1 gelöscht: nein"},
     {},
     {"slots open 1", "slots setSlots", "slots setSlots"},
     {},
     [](GameMode&, const kit::TempFolder& f) {
       EXPECT_FALSE(std::filesystem::exists(f.file("saves/save02.sav")));
       EXPECT_TRUE(std::filesystem::exists(f.file("saves/save03.sav")));
     }},
};

class FlowRoutes : public GameFlow, public testing::WithParamInterface<Route> {};

// Runs one route: set-up before start, a hook before any frame whose tick has one, at most the
// route's frames, then checks of log lines, absent parts and screen calls.
TEST_P(FlowRoutes, Run) {
  const Route& route = GetParam();
  std::unique_ptr<GameMode> mode = start([&](GameOptions& o) {
    if (route.setUp) route.setUp(o, *screens);
  });
  for (std::int32_t frame = 0; frame < route.frames; ++frame) {
    // The hook sees the tick the coming frame will run.
    if (const auto hook = route.before.find(mode->timeline().tick); hook != route.before.end()) hook->second(*mode);
    // A false result ends the run early; finish still follows.
    if (!mode->runFrame()) break;
  }
  if (route.after) route.after(*mode, folder);
  mode->finish();
  const std::vector<std::string> lines = log.lines();
  EXPECT_TRUE(inOrder(lines, route.lines)) << joined(lines);
  for (const std::string& part : route.absent) {
    // inOrder with a single part checks whether any line holds it.
    EXPECT_FALSE(inOrder(lines, {part})) << part << "\n" << joined(lines);
  }
  EXPECT_TRUE(inOrder(screens->calls, route.calls)) << joined(screens->calls);
}

// Names each instantiation after its route, so failures name the route.
INSTANTIATE_TEST_SUITE_P(Flow, FlowRoutes, testing::ValuesIn(kRoutes),
                         [](const testing::TestParamInfo<Route>& info) { return info.param.name; });

// A save into a folder that cannot be written: the page stays open with
// the failure in its message line, and both it and the log name the
// save's own file, not a temporary one.
TEST_F(GameFlow, AFailedSaveStaysOnThePageWithItsMessage) {
  // A saves folder that cannot be written, so the save at tick 7 fails.
  const kit::UnreadableFolder saves(folder.path(), "gesperrt");
  const std::string expected = "Datei nicht schreibbar: " + saves.path + "/save01.sav";
  screens->titleAnswers[1] = kStart;
  screens->slotAnswers[7] = {2, 0, "Eins"};
  std::unique_ptr<GameMode> mode = start([&](GameOptions& o) {
    o.savesDir = saves.path;
    o.input = "ticks,5;chronicler";
  });
  // Every frame must run on: a failed save does not end the run.
  for (int frame = 0; frame < 10; ++frame) ASSERT_TRUE(mode->runFrame());
  EXPECT_EQ(mode->flow().state, kFlowSave);
  // The log and the page's message each name the failure exactly once, with save01.sav's own path.
  EXPECT_EQ(countOf(log.lines(), "Speichern: " + expected), 1) << joined(log.lines());
  EXPECT_EQ(countOf(screens->calls, "slots message " + expected), 1) << joined(screens->calls);
  mode->finish();
}

// The player's values from the options pages, out of range where they can
// be.
SettingsOptions playerOptions() {
  // Brightness 150, dialog mode 3 and music volume -5 lie outside what the settings take.
  SettingsOptions o;
  o.brightness = 150;
  o.energyDisplayAlways = false;
  o.dialogMode = 3;
  o.leftHandedMouse = true;
  o.effectsVolume = 50;
  o.musicVolume = -5;
  o.speechVolume = 100;
  return o;
}

// The same values as the settings take them.
SettingsOptions clampedOptions() {
  // Brightness clamps to 100 and music volume to 0, while dialog mode 3 becomes 0.
  SettingsOptions o = playerOptions();
  o.brightness = 100;
  o.dialogMode = 0;
  o.musicVolume = 0;
  return o;
}

// A component as the brightness table shows it: 255 × (c / 255)^g with
// g = 2^((50 − b) / 50), rounded.
std::uint32_t brightened(std::uint32_t c, int brightness) {
  // Worked: brightness 100 gives g = 2^-1 = 0.5, so grey 0x80 becomes 255 × sqrt(128/255) ≈ 180.7,
  // rounded to 181.
  const double g = std::pow(2.0, (50.0 - brightness) / 50.0);
  return static_cast<std::uint32_t>(std::lround(255.0 * std::pow(c / 255.0, g)));
}

// Options changed on the title menu's pages reach the settings (clamped),
// both menus (title first), the picture's brightness and the mixer's gains;
// the settings file is rewritten only when the run uses one.
TEST_F(GameFlow, OptionsOfTheTitleMenuReachEverything) {
  // Runs once with a settings file in use and once without; each pass removes the file and builds
  // fresh scripted screens, since start moves them into the game mode.
  for (const bool iniInUse : {true, false}) {
    SCOPED_TRACE(iniInUse);
    std::filesystem::remove(folder.file("halvex.ini"));
    ownedScreens_ = std::make_unique<ScriptedScreens>();
    screens = ownedScreens_.get();
    // The title menu reports changed options at tick 2.
    screens->titleAnswers[2] = kOptionsChanged;
    game::test::CallLines soundCalls;
    halvex::test::RecordingSoundOutput output(soundCalls);
    Mixer channels(Mixer::kDefaultRate);
    sound = &output;
    mixer = &channels;
    std::unique_ptr<GameMode> mode = start([&](GameOptions& o) {
      o.iniGiven = iniInUse;
      // A screenshot at tick 3 shows the title menu after the options took effect.
      o.shotTick = 3;
      o.shotPath = folder.file("titel.bmp");
    });
    // The options the title page hands over at tick 2; set after start, through the raw screens
    // pointer.
    screens->title->edits[2] = playerOptions();
    for (int frame = 0; frame < 4; ++frame) ASSERT_TRUE(mode->runFrame());

    EXPECT_EQ(mode->settings().options, clampedOptions());
    ASSERT_FALSE(screens->title->optionsSet.empty());
    EXPECT_EQ(screens->title->optionsSet.back(), clampedOptions());
    ASSERT_FALSE(screens->gameOptions->optionsSet.empty());
    EXPECT_EQ(screens->gameOptions->optionsSet.back(), clampedOptions());
    // The title gets its options twice and the game's options pages once, title first.
    EXPECT_TRUE(inOrder(screens->calls, {"title setOptions", "title setOptions", "options setOptions"}))
        << joined(screens->calls);
    EXPECT_FALSE(screens->gameOptions->background);

    // Grey 0x80 at brightness 100 comes out as 181 in each component.
    const std::uint32_t grey = brightened(0x80, 100);
    const std::string shot = kit::readText(folder.file("titel.bmp"));
    const kit::BmpPicture picture = kit::readBmp(std::vector<std::uint8_t>(shot.begin(), shot.end()));
    ASSERT_EQ(picture.width, 640);
    EXPECT_EQ(picture.at(0, 0), grey << 16 | grey << 8 | grey) << "the menu's grey through the table";

    // Volume 50 gives a gain of 0.25, not 0.5; 0 gives 0 and 100 gives 1.
    EXPECT_EQ(channels.channelGain(SoundChannel::Effects), 0.25f);
    EXPECT_EQ(channels.channelGain(SoundChannel::Music), 0.0f);
    EXPECT_EQ(channels.channelGain(SoundChannel::Speech), 1.0f);

    const bool written = std::filesystem::exists(folder.file("halvex.ini"));
    EXPECT_EQ(written, iniInUse);
    if (written) {
      const std::string text = kit::readText(folder.file("halvex.ini"));
      // The settings file uses CRLF line endings and stores the clamped brightness.
      EXPECT_NE(text.find("\r\nhelligkeit=100\r\n"), std::string::npos) << text;
      EXPECT_NE(text.find("\r\nlautstaerke_effekte=50\r\n"), std::string::npos) << text;
    }
    mode->finish();
    // The game mode goes before the output and mixer it points to, which end with this pass; the
    // fixture's pointers are cleared with them.
    mode.reset();
    sound = nullptr;
    mixer = nullptr;
  }
}

// Inside the game the game menu opens the options pages on page 2 with the
// settings' values; changed values reach the running game, and back on
// page 0 the flow returns to the game menu.
TEST_F(GameFlow, OptionsInsideTheGameReachTheRunningGame) {
  // Start at tick 1, Escape at 5, and game menu answer 4 at 7 opens the options pages.
  screens->titleAnswers[1] = kStart;
  screens->gameMenuAnswers[7] = 4;
  std::unique_ptr<GameMode> mode = start([](GameOptions& o) { o.input = "ticks,5;key,esc"; });
  ScriptedMainMenu& options = *screens->gameOptions;
  SettingsOptions changed = mode->settings().options;
  changed.energyDisplayAlways = false;
  // At tick 9 the pages hand back changed options and report them; at tick 10 they return to page
  // 0, which leads back to the game menu.
  options.edits[9] = changed;
  options.answers[9] = kOptionsChanged;
  options.pages[10] = 0;
  for (int frame = 0; frame < 12; ++frame) ASSERT_TRUE(mode->runFrame());

  // Calls in order: the options pages get their values, open on page 2, then the title and the
  // options receive the changed values before the game menu resets.
  EXPECT_TRUE(inOrder(screens->calls, {"options setOptions", "options setPage 2", "title setOptions",
                                       "options setOptions", "gameMenu reset 0 1"}))
      << joined(screens->calls);
  ASSERT_NE(mode->session(), nullptr);
  // The running game's display flag follows energyDisplayAlways being false.
  EXPECT_FALSE(mode->session()->displayFlag);
  EXPECT_FALSE(mode->settings().options.energyDisplayAlways);
  EXPECT_TRUE(inOrder(log.lines(), {"Ablauf: Spielmenü (Takt 5)", "Ablauf: Optionen (Spiel) (Takt 7)",
                                    "Ablauf: Spielmenü (Takt 10)"}))
      << joined(log.lines());
  // Without iniGiven no settings file is written even when options change.
  EXPECT_FALSE(std::filesystem::exists(folder.file("halvex.ini"))) << "no settings file in use";
}

}  // namespace
}  // namespace halvex::game::test
