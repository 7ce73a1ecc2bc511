#pragma once
// A minimal game folder: what the engine's 2D start-up reads. It grows into
// the synthetic game folder of the end-to-end tests.
//
//   fixed.pal, options.pal                      768-byte palettes
//   halvex/levels/global/global/global.eng      the global texts
//   halvex/levels/menu.raw                      the 640 × 480 menu picture
//   halvex/sprites/<font>.spr                   the six game fonts
//   halvex/sprites/mouse.spr                    the animated cursor
//   halvex/sprites/shadow.spr                   the blob shadow sheet

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/kit/eng_file.h"

namespace kit {

using PaletteBytes = std::array<std::uint8_t, 768>;

struct MinimalGameFolder {
  std::string folder;               // the game folder as given
  std::vector<std::string> files;   // every file written, relative to it, '/'-separated
  PaletteBytes fixedPalette{};      // the bytes of fixed.pal
  PaletteBytes optionsPalette{};    // the bytes of options.pal
  std::map<std::string, std::string> globalTexts;  // key → text (Latin-1), a later record winning
  std::vector<std::string> fontNames;
  std::vector<std::string> spriteSetNames;  // every set below sprites/, fonts included
};

// Entry i = (i, 3i mod 256, 255 − i): 256 different colours.
PaletteBytes kitFixedPalette();
// Entry index (its low byte) of a palette as 0x00RRGGBB.
std::uint32_t paletteColour(const PaletteBytes& palette, int index);
// Entry index (its low byte) of the fixed palette as 0x00RRGGBB.
std::uint32_t kitFixedColour(int index);
// Entry i = (255 − i, i, 5i mod 256).
PaletteBytes kitOptionsPalette();
// The global texts: two keyed records for the menu's save slots, a Latin-1
// word, a key given twice, and one event with its topic.
EngFile kitGlobalEng();

MinimalGameFolder writeMinimalGameFolder(const std::string& folder);

// A file of the data folder: its path below halvex/ and its bytes.
struct DataFile {
  std::string relative;
  std::vector<std::uint8_t> bytes;
};

// Writes each file to game.folder + "/halvex/" + relative and lists it in
// game.files.
void addDataFiles(MinimalGameFolder& game, const std::vector<DataFile>& files);

}  // namespace kit
