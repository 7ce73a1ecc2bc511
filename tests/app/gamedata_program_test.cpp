// The game-data dump end to end: korvel -gamedata run on the kit's game
// folder without a display; its log, and its pictures compared with what
// the kit's own symbols and font glyphs give.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/korvel_run.h"
#include "tests/kit/bmp_file.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/demo_palette.h"
#include "tests/kit/demo_symbols.h"
#include "tests/kit/game_folder.h"
#include "tests/kit/kit_items.h"
#include "tests/kit/kit_sprites.h"

namespace {

constexpr std::uint32_t kBackground = 0x1E1E2D;
constexpr std::uint32_t kViewerBackground = 0x28283C;

std::vector<std::string> gameDataArgs(std::vector<std::string> args) {
  args.insert(args.begin(), {"-data", "spiel"});
  return args;
}

bool contains(const std::string& log, const std::string& text) { return log.find(text) != std::string::npos; }

// A picture worked out pixel by pixel; 0xFFFFFFFF where nothing is drawn.
struct Expected {
  int width, height;
  std::vector<std::uint32_t> pixels;

  Expected(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, 0xFFFFFFFF) {}

  void draw(const kit::SprPicture& image, int x, int y, const kit::PaletteBytes& palette) {
    for (int iy = 0; iy < image.height; ++iy) {
      for (int ix = 0; ix < image.width; ++ix) {
        const int px = x + image.offsetX + ix;
        const int py = y + image.offsetY + iy;
        if (image.at(ix, iy) >= 0 && px >= 0 && py >= 0 && px < width && py < height) {
          pixels[static_cast<std::size_t>(py) * width + px] = kit::paletteColour(palette, image.at(ix, iy));
        }
      }
    }
  }
};

// The kit's systfont: glyph c for the printable codes and a few Latin-1
// letters, 1 pixel apart; a blank or a code without a glyph advances 5.
struct KitSystFont {
  kit::KitSpriteSet set = kit::kitFontSet("systfont");
  int ascent = 0;

  KitSystFont() {
    for (const kit::SprPicture& glyph : set.images) {
      if (glyph.width > 1 || glyph.height > 1) ascent = std::max(ascent, -glyph.offsetY);
    }
  }
  const kit::SprPicture* glyph(unsigned char c) const {
    const kit::SprPicture& image = set.images[c];
    return c == ' ' || (image.width <= 1 && image.height <= 1) ? nullptr : &image;
  }
  int advance(unsigned char c) const {
    const kit::SprPicture* g = glyph(c);
    return g == nullptr ? 5 : 1 + g->offsetX + g->width;
  }
  int width(const std::string& text) const {
    int w = 0;
    for (const char c : text) w += advance(static_cast<unsigned char>(c));
    return w;
  }
  void draw(Expected& picture, const std::string& text, int x, int y, const kit::PaletteBytes& palette) const {
    for (const char ch : text) {
      const auto c = static_cast<unsigned char>(ch);
      if (const kit::SprPicture* g = glyph(c)) picture.draw(*g, x, y + ascent, palette);
      x += advance(c);
    }
  }
};

TEST(GameDataProgram, LogsEverythingWithoutAWindow) {
  // No -quit: a window would need a display, which the run does not have.
  const KorvelRun run(writeDemoGameInSpiel, gameDataArgs({"-gamedata"}));
  ASSERT_EQ(run.result.exitCode, 0) << run.result.standardError << run.log;
  const char* lines[] = {
      "halvex.exe Spieldaten (all), Daten: spiel, geladen in ",
      "\nSpieldaten: 16 Figurenordner, 110 Gegenstände, 8 Zauber, 106 Gegnertypen, 165 Bewegungsplätze, "
      "5 Angriffsgruppen\n"
      "Raumskripte: 11 Dateien, 11 Gegenstandsaufrufe (1 nicht fest), 9 Gegenstandsnummern, 10 Gegnernummern, "
      "23 Figurennamen, 3 Animationsnamen\n"
      "set_char_lvl: Stufen 3x1 5x1 10x1  in demo/gang keller/gruft ovlen/halle \n"
      "gen_anim Platz   0 Stand        stehen\n",
      "\ngen_anim Angriff 4.27 Wirbel     spezialangriff     262171 ",
      "\nFigur held: Modell chars/held/held.chr, Skript chars/held/held.sct\n",
      "\nGegenstand   4 Schlüssel     schluessel ITEM_KEY  \"Schlüssel zur Halle\" Modell chars/items/schluessel.chr Symbol c_items 1 "
      "(Wert 362) Kat -3.3 Art 13\n",
      "\nextra.sct: 0=Pfeil 1=Feuerpfeil 2=Feuerball 3=Eiszapfen 4=Giftblase \nZauber 0 feuerkugel ",
      "\nGegner   1 Mgoblin_1!!  ",
      "\nRegel: Zauber feuerkugel: Kosten fern 1/2/3, Fläche 4/5/6, Schaden fern 0/2/2, Fläche 16/17/17\n",
      "\nRegel: Stufe 5 ab 2000 Erfahrung\n",
  };
  for (const char* line : lines) EXPECT_TRUE(contains(run.log, line)) << line << "\n" << run.log;
  EXPECT_FALSE(contains(run.log, "Ansicht")) << run.log;
}

TEST(GameDataProgram, ViewsWithoutAWindow) {
  struct Case {
    std::vector<std::string> args;
    std::string present, absent;
  };
  const Case cases[] = {
      // "-quit" is not the view: every listing, and the mode returns at once.
      {{"-gamedata", "-quit", "30"}, "\nRegel: Stufe 2 ab 200 Erfahrung\n", "Ansicht"},
      {{"-gamedata", "nichts"}, "set_char_lvl: ", "Gegenstand "},
      {{"-gamedata", "spells"}, "\nZauber 4 schluessel ", "Gegenstand "},
  };
  for (const Case& c : cases) {
    const KorvelRun run(writeDemoGameInSpiel, gameDataArgs(c.args));
    EXPECT_EQ(run.result.exitCode, 0) << c.args[1] << "\n" << run.result.standardError;
    EXPECT_TRUE(contains(run.log, c.present)) << c.args[1] << "\n" << run.log;
    EXPECT_FALSE(contains(run.log, c.absent)) << c.args[1] << "\n" << run.log;
  }
}

TEST(GameDataProgram, BadOptionsEndTheMode) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"-gamedata", "-frob"}, "Fehler: unbekannte Option -frob\n"},
      {{"-gamedata", "-quit"}, "Fehler: Wert fehlt nach -quit\n"},
  };
  for (const auto& [args, message] : cases) {
    const KorvelRun run(writeDemoGameInSpiel, gameDataArgs(args));
    EXPECT_EQ(run.result.exitCode, 1) << message;
    EXPECT_TRUE(contains(run.result.standardError, message)) << run.result.standardError;
  }
}
}  // namespace

namespace {

TEST(GameDataProgram, ItemPage) {
  const KorvelRun run(writeDemoGameInSpiel, gameDataArgs({"-gamedata", "items", "-shot", "i.bmp", "-quit", "1.5"}));
  ASSERT_EQ(run.result.exitCode, 0) << run.result.standardError << run.log;
  EXPECT_TRUE(contains(run.log, "\nBild gespeichert: i.bmp\n")) << run.log;
  EXPECT_FALSE(contains(run.log, "\nZauber ")) << run.log;  // the item listing only
  const kit::BmpPicture shot = kit::readBmp(run.fileBytes("i.bmp"));
  ASSERT_EQ(shot.width, 1024);
  ASSERT_EQ(shot.height, 768);

  // Ten columns of 102 pixels and rows of 58; the kit game's 110 items lie
  // in the first eleven rows, each symbol centred at (column + 51, row + 22),
  // the number and name at (column + 1, row + 42), cut until they fit 100
  // pixels. Of the arena's weapons only the sabre has a symbol, the missile
  // weapons none, of the rule items the belt potion, the chest's shield,
  // the store key and the gold.
  const kit::PaletteBytes palette = kit::kitDemoPalette();
  const KitSystFont font;
  struct Item {
    const char* sheet;
    int symbol;
    std::string name;
  };
  std::vector<Item> items = {{"p_main", 1, "Feuerkugel"},
                             {"p_main", 6, "Eiskugel"},
                             {"p_pack", 6, "Schwert"},
                             {"p_misc", 0, "Bogen"},
                             {"c_items", 1, "Schl\xFCssel zur Halle"}};
  items.resize(16, Item{nullptr, 0, ""});
  items.insert(items.end(), {{"p_pack", 6, "S\xE4" "bel"}, {nullptr, 0, "Streitaxt"}, {nullptr, 0, "Rundschild"}});
  // The rule items (kit_items.h) by their texts.
  items.resize(110, Item{nullptr, 0, ""});
  const std::vector<std::pair<int, const char*>> ruleItems = {
      {5, "S\xE4urekugel"}, {6, "Zeitkugel"},  {7, "Lichtkugel"},  {9, "Messer"},      {10, "Langbogen"},
      {12, "Wurfaxt"},      {13, "Bombe"},     {19, "Kampfring"},   {20, "Donnerstab"}, {21, "Heiltrank"},
      {22, "Manatrank"},    {23, "Krafttrank"}, {24, "Phiole"},     {25, "Brot"},       {26, "Siegel"},
      {27, "Salbe"},        {28, "Kiesel"},    {29, "Lederschild"}, {30, "Kn\xFCppel"}, {48, "Holzschild"},
      {60, "Schl\xFCssel zum Lager"}, {61, "Siegelbrecher"},  // 61's symbol lies beyond the kit's sheet
      {83, "Manastein"},    {85, "Gold"},      {108, "Pfeile"},     {109, "Feuerpfeile"}};
  for (const auto& [index, name] : ruleItems) items[static_cast<std::size_t>(index)].name = name;
  items[kit::kKitBeltPotion] = {"p_pack", 2, "Salbe"};  // the rule items with a symbol
  items[kit::kKitHealingPotion] = {"p_pack", 0, "Heiltrank"};
  items[kit::kKitKnives] = {"p_misc", 1, "Messer"};
  items[kit::kKitStoreKey].sheet = "c_items";
  items[kit::kKitStoreKey].symbol = 5;
  items[kit::kKitChestShield] = {"c_items", 8, "Lederschild"};
  items[halvex::kMoneyItem] = {"c_items", 6, "Gold"};
  items[40].name = "Langbogen";
  items[41].name = "Wurfmesser";
  items[42].name = "Wurfaxt";
  Expected expected(1024, 768);
  std::vector<std::string> labels;
  for (int k = 0; k < static_cast<int>(items.size()); ++k) {
    const int x = k % 10 * 102;
    const int y = k / 10 * 58;
    if (items[k].sheet != nullptr) {
      expected.draw(kit::demoSymbolSheet(items[k].sheet).images[items[k].symbol], x + 51, y + 22, palette);
    }
    std::string label = std::to_string(k) + " " + items[k].name;
    while (label.size() > 3 && font.width(label) > 100) label.pop_back();
    font.draw(expected, label, x + 1, y + 42, palette);
    labels.push_back(label);
  }
  EXPECT_NE(labels[4], "4 Schl\xFCssel zur Halle");  // the long name is cut
  EXPECT_EQ(labels[0], "0 Feuerkugel");
  int wrong = 0;
  for (int y = 0; y < 768; ++y) {
    for (int x = 0; x < 1024; ++x) {
      const std::uint32_t want = expected.pixels[static_cast<std::size_t>(y) * 1024 + x];
      wrong += shot.at(x, y) != (want == 0xFFFFFFFF ? kBackground : want);
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(GameDataProgram, AnimationSheet) {
  const KorvelRun run(writeDemoGameInSpiel, gameDataArgs({"-gamedata", "HELD", "-gamedata-sheet", "-shot", "s.bmp", "-quit", "1"}));
  ASSERT_EQ(run.result.exitCode, 0) << run.result.standardError << run.log;
  EXPECT_TRUE(contains(run.log, "\nFigur held: Modell chars/held/held.chr")) << run.log;
  EXPECT_TRUE(contains(run.log, "\n  Angr.    0 schneller hieb     Schlag       chars/held/schlag.anm")) << run.log;
  EXPECT_TRUE(contains(run.log, "\nAnsicht held: 9 Animationen\n")) << run.log;
  EXPECT_FALSE(contains(run.log, "\nAnimation 1/")) << run.log;  // nothing played
  const kit::BmpPicture shot = kit::readBmp(run.fileBytes("s.bmp"));
  ASSERT_EQ(shot.width, 640);

  // Cells of 128 × 120 in rows of five: the first nine hold a posed
  // figure on the viewer's background with two black labels, the rest of
  // the page stays clear.
  for (int c = 0; c < 20; ++c) {
    const int x = (c % 5) * 128;
    const int y = (c / 5) * 120;
    EXPECT_EQ(shot.at(x, y), kBackground) << c;
    if (c >= 9) {
      EXPECT_EQ(shot.at(x + 64, y + 60), kBackground) << c;
      continue;
    }
    EXPECT_EQ(shot.at(x + 1, y + 1), 0u) << c;         // the slot name's box
    EXPECT_EQ(shot.at(x + 1, y + 120 - 21), 0u) << c;  // the movement kind's box
    EXPECT_EQ(shot.at(x + 126, y + 118), kViewerBackground) << c;
    int figure = 0;
    for (int py = y + 20; py < y + 95; ++py) {
      for (int px = x + 1; px < x + 127; ++px) {
        const std::uint32_t p = shot.at(px, py);
        figure += p != kViewerBackground && p != 0u;
      }
    }
    EXPECT_GT(figure, 100) << c;
  }
}

TEST(GameDataProgram, PlaybackTakesOnePictureForEachAnimation) {
  // The name holds a "%s" besides the "%d": only the first "%d" is the
  // number, and nothing else is read as a format.
  const KorvelRun run(writeDemoGameInSpiel,
                      gameDataArgs({"-gamedata", "held", "-shot", "p%s_%d.bmp", "-gamedata-anim-s", "0.5", "-quit", "2"}));
  ASSERT_EQ(run.result.exitCode, 0) << run.result.standardError << run.log;
  EXPECT_TRUE(contains(run.log, "\nAnsicht held: 9 Animationen\n")) << run.log;
  EXPECT_TRUE(contains(run.log, "\nAnimation 1/9: Stand chars/anims/stand.anm (stehen)\n")) << run.log;
  EXPECT_TRUE(contains(run.log, "\nAnimation 2/9: Walk chars/held/walk.anm (gehen)\n")) << run.log;
  EXPECT_FALSE(contains(run.log, "Bild gespeichert")) << run.log;  // numbered pictures are not logged

  for (const char* name : {"p%s_0.bmp", "p%s_1.bmp"}) {
    ASSERT_TRUE(std::filesystem::exists(run.folder.file(name))) << name;
    const kit::BmpPicture picture = kit::readBmp(run.fileBytes(name));
    EXPECT_EQ(picture.width, 640);
    EXPECT_EQ(picture.at(4, 4), 0u) << name;  // the label's box
    EXPECT_EQ(picture.at(639, 479), kViewerBackground) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(run.folder.file("p%s_%d.bmp")));
  EXPECT_FALSE(std::filesystem::exists(run.folder.file("p%s_9.bmp")));
}

TEST(GameDataProgram, PlaybackInTheBackgroundEndsAfterTheLastPicture) {
  // Without -quit a background run ends once every animation has its
  // picture: 9 animations of 0.1 seconds.
  const KorvelRun run(writeDemoGameInSpiel, gameDataArgs({"-gamedata", "held", "-shot", "p%d.bmp", "-gamedata-anim-s", "0",
                                               "-background"}));
  ASSERT_EQ(run.result.exitCode, 0) << run.result.standardError << run.log;
  for (int i = 0; i < 9; ++i) {
    EXPECT_TRUE(std::filesystem::exists(run.folder.file("p" + std::to_string(i) + ".bmp"))) << i;
  }
  EXPECT_FALSE(std::filesystem::exists(run.folder.file("p9.bmp")));
}

}  // namespace

namespace {

TEST(GameDataProgram, AFolderWithoutTheGameEndsTheModeWithItsError) {
  // The program's own folder by default; it holds no game.
  const KorvelRun run({"-gamedata"});
  EXPECT_EQ(run.result.exitCode, 1);
  const std::string message = "Datei nicht lesbar: " + run.folder.path() + "/halvex/chars/anims/gen_anim.sct";
  EXPECT_EQ(run.log, "Fehler: " + message + "\n");
  EXPECT_TRUE(contains(run.result.standardError, "halvex.exe: " + message + "\n")) << run.result.standardError;
}

}  // namespace
