#pragma once
// The world map of the kit game: levels/pesmar.raw, a picture whose pixels
// tell where in the map they lie, so a drawn frame shows the scroll, and
// the global texts of the kit game's place labels ("Das Lager" has none,
// so its key shows) and of their rooms.
//
// Pixel (x, y) of the picture is palette entry
// (x / 16) % 64 + 64 × ((y / 16) % 4): every 16-pixel column of a 1024-wide
// map differs, and so do neighbouring 16-pixel rows. The picture's own
// palette gives entry i the colour (i, 255 − i, 0x80), none of which the
// base palette's dot colours use.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/kit/eng_file.h"
#include "tests/kit/game_folder.h"

namespace kit {

inline constexpr const char* kWorldMapPicture = "levels/pesmar.raw";
inline constexpr int kWorldMapWidth = 1024;
inline constexpr int kWorldMapHeight = 768;

// The palette entry of map pixel (x, y), and its colour as 0xRRGGBB.
std::uint8_t worldMapIndex(int x, int y);
std::uint32_t worldMapColour(int x, int y);

// The RAW file of a width × height map.
std::vector<std::uint8_t> worldMapFile(int width, int height);

// Label key → global text, in file order.
const std::vector<std::pair<std::string, std::string>>& kitWorldMapTexts();
// The rooms of the places with a text, named alike under their upper-cased
// room names, the keys the save pages look up: the harbour, the market
// and the hall. The camp has none, so its area and room show.
const std::vector<std::pair<std::string, std::string>>& kitRoomTexts();
// Adds both to the global texts.
void addKitWorldMapTexts(EngFile& global);

// Writes levels/pesmar.raw (1024 × 768) and lists it.
void addKitWorldMap(MinimalGameFolder& game);
// Writes it anew into the game folder, over the demo's painted map
// (demo_world_map.h), for tests that read the scroll from its pixels.
void writeKitWorldMap(const std::string& gameFolder);

}  // namespace kit
