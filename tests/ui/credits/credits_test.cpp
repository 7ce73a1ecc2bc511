// The credits on the kit's font and credits pictures, driven by programs
// given as tables: the layout per tick, when picture steps fire, the end,
// the palette fades (bytes worked out by hand) and the page drawn.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/data_root.h"
#include "engine/render/surface.h"
#include "engine/ui/credits/credits.h"
#include "tests/kit/demo_font.h"
#include "tests/kit/game_folder.h"
#include "tests/kit/kit_credits.h"
#include "tests/kit/temp_folder.h"
#include "tests/ui/credits/credits_pixels.h"

namespace halvex::test {
namespace {

// Program pieces.
std::vector<CreditsStep> lineFeeds(int n) { return std::vector<CreditsStep>(static_cast<std::size_t>(n), {0, 0, {}}); }
CreditsStep picture(std::int32_t n) { return {4, n, {}}; }
CreditsStep leftX(std::int32_t x) { return {3, x, {}}; }
CreditsStep colour(std::int32_t offset) { return {2, offset, {}}; }
CreditsStep text(const std::string& line) { return {6, 0, line}; }
const CreditsStep kCentre{1, 0, {}};
const CreditsStep kEnd{5, 0, {}};

std::vector<CreditsStep> program(const std::vector<std::vector<CreditsStep>>& pieces) {
  std::vector<CreditsStep> steps;
  for (const auto& piece : pieces) steps.insert(steps.end(), piece.begin(), piece.end());
  return steps;
}

// A minimal game folder with the demo's font "font" and the kit's two
// credits pictures: 0 "burg" (160 × 100), 1 "ende" (200 × 100).
class CreditsFolder {
 public:
  CreditsFolder() {
    kit::MinimalGameFolder game = kit::writeMinimalGameFolder(folder_.path());
    kit::addDemoFont(game);
    kit::addKitCredits(game);
  }
  // A kit picture placed by the tables.
  struct Place {
    int number = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
  };
  // Credits with the pictures in the order given, at their places.
  std::unique_ptr<Credits> creditsAt(const std::vector<Place>& places, std::vector<CreditsStep> steps) const {
    CreditsTable table;
    for (const Place& place : places) {
      const std::string& name = kit::kitCreditsPictures().at(static_cast<std::size_t>(place.number)).name;
      table.pictures.push_back({name, place.x, place.y});
    }
    table.program = std::move(steps);
    return std::make_unique<Credits>(DataRoot(folder_.path()), std::move(table));
  }
  // The same at the kit's own places (kit picture numbers).
  std::unique_ptr<Credits> credits(const std::vector<int>& pictures, std::vector<CreditsStep> steps) const {
    std::vector<Place> places;
    for (const int n : pictures) {
      const kit::KitCreditsPicture& p = kit::kitCreditsPictures().at(static_cast<std::size_t>(n));
      places.push_back({n, p.x, p.y});
    }
    return creditsAt(places, std::move(steps));
  }

 private:
  kit::TempFolder folder_;
};

void run(Credits& credits, int ticks) {
  for (int i = 0; i < ticks; ++i) credits.tick();
}

const int L = creditsLineHeight();

// ---------------------------------------------------------------- layout

struct LayoutCase {
  int ticks;  // tick() calls
  std::vector<std::pair<std::string, int>> firstLines;  // text and y
};

TEST(Credits, LayoutStartsAfterTheFirstLineFeedAndScrollsEverySecondTick) {
  const CreditsFolder folder;
  std::vector<std::vector<CreditsStep>> pieces = {{text("Vorher")}, lineFeeds(1), {text("A")}, lineFeeds(1), {text("B")}};
  for (int i = 0; i < 40; ++i) pieces.push_back({lineFeeds(1).front(), text("C")});
  pieces.push_back({kEnd});
  const std::vector<CreditsStep> steps = program(pieces);
  const LayoutCase cases[] = {
      {1, {{"A", 0}, {"B", L}}},          {2, {{"A", 0}, {"B", L}}},
      {3, {{"A", -1}, {"B", L - 1}}},     {2 * L, {{"A", 1 - L}, {"B", 1}}},
      {2 * L + 1, {{"B", 0}, {"C", L}}},  {2 * L + 3, {{"B", -1}, {"C", L - 1}}},
  };
  for (const LayoutCase& c : cases) {
    const std::unique_ptr<Credits> credits = folder.credits({0}, steps);
    EXPECT_EQ(credits->lineHeight(), L);
    run(*credits, c.ticks);
    const std::vector<CreditsLine>& lines = credits->pageLines();
    ASSERT_GE(lines.size(), c.firstLines.size()) << c.ticks;
    for (std::size_t i = 0; i < c.firstLines.size(); ++i) {
      EXPECT_EQ(*lines[i].text, c.firstLines[i].first) << c.ticks << " " << i;
      EXPECT_EQ(lines[i].y, c.firstLines[i].second) << c.ticks << " " << i;
    }
    // The page ends at the line height below 480: the last line laid out
    // is the last one above that.
    const int pageEnd = L + 480;
    EXPECT_LT(lines.back().y, pageEnd) << c.ticks;
    EXPECT_GE(lines.back().y + L, pageEnd) << c.ticks;
  }
}

// --------------------------------------------------------- picture steps

struct FadeCheck {
  int ticks;  // tick() calls
  std::int32_t state;
  std::int32_t next;
  std::int32_t current;
};

struct PictureStepCase {
  const char* name;
  std::vector<CreditsStep> program;
  std::vector<FadeCheck> checks;
};

void PrintTo(const PictureStepCase& c, std::ostream* out) { *out << c.name; }

// A change fired in tick T: fading out in ticks T..T+127, state 3 in
// T+128, fading in from T+129 to T+256, idle from T+257.
std::vector<PictureStepCase> pictureStepCases() {
  return {
      {"FirstStepFiresAtOnceAndOnlyOnce",
       program({lineFeeds(8), {picture(0)}, lineFeeds(60), {kEnd}}),
       {{1, 2, 0, -1}, {128, 2, 0, -1}, {129, 3, 0, -1}, {130, 4, 0, 0}, {257, 4, 0, 0}, {258, 0, 0, 0},
        // Still on the page until tick 16L, idle, already shown.
        {16 * L - 1, 0, 0, 0}}},
      // The lower step is the page's first picture step from tick 2L on,
      // while the fade runs; it fires in the first tick after the fade.
      {"WaitsForTheRunningFade",
       program({lineFeeds(1), {picture(0)}, lineFeeds(19), {picture(1)}, lineFeeds(60), {kEnd}}),
       {{2 * L + 1, 2, 0, -1}, {258, 0, 0, 0}, {259, 2, 1, 0}, {259 + 129, 4, 1, 1}}},
      // Idle from tick 258, but the upper step (shown) stays on the page
      // until tick 16L, and only the page's first picture step counts.
      {"TwoOnOnePageTheLowerWaitsForTheUpperToLeave",
       program({lineFeeds(8), {picture(0)}, lineFeeds(3), {picture(1)}, lineFeeds(60), {kEnd}}),
       {{258, 0, 0, 0}, {16 * L, 0, 0, 0}, {16 * L + 1, 2, 1, 0}}},
      {"AShownPictureNeverFiresAgain",
       program({lineFeeds(1), {picture(0)}, lineFeeds(19), {picture(0)}, lineFeeds(60), {kEnd}}),
       {{258, 0, 0, 0}, {600, 0, 0, 0}}},
      // -1 has a bit of its own: fades everything out over 256 ticks, and
      // the state then goes back to idle without a fade in.
      {"MinusOneFadesToBlackOnce",
       program({lineFeeds(1), {picture(-1)}, lineFeeds(19), {picture(-1)}, lineFeeds(60), {kEnd}}),
       {{1, 2, -1, -1}, {256, 2, -1, -1}, {257, 0, -1, -1}, {600, 0, -1, -1}}},
  };
}

class CreditsPictureSteps : public ::testing::TestWithParam<PictureStepCase> {};

TEST_P(CreditsPictureSteps, StateAtChosenTicks) {
  ASSERT_GT(16 * L, 258) << "the kit font's line height is too small for these programs";
  const CreditsFolder folder;
  const std::unique_ptr<Credits> credits = folder.credits({0, 1}, GetParam().program);
  int done = 0;
  for (const FadeCheck& check : GetParam().checks) {
    run(*credits, check.ticks - done);
    done = check.ticks;
    EXPECT_EQ(credits->fadeState(), check.state) << check.ticks;
    EXPECT_EQ(credits->nextPicture(), check.next) << check.ticks;
    EXPECT_EQ(credits->currentPicture(), check.current) << check.ticks;
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, CreditsPictureSteps, ::testing::ValuesIn(pictureStepCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------- end

TEST(Credits, FinishWhenTheEndStepHasLeftTheTop) {
  const CreditsFolder folder;
  // The end follows the fourth line feed: passed once 4L pixels scrolled.
  const std::unique_ptr<Credits> credits =
      folder.credits({0}, program({lineFeeds(1), {text("Letzte")}, lineFeeds(3), {kEnd}}));
  run(*credits, 8 * L);
  EXPECT_FALSE(credits->finished());
  EXPECT_EQ(credits->ticks(), 8 * L);
  credits->tick();
  EXPECT_TRUE(credits->finished());
  run(*credits, 5);
  EXPECT_EQ(credits->ticks(), 8 * L);

  // An end before the first line feed ends at once.
  const std::unique_ptr<Credits> empty = folder.credits({0}, {text("Nie"), kEnd});
  empty->tick();
  EXPECT_TRUE(empty->finished());
  EXPECT_EQ(empty->ticks(), 0);
}

// --------------------------------------------------------------- palette

struct ByteCheck {
  int tick;         // of the change, 1 = the tick that starts it
  int entry;
  int channel;      // 0 red, 1 green, 2 blue
  int value;
};

std::uint8_t displayedByte(const Credits& credits, int entry, int channel) {
  return credits.displayedPalette().rgb[static_cast<std::size_t>(3 * entry + channel)];
}

// A byte of the kit's credits palettes: picture n's entry, channel.
int kitByte(int picture, int entry, int channel) { return kit::creditsPaletteByte(picture, entry, channel); }

// Picture 0 "burg" to picture 1 "ende", started in tick 258 (see
// WaitsForTheRunningFade). Entry 200's red goes out to 0 over 128 ticks
// with step −B·65536/128 = −512 B, and from the change's tick 130 in to
// picture 1's byte with step 512 B'. Entry 31 is kept while fading out,
// then moves from its byte to picture 1's with step 512 (B' − B).
TEST(Credits, PaletteBytesOfAPictureChange) {
  const CreditsFolder folder;
  const std::unique_ptr<Credits> credits = folder.credits(
      {0, 1}, program({lineFeeds(1), {picture(0)}, lineFeeds(19), {picture(1)}, lineFeeds(60), {kEnd}}));
  constexpr int kStart = 258;
  const int out = kitByte(0, 200, 0);
  const int in = kitByte(1, 200, 0);
  const int kept = kitByte(0, 31, 0);
  const int next = kitByte(1, 31, 0);
  ASSERT_NE(kept, next);  // the text's colours change with the picture
  const auto fadeOut = [out](int t) { return (out * 65536 - t * out * 512) >> 16; };
  const auto fadeIn = [](int from, int to, int steps) { return (from * 65536 + steps * (to - from) * 512) >> 16; };
  const ByteCheck checks[] = {
      {1, 200, 0, fadeOut(1)},
      {1, 31, 0, kept},
      {64, 200, 0, fadeOut(64)},
      {128, 200, 0, 0},  // the last step gives the target
      {128, 31, 0, kept},
      {129, 200, 0, 0},  // the fade-out has ended: no step
      {130, 200, 0, fadeIn(0, in, 1)},
      {256, 200, 0, fadeIn(0, in, 127)},
      {256, 31, 0, fadeIn(kept, next, 127)},
      {256, 31, 1, kitByte(0, 31, 1)},  // equal in both pictures
      {257, 200, 0, in},
      {257, 31, 0, next},
  };
  int done = 0;
  for (const ByteCheck& c : checks) {
    run(*credits, kStart + c.tick - done);
    done = kStart + c.tick;
    EXPECT_EQ(displayedByte(*credits, c.entry, c.channel), c.value) << "tick " << c.tick << " entry " << c.entry;
  }
}

// Everything, colours 0..31 too, to black over 256 ticks: a byte B with
// step −B·65536/256 = −256 B.
TEST(Credits, MinusOneFadesEveryColourToBlack) {
  const CreditsFolder folder;
  const std::unique_ptr<Credits> credits =
      folder.credits({0}, program({lineFeeds(1), {picture(-1)}, lineFeeds(60), {kEnd}}));
  const auto fade = [](int byte, int t) { return (byte * 65536 - t * byte * 256) >> 16; };
  const int blue = kitByte(0, 31, 2);
  const int red = kitByte(0, 31, 0);
  const ByteCheck checks[] = {
      {1, 31, 2, fade(blue, 1)},
      {128, 31, 2, fade(blue, 128)},
      {128, 31, 0, fade(red, 128)},
      {255, 31, 2, fade(blue, 255)},
      {256, 31, 2, 0},
  };
  int done = 0;
  for (const ByteCheck& c : checks) {
    run(*credits, c.tick - done);
    done = c.tick;
    EXPECT_EQ(displayedByte(*credits, c.entry, c.channel), c.value) << "tick " << c.tick;
  }
  for (const std::uint8_t byte : credits->displayedPalette().rgb) ASSERT_EQ(byte, 0);
}

// --------------------------------------------------------------- drawing

struct GlyphCase {
  std::string line;
  std::int32_t x;             // left x of the line
  unsigned char glyph;        // the character checked
  std::int64_t pen;           // where its pen stands
  bool drawn;
};

std::int64_t penAfter(std::int64_t x, const std::string& text) {
  for (const char c : text) x += creditsAdvance(static_cast<unsigned char>(c));
  return x;
}

TEST(Credits, GlyphsShiftsAndEdges) {
  const CreditsFolder folder;
  const kit::SprPicture& a = creditsGlyph('a');
  const std::int32_t leftCut = -1 - a.offsetX;               // 'a' starts at x = −1
  const std::int32_t rightCut = 640 - a.width - a.offsetX;   // 'a' ends at x = 640
  const std::int32_t rightFits = rightCut - 1;
  std::vector<GlyphCase> cases;
  // The blank after these moves the next word 6 on, after these 6 back.
  for (const char c : std::string(".;'")) cases.push_back({std::string("a") + c + " b", 100, 'b', 0, true});
  for (const char c : std::string("nNmMwW")) cases.push_back({std::string("a") + c + " b", 100, 'b', 0, true});
  for (GlyphCase& c : cases) {
    const int shift = std::string(".;'").find(c.line[1]) != std::string::npos ? 6 : -6;
    c.pen = penAfter(100, c.line.substr(0, 3)) + shift;
  }
  cases.push_back({"ax b", 100, 'b', penAfter(100, "ax "), true});
  cases.push_back({"a.b", 100, 'b', penAfter(100, "a."), true});
  // Across the left edge: not drawn, but the pen moves on.
  cases.push_back({"ab", leftCut, 'a', leftCut, false});
  cases.push_back({"ab", leftCut, 'b', leftCut + creditsAdvance('a'), true});
  cases.push_back({"a", rightCut, 'a', rightCut, false});
  cases.push_back({"a", rightFits, 'a', rightFits, true});

  // Case i on the line at y = (i + 1)L.
  std::vector<std::vector<CreditsStep>> pieces = {lineFeeds(2), {colour(16)}};
  for (const GlyphCase& c : cases) pieces.push_back({leftX(c.x), text(c.line), lineFeeds(1).front()});
  // Far out to both sides: nothing drawn, and the pen's sums stay defined.
  pieces.push_back({leftX(2147483647), text("ab"), lineFeeds(1).front(), leftX(-2147483647 - 1), text("ab")});
  pieces.push_back({lineFeeds(1).front(), kCentre, colour(0), text("Mitte"), lineFeeds(40).front(), kEnd});
  const std::unique_ptr<Credits> credits = folder.credits({0}, program(pieces));
  credits->tick();
  Surface surface(640, 480);
  credits->draw(surface);
  const auto pixelAt = [&surface](int x, int y) { return surface.pixel(x, y); };

  // Ink 15 plus the colour offset 16: entry 31 of the first picture's
  // palette, which the page starts with.
  const std::uint32_t ink = kit::creditsPaletteColour(0, 31);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const GlyphCase& c = cases[i];
    EXPECT_TRUE(creditsGlyphAt(pixelAt, c.glyph, c.pen, static_cast<int>(i + 1) * L, ink, c.drawn)) << c.line << " " << c.x;
  }
  // The two lines far out, and the rows their glyphs would reach.
  const int farY = static_cast<int>(cases.size() + 1) * L;
  for (int y = farY - 9; y <= farY + L + 2; ++y) {
    for (int x = 0; x < 640; ++x) ASSERT_NE(surface.pixel(x, y), ink) << x << "," << y;
  }
  // Centred, with colour offset 0: entry 15.
  const int centreY = farY + 2 * L;
  ASSERT_LT(centreY, 470);
  const std::int64_t centreX = 320 - ((penAfter(0, "Mitte")) >> 1);
  EXPECT_TRUE(creditsGlyphAt(pixelAt, 'M', centreX, centreY, kit::creditsPaletteColour(0, 15)));
}

// "ende" placed across the page's right and bottom edges.
TEST(Credits, PictureCutAtTheRightAndBottomAndPageCentred) {
  const CreditsFolder folder;
  const std::unique_ptr<Credits> credits =
      folder.creditsAt({{1, 480, 400}}, program({lineFeeds(1), {picture(0)}, lineFeeds(60), {kEnd}}));
  run(*credits, 258);  // faded in
  Surface surface(800, 600);
  surface.clear(0x00FFFFFF);
  credits->draw(surface);
  const auto at = [&surface](int x, int y) { return surface.pixel(80 + x, 60 + y); };
  const auto pictureColour = [](int x, int y) {
    return kit::creditsPaletteColour(1, kit::creditsPictureIndex(1, x, y));
  };
  EXPECT_EQ(at(480, 400), pictureColour(0, 0));
  EXPECT_EQ(at(600, 450), pictureColour(120, 50));
  EXPECT_EQ(at(639, 479), pictureColour(159, 79));
  // Beside the picture and where a row cut too late would run on: entry 0.
  EXPECT_EQ(at(479, 400), kit::creditsPaletteColour(1, 0));
  EXPECT_EQ(at(0, 401), kit::creditsPaletteColour(1, 0));
  // Around the page: black.
  EXPECT_EQ(surface.pixel(0, 0), 0u);
  EXPECT_EQ(surface.pixel(799, 599), 0u);
  EXPECT_EQ(surface.pixel(79, 300), 0u);
}

}  // namespace
}  // namespace halvex::test
