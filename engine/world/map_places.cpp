#include "engine/world/map_places.h"

#include "common/files.h"

namespace halvex::game {
namespace {

constexpr std::uint32_t kPlaceWords = 9;
constexpr std::int32_t kEndOfPlaces = -1;

// The name that data word n points at.
std::string nameAt(const SctFile& file, std::uint32_t n) {
  return file.dataString(static_cast<std::uint32_t>(file.dataWord(n)));
}

}  // namespace

std::vector<MapPlace> mapPlacesOf(const SctFile& file) {
  std::vector<MapPlace> places;
  const std::uint32_t count = file.dataWordCount();
  for (std::uint32_t n = 0; count - n >= kPlaceWords; n += kPlaceWords) {
    if (file.dataWord(n) == kEndOfPlaces) break;
    MapPlace& place = places.emplace_back();
    place.room = toLower(nameAt(file, n)) + "/" + toLower(nameAt(file, n + 1));
    place.door = file.dataWord(n + 2);
    place.label = nameAt(file, n + 3);
    place.x = file.dataWord(n + 5);
    place.y = file.dataWord(n + 6);
  }
  return places;
}

std::vector<MapPlace> readMapPlaces(const DataRoot& dataRoot) {
  const ByteBuffer bytes = readFile(dataRoot.path(kMapPlacesFile));
  return mapPlacesOf(loadSct(viewOf(bytes)));
}

}  // namespace halvex::game
