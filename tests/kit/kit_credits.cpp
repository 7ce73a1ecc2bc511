/*
 * Makes the end credits of the kit game: picture pixels and palettes derived from the picture
 * number, the program tables for the credits executable, and the functions that write both into a
 * game folder. creditsPictureFile samples one of two painted coast canvases row by row, then
 * appends a 256-entry palette from creditsPaletteByte. kitCreditsTables turns the lines of
 * kitCreditsLines into steps in order: line feeds, an optional picture request, colour, placement
 * and text. kitCreditsLineFeeds counts the same feeds.
 */
#include "tests/kit/kit_credits.h"

#include <algorithm>

#include "tests/kit/demo_scenes.h"
#include "tests/kit/raw_writer.h"
#include "tests/kit/temp_folder.h"

namespace kit {

namespace {

constexpr int kCanvasWidth = 200;
constexpr int kCanvasHeight = 100;

// The scenes: the coast with the ship near the shore (even numbers) and
// far out at sea (odd numbers).
const Canvas& creditsScene(int number) {
  // Both canvases are painted once, on first use, and are shared by every picture after that.
  static const Canvas nearShore = demoCoast(kCanvasWidth, kCanvasHeight, 120);
  static const Canvas farOut = demoCoast(kCanvasWidth, kCanvasHeight, 190);
  return number % 2 == 0 ? nearShore : farOut;
}

}  // namespace

std::uint8_t creditsPictureIndex(int number, int x, int y) {
  // Coordinates wrap round the 200 × 100 canvas. "burg" at 160 × 100 reads only x 0..159, while
  // the 64 × 48 built-in pictures read the top-left corner.
  return creditsScene(number).at(x % kCanvasWidth, y % kCanvasHeight);
}

std::uint8_t creditsPaletteByte(int number, int i, int channel) {
  // Entry 0 is 0 in every channel for every number, so it is exempt from the warming.
  if (i == 0) return 0;
  // The text's colours light, from cream to near white; the scene's above.
  const int byte = i < kCreditsTextColours
                       ? (channel == 0 ? 150 : channel == 1 ? 140 : 110) + 3 * i
                       : kitDemoScenePalette()[3 * static_cast<std::size_t>(i) + static_cast<std::size_t>(channel)];
  // Each picture's own shade, a little warmer with every number.
  return static_cast<std::uint8_t>(channel == 0 ? std::min(255, byte + 4 * number) : byte);
}

std::uint32_t creditsPaletteColour(int number, int i) {
  // Red goes into bits 16 to 23, green into 8 to 15 and blue into 0 to 7, giving 0xRRGGBB.
  return std::uint32_t{creditsPaletteByte(number, i, 0)} << 16 | std::uint32_t{creditsPaletteByte(number, i, 1)} << 8 |
         creditsPaletteByte(number, i, 2);
}

std::vector<std::uint8_t> creditsPictureFile(const KitCreditsPicture& picture) {
  std::vector<std::uint8_t> pixels;
  // The outer loop runs over y, so pixels are stored row by row, width bytes per row.
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) pixels.push_back(creditsPictureIndex(picture.number, x, y));
  }
  std::vector<std::uint8_t> palette;
  // The palette always has 768 bytes, whatever the picture's size.
  for (int i = 0; i < 256; ++i) {
    for (int channel = 0; channel < 3; ++channel) palette.push_back(creditsPaletteByte(picture.number, i, channel));
  }
  return rawFile(rawPicture(static_cast<std::uint32_t>(picture.width), static_cast<std::uint32_t>(picture.height),
                            pixels, palette));
}

const std::vector<KitCreditsPicture>& kitCreditsPictures() {
  // Fields in order: name, file, number, x, y, width, height. "ende" keeps its file name without
  // an extension.
  static const std::vector<KitCreditsPicture> pictures = {
      {"burg", "levels/credit/burg.raw", 0, 40, 60, 160, 100},
      {"ende", "levels/credit/ende", 1, 420, 340, 200, 100},
  };
  return pictures;
}

const std::vector<KitCreditsLine>& kitCreditsLines() {
  // Centred, clear of "burg" on the left and "ende" on the right; the
  // left-aligned lines start right of "burg".
  static const std::vector<KitCreditsLine> lines = {
      {21, kKitCreditsColourOffset, true, "Tessivals Hafen"},
      {2, kKitCreditsColourOffset, true, "Eine Geschichte f\xFCr korvel"},
      {3, 0, true, "Die R\xE4ume, die Figuren"},
      {2, 0, true, "und ihre T\xF6ne schrieb"},
      {2, kKitCreditsColourOffset, true, "das Testdaten-Werkzeug."},
      {3, 0, false, "Der Alte auf der Kaimauer"},
      {2, 0, false, "wartet auf das Schiff."},
      {3, kKitCreditsColourOffset, true, "Der Markt ist wieder frei,"},
      {2, 0, true, "die R\xE4uber sind geschlagen."},
      {3, kKitCreditsColourOffset, true, "Danke f\xFCrs Spielen!"},
      {3, 0, true, "Ende"},
  };
  return lines;
}

int kitCreditsLineFeeds() {
  // The count starts at 1 for the opening line feed that kitCreditsTables pushes before any line.
  // The lines add 46, for 47 in all.
  int feeds = 1;
  for (const KitCreditsLine& line : kitCreditsLines()) feeds += line.feedsBefore;
  return feeds;
}

ExeCreditsTables kitCreditsTables() {
  ExeCreditsTables tables;
  for (const KitCreditsPicture& picture : kitCreditsPictures()) tables.pictures.push_back({picture.name, picture.x, picture.y});
  auto& program = tables.program;
  // The program opens with a line feed and then asks for picture 0, before the first line's own
  // feeds.
  program.push_back({0, 0, {}});
  program.push_back({4, 0, {}});
  for (std::size_t i = 0; i < kitCreditsLines().size(); ++i) {
    const KitCreditsLine& line = kitCreditsLines()[i];
    for (int k = 0; k < line.feedsBefore; ++k) program.push_back({0, 0, {}});
    if (i == kKitCreditsSecondPictureBefore) program.push_back({4, 1, {}});
    program.push_back({2, line.colourOffset, {}});
    // Both branches are spelled as ExeStep, so the conditional has a single type.
    program.push_back(line.centred ? ExeStep{1, 0, {}} : ExeStep{3, kKitCreditsLeftX, {}});
    program.push_back({6, 0, line.text});
  }
  // The end step follows the last line's text directly, with no feeds after it.
  program.push_back({5, 0, {}});
  return tables;
}

void addKitCredits(MinimalGameFolder& game) {
  // halvex.exe is written and listed in game.files by hand, while the pictures go through
  // addDataFiles.
  writeFileAt(game.folder + "/halvex.exe", creditsExe({kitCreditsTables()}));
  game.files.push_back("halvex.exe");
  std::vector<DataFile> files;
  for (const KitCreditsPicture& picture : kitCreditsPictures()) files.push_back({picture.file, creditsPictureFile(picture)});
  addDataFiles(game, files);
}

const std::vector<KitCreditsPicture>& builtInCreditsPictures() {
  static const std::vector<KitCreditsPicture> pictures = [] {
    const char* names[] = {"vemur", "mub", "quenalia", "tylak", "wesk", "halvex", "nerilune", "zelgurth", "halvex2"};
    const int places[][2] = {{0, 0}, {0, 171}, {200, 0}, {0, 0}, {160, 148}, {100, 10}, {0, 0}, {136, 0}, {0, 0}};
    std::vector<KitCreditsPicture> list;
    for (int n = 0; n < 9; ++n) {
      // Each picture's number is its index, 0 to 8, which selects its scene and how much its red
      // is raised. Every one is 64 × 48 and placed at its pair from places.
      list.push_back({names[n], std::string("levels/credit/") + names[n] + ".raw", n, places[n][0], places[n][1], 64, 48});
    }
    return list;
  }();
  return pictures;
}

void addBuiltInCreditsPictures(MinimalGameFolder& game) {
  std::vector<DataFile> files;
  for (const KitCreditsPicture& picture : builtInCreditsPictures()) files.push_back({picture.file, creditsPictureFile(picture)});
  addDataFiles(game, files);
}

}  // namespace kit
