/*
 * Turns a loaded script file's data words into map records and then into map places. mapRecordsOf
 * steps through nine-word records, mapPlacesOf joins area and room into one lower-case key, and
 * readMapPlaces reads the file from the data root and runs both.
 */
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

std::vector<MapRecord> mapRecordsOf(const SctFile& file) {
  std::vector<MapRecord> records;
  const std::uint32_t count = file.dataWordCount();
  // The unsigned subtraction cannot wrap, because n only advances after nine words remained; with
  // 20 words, records start at 0 and 9, and the last two words stay unread.
  for (std::uint32_t n = 0; count - n >= kPlaceWords; n += kPlaceWords) {
    if (file.dataWord(n) == kEndOfPlaces) break;
    records.push_back({nameAt(file, n), nameAt(file, n + 1), file.dataWord(n + 2), nameAt(file, n + 3),
                       file.dataWord(n + 5), file.dataWord(n + 6)});
  }
  return records;
}

std::vector<MapPlace> mapPlacesOf(const SctFile& file) {
  std::vector<MapPlace> places;
  for (const MapRecord& record : mapRecordsOf(file)) {
    places.push_back({toLower(record.area) + "/" + toLower(record.room), record.label, record.door, record.x,
                      record.y});
  }
  return places;
}

std::vector<MapPlace> readMapPlaces(const DataRoot& dataRoot) {
  const ByteBuffer bytes = readFile(dataRoot.path(kMapPlacesFile));
  return mapPlacesOf(loadSct(viewOf(bytes)));
}

}  // namespace halvex::game
