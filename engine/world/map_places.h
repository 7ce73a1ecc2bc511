#pragma once
// The places of the world map, read from the data script levels/map.sct:
// records of 9 data words (area, room, door, label, one word not read, the
// two words of the world map screen, two words not read), the first three
// names as data references. A record whose first word is -1 ends the list,
// and so does the end of the data before a whole record.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/data_root.h"
#include "engine/script/sct_file.h"

namespace halvex::game {

inline constexpr const char* kMapPlacesFile = "levels/map.sct";

// One record as the file holds it: the names with their case, the words
// the story state and the world map screen read.
struct MapRecord {
  std::string area;
  std::string room;
  std::int32_t door = 0;
  std::string label;  // a global text key
  std::int32_t x = 0;  // map pixels: the place's dot
  std::int32_t y = 0;

  bool operator==(const MapRecord&) const = default;
};

struct MapPlace {
  std::string room;  // "area/room", lower case
  std::string label;
  std::int32_t door = 0;  // where the party arrives
  std::int32_t x = 0;     // for the world map screen
  std::int32_t y = 0;

  bool operator==(const MapPlace&) const = default;
};

// The records of the file's data, in file order. A name word that points
// outside the data, or at a string without its zero byte, throws the
// file's errors.
std::vector<MapRecord> mapRecordsOf(const SctFile& file);
// The places of the file's data (mapRecordsOf, names joined in lower case).
std::vector<MapPlace> mapPlacesOf(const SctFile& file);
// Reads and parses levels/map.sct; the errors of readFile, loadSct and
// mapPlacesOf pass through.
std::vector<MapPlace> readMapPlaces(const DataRoot& dataRoot);

}  // namespace halvex::game
