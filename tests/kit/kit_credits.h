#pragma once
// The end credits of the kit game: halvex.exe in the game folder with
// tables of two pictures and a short text program, and the pictures under
// levels/credit/ ("burg.raw", and "ende" without an extension). A variant
// gives the nine pictures of the engine's built-in list instead.
//
// Pixel (x, y) of credits picture n is pixel (x mod 200, y mod 100) of a
// painted coast (demo_scenes.h): the ship near the shore for even n, far
// out for odd n; never one of the text's colours 0..31. Entry 0 of its
// palette is black (the page), entries 1 to 31 the text's light colours
// (150 + 3i, 140 + 3i, 110 + 3i), the others those of the scene palette;
// red raised by 4n (at most 255) in all but entry 0.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/kit/credits_exe.h"
#include "tests/kit/game_folder.h"

namespace kit {

struct KitCreditsPicture {
  std::string name;  // in the tables
  std::string file;  // below halvex/
  int number = 0;    // n of the pixel and palette rules
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

inline constexpr int kCreditsTextColours = 32;

std::uint8_t creditsPictureIndex(int number, int x, int y);
// Palette entry i of picture n as 0xRRGGBB, and one of its bytes (0 red,
// 1 green, 2 blue).
std::uint32_t creditsPaletteColour(int number, int i);
std::uint8_t creditsPaletteByte(int number, int i, int channel);
std::vector<std::uint8_t> creditsPictureFile(const KitCreditsPicture& picture);

// "burg" at (40, 60), 160 × 100, and "ende" at (420, 340), 200 × 100:
// both whole on the 640 × 480 page.
const std::vector<KitCreditsPicture>& kitCreditsPictures();

// A text line of the kit's program: the line feeds before it, its colour
// offset (the font's ink 15 plus it is one of the text's colours), centred
// on x 320 or left-aligned at kKitCreditsLeftX.
struct KitCreditsLine {
  int feedsBefore = 0;
  int colourOffset = 0;
  bool centred = true;
  std::string text;  // Latin-1
};

inline constexpr int kKitCreditsColourOffset = 16;
inline constexpr int kKitCreditsLeftX = 230;
// The line before which picture 1 is asked for, about half way.
inline constexpr std::size_t kKitCreditsSecondPictureBefore = 7;

// The credits a player reads, each line set by its own colour and
// placement steps: the first enters at the page's bottom at once, the
// following ones two or three line heights apart, so that lines are on the
// page until the end, which follows the last line. No blank follows one of
// "wWmMnN;.'", after which the credits move the pen: words stand one
// blank of the demo's font apart (demo_font.h).
const std::vector<KitCreditsLine>& kitCreditsLines();

// The program; L is the line height:
//   line feed (nothing before it is ever shown), picture 0
//   per line: its line feeds, (before line kKitCreditsSecondPictureBefore
//   picture 1), its colour offset, centred or left x, its text
//   the end, right after the last line
// The text after the k-th line feed lies at y = (k − 1)L − s.
ExeCreditsTables kitCreditsTables();
// The line feeds of the program, all before the end.
int kitCreditsLineFeeds();

// halvex.exe with kitCreditsTables() and the two pictures.
void addKitCredits(MinimalGameFolder& game);

// The nine pictures of the built-in list, each 64 × 48 with the numbers
// 0 to 8 in list order, as levels/credit/<name>.raw.
const std::vector<KitCreditsPicture>& builtInCreditsPictures();
void addBuiltInCreditsPictures(MinimalGameFolder& game);

}  // namespace kit
