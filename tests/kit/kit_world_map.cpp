/*
 * Generates the kit world map picture, whose every pixel encodes its own place, and the global
 * texts for map labels and room names. worldMapIndex is the single formula behind both the written
 * picture and worldMapColour, so a test can predict a drawn pixel from map coordinates.
 * addKitWorldMap writes the file and lists it; writeKitWorldMap only writes it.
 */
#include "tests/kit/kit_world_map.h"

#include "tests/kit/raw_writer.h"
#include "tests/kit/temp_folder.h"

namespace kit {

// For (100, 40): 100 / 16 = 6 and 40 / 16 = 2, giving 6 + 128 = 134. A 1024-wide map has exactly
// 64 columns, and the row term repeats every 64 pixels.
std::uint8_t worldMapIndex(int x, int y) { return static_cast<std::uint8_t>((x / 16) % 64 + 64 * ((y / 16) % 4)); }

std::uint32_t worldMapColour(int x, int y) {
  const std::uint32_t i = worldMapIndex(x, y);
  // Entry 134 gives 0x86 red, 121 (0x79) green and 0x80 blue, that is 0x867980, the colour the
  // palette below stores for it.
  return i << 16 | (255 - i) << 8 | 0x80;
}

std::vector<std::uint8_t> worldMapFile(int width, int height) {
  std::vector<std::uint8_t> pixels;
  pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels.push_back(worldMapIndex(x, y));
  }
  std::vector<std::uint8_t> palette;
  // 256 RGB triplets, 768 bytes, entry i being (i, 255 − i, 0x80).
  for (int i = 0; i < 256; ++i) {
    palette.insert(palette.end(), {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i), 0x80});
  }
  return rawFile(rawPicture(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), pixels, palette));
}

const std::vector<std::pair<std::string, std::string>>& kitWorldMapTexts() {
  static const std::vector<std::pair<std::string, std::string>> texts = {
      {"Der Hafen", "Hafen von Tessival"},
      {"Der Markt", "Marktplatz"},
      {"Das Lager", "Lager von Ovlen"},
      {"Die Halle", "Die gro\xDF" "e Halle"},
      {"Die Gruft", "Die alte Gruft"},
  };
  return texts;
}

const std::vector<std::pair<std::string, std::string>>& kitRoomTexts() {
  static const std::vector<std::pair<std::string, std::string>> texts = {
      {"DOCKSIDE", "Hafen von Tessival"},
      {"MARKT", "Marktplatz"},
      {"HALLE", "Die gro\xDF" "e Halle"},
  };
  return texts;
}

void addKitWorldMapTexts(EngFile& global) {
  // The map labels go first, then the room names, each with the three middle fields empty.
  for (const auto& [key, text] : kitWorldMapTexts()) global.records.push_back({key, "", "", "", text});
  for (const auto& [key, text] : kitRoomTexts()) global.records.push_back({key, "", "", "", text});
}

void writeKitWorldMap(const std::string& gameFolder) {
  // Overwrites any picture already at this path.
  writeFileAt(gameFolder + "/halvex/" + kWorldMapPicture, worldMapFile(kWorldMapWidth, kWorldMapHeight));
}

void addKitWorldMap(MinimalGameFolder& game) {
  writeKitWorldMap(game.folder);
  game.files.push_back(std::string("halvex/") + kWorldMapPicture);
}

}  // namespace kit
