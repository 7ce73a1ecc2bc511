// The end credits in the program: korvel on the kit game, hidden, started
// from the title, the game ended by the input sequence. Screenshots show
// the kit credits' text and the first picture fading in; Escape skips to
// the title, and without it the credits end by themselves. A broken
// halvex.exe plays the built-in pictures; a missing picture ends the
// credits at once.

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
  halvex::test::expectSecondCreditsLine([&shot](int x, int y) { return shot.at(x, y); },
                                        creditsTicksAt(run, "text.bmp", started));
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
    // The end step follows the 31st line feed: the credits end in the
    // tick that has scrolled it 31 line heights.
    {"EndByThemselves",
     {},
     {"wait,50"},
     {},
     false,
     [](const KorvelRun& run, long long started) {
       EXPECT_EQ(tickOf(run.log, "Ablauf: Hauptmenü", run.log.find("Ablauf: Abspann")),
                 started + 2 * kit::kKitCreditsLineFeeds * creditsLineHeight() + 1);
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

}  // namespace
