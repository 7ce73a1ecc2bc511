// The game menu and the save and load pages in the program: korvel on the
// kit game through its menus, hidden, driven by an input sequence with
// screenshots: a save, a save over it after the question, a load, the way
// back to the title menu, and the game menu during a conversation.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/data_root.h"
#include "engine/render/asset_cache.h"
#include "engine/render/surface.h"
#include "tests/app/korvel_run.h"
#include "tests/kit/bmp_file.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/kit_room_scripts.h"
#include "tests/kit/temp_folder.h"
#include "tests/ui/text_pixels.h"

namespace {

// The logo film plays to its end (1.32 s); START; a walk; Escape; the game
// menu's SAVE; Return saves into slot 1; SAVE again, Up to slot 1, Return
// asks; Return replaces; LOAD, Return loads; Escape, MAIN, YES: the title.
// START again, the villager's talk, Escape during it with the pointer out
// of the way.
std::vector<std::string> saveLoadSequence() {
  return {"wait,1.5",       "click,320,353", "click,250,330", "wait,1",        "key,esc",
          "click,320,174",  "key,return",    "click,320,174", "key,up",        "key,return",
          "shot,replace.bmp", "key,return",  "click,320,212", "key,return",    "wait,0.5",
          "key,esc",        "click,320,288", "click,250,275", "wait,0.5",      "shot,title.bmp",
          "click,320,353",  "var," + std::to_string(kit::kKitScriptTalk) + ",1", "wait,1",
          "key,esc",        "move,630,470",  "shot,talk.bmp", "quit"};
}

void writeRun(const std::string& folder) {
  kit::writeDemoGame(folder + "/spiel");
  std::string text;
  for (const std::string& line : saveLoadSequence()) text += line + "\n";
  kit::writeFileAt(folder + "/saveload.txt", std::vector<std::uint8_t>(text.begin(), text.end()));
}

::testing::AssertionResult textIn(const kit::BmpPicture& picture, const halvex::Font& font,
                                  const halvex::Palette& palette, int x, int y, const std::string& text) {
  return halvex::test::textDrawnIn([&picture](int px, int py) { return picture.at(px, py); }, font, palette, x, y,
                                   text);
}

TEST(SaveLoadRun, SavesReplacesLoadsAndLeavesThroughTheMenus) {
  const KorvelRun run(writeRun, {"-data", "spiel", "-shell", "-skipintro", "-saves", "saves", "-input", "@saveload.txt",
                                 "-speed", "16"});
  ASSERT_FALSE(run.result.timedOut) << run.log;
  EXPECT_EQ(run.result.exitCode, 0) << run.result.standardError << "\n--- log:\n" << run.log;

  const std::string saved = "Spielstand 1 gespeichert: \"Hafen von Tessival\", tessival/dockside, Takt ";
  const std::size_t first = run.log.find(saved);
  ASSERT_NE(first, std::string::npos) << run.log;
  EXPECT_NE(run.log.find(saved, first + 1), std::string::npos) << "saved again over it\n" << run.log;
  const std::size_t loaded = run.log.find("Spielstand 1 geladen: \"Hafen von Tessival\", tessival/dockside, Takt ");
  ASSERT_NE(loaded, std::string::npos) << run.log;
  EXPECT_NE(run.log.find("Ablauf: Hauptmenü", loaded), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("Spielstand 2 gespeichert"), std::string::npos) << run.log;

  const halvex::DataRoot root(run.folder.file("spiel"));
  halvex::AssetCache assets(root);
  const halvex::Font& font = *assets.font("font");
  const halvex::Font& small = *assets.font("systfont");
  const std::uint32_t frame = assets.basePalette().colour(9);

  // The question before replacing: its box and frame, its text in BROWN,
  // its buttons.
  const kit::BmpPicture replace = kit::readBmp(run.fileBytes("replace.bmp"));
  EXPECT_EQ(replace.at(120, 230), frame);
  EXPECT_EQ(replace.at(519, 339), frame);
  const std::string question = assets.text("REPLACE");
  EXPECT_NE(question, "REPLACE");
  EXPECT_TRUE(textIn(replace, small, *assets.tintedPalette(2), (640 - small.textWidth(question)) / 2, 250, question));
  EXPECT_TRUE(textIn(replace, font, *assets.tintedPalette(0), 190 + (120 - font.textWidth("Ja")) / 2,
                     290 + (30 - font.lineHeight() - 2) / 2, "Ja"));
  EXPECT_TRUE(textIn(replace, small, *assets.tintedPalette(0), 40, 390, "Name: Hafen von Tessival_"));

  // Back on the title menu: its START caption.
  const kit::BmpPicture title = kit::readBmp(run.fileBytes("title.bmp"));
  EXPECT_TRUE(textIn(title, font, *assets.tintedPalette(0), 170 + (300 - font.textWidth("Neues Spiel")) / 2,
                     338 + (30 - font.lineHeight() - 2) / 2, "Neues Spiel"));

  // During the talk the game may not be saved: SAVE in PURPLE1 under the
  // pointer, the game menu's frame around its box.
  const kit::BmpPicture talk = kit::readBmp(run.fileBytes("talk.bmp"));
  EXPECT_TRUE(textIn(talk, font, *assets.tintedPalette(6), 190 + (260 - font.textWidth("Speichern")) / 2,
                     158 + (32 - font.lineHeight() - 2) / 2, "Speichern"));
  EXPECT_EQ(talk.at(170, 105), frame);
}

}  // namespace
