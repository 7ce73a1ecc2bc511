// The end credits in the program: korvel on the kit game, hidden, started
// from the title, the game ended by the input sequence. Screenshots show
// the kit credits' text and the first picture fading in; Escape skips to
// the title, and without it the credits end by themselves. A broken
// halvex.exe plays the built-in pictures; a missing picture ends the
// credits at once. Presses in the credits' first second, or begun before
// them, do not skip them.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/app/korvel_run.h"
#include "tests/kit/bmp_file.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/kit_credits.h"
#include "tests/ui/credits/credits_pixels.h"

namespace {

using halvex::test::creditsLineHeight;

// START on the title, a second of the game, then its end.
const std::vector<std::string> kToTheCredits = {"wait,1.5", "click,320,353", "wait,1", "end"};

// The number after "Takt " in the first line from `from` on that holds the
// text; -1 without.
long long tickOf(const std::string& log, const std::string& text, std::size_t from = 0) {
  const std::size_t at = log.find(text, from);
  if (at == std::string::npos) return -1;
  const std::size_t tick = log.find("Takt ", at);
  return tick == std::string::npos ? -1 : std::stoll(log.substr(tick + 5));
}

struct CreditsRunCase {
  const char* name;
  std::function<void(kit::MinimalGameFolder&)> change;  // of the kit game; may be empty
  std::vector<std::string> afterEnd;                    // the sequence after "end"
  std::vector<std::string> logParts;                    // in this order
  bool skipped;                                         // "Abspann übersprungen"
  // Checks the run's screenshots; started is the tick the credits began in.
  std::function<void(const KorvelRun&, long long started)> shots;
};

void PrintTo(const CreditsRunCase& c, std::ostream* out) { *out << c.name; }

kit::BmpPicture shotOf(const KorvelRun& run, const std::string& name) { return kit::readBmp(run.fileBytes(name)); }

// The credits' ticks done when the screenshot was taken.
long long creditsTicksAt(const KorvelRun& run, const std::string& shot, long long started) {
  return tickOf(run.log, "Bild gespeichert: " + shot + " (Abspann, ") - started;
}

void textShot(const KorvelRun& run, long long started) {
  const kit::BmpPicture shot = shotOf(run, "text.bmp");
  halvex::test::expectFirstCreditsLine([&shot](int x, int y) { return shot.at(x, y); },
                                       creditsTicksAt(run, "text.bmp", started));
}

// A picture every kReadableEvery ticks from the credits' second tick to
// their end.
constexpr int kReadableEvery = 90;
std::vector<std::string> readableShots() {
  std::vector<std::string> sequence = {"ticks,1"};
  const int end = 2 * kit::kitCreditsLineFeeds() * creditsLineHeight();
  for (int k = 2, n = 0; k < end; k += kReadableEvery, ++n) {
    sequence.push_back("shot,lesbar" + std::to_string(n) + ".bmp");
    sequence.push_back("ticks," + std::to_string(kReadableEvery - 1));
  }
  sequence.push_back("wait,5");
  return sequence;
}

// On each picture, every line of the program that lies whole on the page
// is readable, and there is one.
void readableShots(const KorvelRun& run, long long started) {
  for (int n = 0;; ++n) {
    const std::string name = "lesbar" + std::to_string(n) + ".bmp";
    if (run.log.find("Bild gespeichert: " + name) == std::string::npos) break;
    const long long k = creditsTicksAt(run, name, started);
    SCOPED_TRACE(name + " after " + std::to_string(k) + " ticks");
    const kit::BmpPicture shot = shotOf(run, name);
    int whole = 0;
    for (std::size_t i = 0; i < kit::kitCreditsLines().size(); ++i) {
      const kit::KitCreditsLine& line = kit::kitCreditsLines()[i];
      const long long y = halvex::test::creditsLineY(i, k);
      if (!halvex::test::creditsLineOnPage(line, y)) continue;
      ++whole;
      halvex::test::expectReadableCreditsLine([&shot](int x, int py) { return shot.at(x, py); }, line, y);
    }
    EXPECT_GT(whole, 0) << "no line to read";
  }
}

// Picture 0 fades in from black from the credits' tick 129 on, in steps of
// 1/128 of each palette byte: after j steps a byte B shows as j·B / 128,
// rounded down.
void fadeShot(const KorvelRun& run, long long started) {
  const long long k = creditsTicksAt(run, "fade.bmp", started);
  ASSERT_GE(k, 130);
  ASSERT_LE(k, 256);
  const long long j = k - 129;
  const kit::KitCreditsPicture& burg = kit::kitCreditsPictures().at(0);
  const kit::BmpPicture shot = shotOf(run, "fade.bmp");
  for (const auto& [px, py] : {std::pair{0, 0}, std::pair{100, 50}, std::pair{159, 99}}) {
    const int index = kit::creditsPictureIndex(0, px, py);
    std::uint32_t expected = 0;
    for (int channel = 0; channel < 3; ++channel) {
      expected = expected << 8 | static_cast<std::uint32_t>(j * kit::creditsPaletteByte(0, index, channel) / 128);
    }
    EXPECT_EQ(shot.at(burg.x + px, burg.y + py), expected) << px << "," << py << " after " << j << " steps";
  }
}

// The first built-in picture, "vemur" at (0, 0), faded in by tick 257.
void builtInShot(const KorvelRun& run, long long started) {
  const long long k = creditsTicksAt(run, "vemur.bmp", started);
  ASSERT_GE(k, 258);
  const kit::BmpPicture shot = shotOf(run, "vemur.bmp");
  EXPECT_EQ(shot.at(10, 10), kit::creditsPaletteColour(0, kit::creditsPictureIndex(0, 10, 10)));
  EXPECT_EQ(shot.at(63, 47), kit::creditsPaletteColour(0, kit::creditsPictureIndex(0, 63, 47)));
  EXPECT_EQ(shot.at(64, 47), kit::creditsPaletteColour(0, 0));
}

const CreditsRunCase kCreditsRuns[] = {
    {"ShownThenSkippedWithEscape",
     {},
     {"ticks,9", "shot,text.bmp", "ticks,180", "shot,fade.bmp", "key,esc", "wait,0.5"},
     {"Abspann übersprungen\nAblauf: Hauptmenü (Takt "},
     true,
     [](const KorvelRun& run, long long started) {
       textShot(run, started);
       fadeShot(run, started);
     }},
    // The end step follows the last line feed: the credits end in the
    // tick that has scrolled it as many line heights; until then they show
    // lines to read.
    {"ReadableUntilTheyEndByThemselves",
     {},
     readableShots(),
     {},
     false,
     [](const KorvelRun& run, long long started) {
       EXPECT_EQ(tickOf(run.log, "Ablauf: Hauptmenü", run.log.find("Ablauf: Abspann")),
                 started + 2 * kit::kitCreditsLineFeeds() * creditsLineHeight() + 1);
       readableShots(run, started);
     }},
    {"BrokenExePlaysTheBuiltInPictures",
     [](kit::MinimalGameFolder& game) {
       kit::writeFileAt(game.folder + "/halvex.exe", {'k', 'e', 'i', 'n'});
       kit::addBuiltInCreditsPictures(game);
     },
     {"ticks,299", "shot,vemur.bmp", "key,esc", "wait,0.5"},
     {"Abspann ohne Text, nur Bilder: keine EXE\n", "Abspann übersprungen\n"},
     true,
     builtInShot},
    // The tables are refused, and the built-in pictures are missing too.
    {"AMissingPictureEndsAtTheTitle",
     [](kit::MinimalGameFolder& game) { std::remove((game.folder + "/halvex/levels/credit/ende").c_str()); },
     {"wait,0.5"},
     {"Abspann ohne Text, nur Bilder: Bildtabelle passt nicht zu levels/credit\n", "Abspann: Datei nicht lesbar: ",
      "/levels/credit/vemur.raw\n", "Ablauf: Hauptmenü (Takt "},
     false,
     {}},
};

class CreditsRun : public testing::TestWithParam<CreditsRunCase> {};

TEST_P(CreditsRun, FromTheEndOfTheGameBackToTheTitle) {
  const CreditsRunCase& c = GetParam();
  const KorvelRun run(
      [&c](const std::string& folder) {
        kit::MinimalGameFolder game = kit::writeDemoGame(folder + "/spiel");
        if (c.change) c.change(game);
        std::string text;
        for (const std::string& line : kToTheCredits) text += line + "\n";
        for (const std::string& line : c.afterEnd) text += line + "\n";
        kit::writeFileAt(folder + "/credits.txt", std::vector<std::uint8_t>(text.begin(), text.end()));
      },
      {"-data", "spiel", "-shell", "-skipintro", "-input", "@credits.txt", "-speed", "16"});
  ASSERT_FALSE(run.result.timedOut) << run.log;
  EXPECT_EQ(run.result.exitCode, 0) << run.result.standardError << "\n--- log:\n" << run.log;

  // From the game on: the credits are made before the flow logs their state.
  std::size_t at = run.log.find("Ablauf: Spiel");
  ASSERT_NE(at, std::string::npos) << run.log;
  for (const std::string& part : c.logParts) {
    const std::size_t found = run.log.find(part, at);
    ASSERT_NE(found, std::string::npos) << part << "\n--- log:\n" << run.log;
    at = found + part.size();
  }
  EXPECT_NE(run.log.find("Ablauf: Hauptmenü", run.log.find("Ablauf: Spiel")), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("Abspann übersprungen") != std::string::npos, c.skipped) << run.log;
  if (c.shots) {
    const long long started = tickOf(run.log, "Ablauf: Abspann (Takt");
    ASSERT_GT(started, 0) << run.log;
    c.shots(run, started);
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, CreditsRun, testing::ValuesIn(kCreditsRuns),
                         [](const testing::TestParamInfo<CreditsRunCase>& info) { return std::string(info.param.name); });

// What skips the credits: presses of the input sequence around the game's
// end, then, a second later and past the credits' first second, a
// screenshot and Escape.
struct CreditsSkipCase {
  const char* name;
  std::vector<std::string> sequence;  // from the game's first second on; holds "end"
  bool skippedBeforeShot;
};

void PrintTo(const CreditsSkipCase& c, std::ostream* out) { *out << c.name; }

const CreditsSkipCase kCreditsSkips[] = {
    {"ClicksOfTheFightInTheFirstSecond",
     {"ctrlclick,120,280", "end", "ticks,8", "ctrlclick,120,280", "ticks,8", "click,320,300", "ticks,8",
      "ctrlclick,120,280"},
     false},
    {"KeysInTheFirstSecond", {"end", "key,esc", "ticks,8", "key,space", "ticks,8", "key,return", "ticks,8"}, false},
    {"APressBegunBeforeTheCredits", {"down,120,280", "end", "wait,1.2", "up"}, false},
    {"AClickAfterTheFirstSecond", {"end", "wait,1.1", "click,320,300"}, true},
    {"EscapeAfterTheFirstSecond", {"end", "wait,1.1", "key,esc"}, true},
};

class CreditsSkip : public testing::TestWithParam<CreditsSkipCase> {};

TEST_P(CreditsSkip, OnlyAPressAfterTheCreditsFirstSecond) {
  const CreditsSkipCase& c = GetParam();
  const KorvelRun run(
      [&c](const std::string& folder) {
        kit::writeDemoGame(folder + "/spiel");
        std::string text;
        for (const char* line : {"wait,1.5", "click,320,353", "wait,1"}) text += std::string(line) + "\n";
        for (const std::string& line : c.sequence) text += line + "\n";
        for (const char* line : {"wait,1", "shot,still.bmp", "key,esc", "wait,0.5"}) text += std::string(line) + "\n";
        kit::writeFileAt(folder + "/skip.txt", std::vector<std::uint8_t>(text.begin(), text.end()));
      },
      {"-data", "spiel", "-shell", "-skipintro", "-input", "@skip.txt", "-speed", "16"});
  ASSERT_FALSE(run.result.timedOut) << run.log;
  ASSERT_EQ(run.result.exitCode, 0) << run.result.standardError << "\n--- log:\n" << run.log;
  const std::size_t started = run.log.find("Ablauf: Abspann (Takt");
  ASSERT_NE(started, std::string::npos) << run.log;
  const std::size_t skipped = run.log.find("Abspann \xC3\xBC" "bersprungen\n", started);
  const std::size_t shot = run.log.find("Bild gespeichert: still.bmp (", started);
  ASSERT_NE(skipped, std::string::npos) << run.log;
  ASSERT_NE(shot, std::string::npos) << run.log;
  EXPECT_EQ(skipped < shot, c.skippedBeforeShot) << run.log;
  EXPECT_EQ(run.log.compare(shot, 37, "Bild gespeichert: still.bmp (Abspann,") == 0, !c.skippedBeforeShot) << run.log;
}

INSTANTIATE_TEST_SUITE_P(Presses, CreditsSkip, testing::ValuesIn(kCreditsSkips),
                         [](const testing::TestParamInfo<CreditsSkipCase>& info) { return std::string(info.param.name); });

}  // namespace
