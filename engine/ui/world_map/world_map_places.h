#pragma once
// The places of the world map screen: the records of levels/map.sct, read
// with the same walk as the story state's places. The screen uses the
// label key and the dot; the names and the door stay unused here.

#include <vector>

#include "engine/script/sct_file.h"
#include "engine/world/map_places.h"

namespace halvex {

using WorldMapPlace = game::MapRecord;

// The places in file order; the file's errors ("Datenwort … außerhalb der
// Daten", "Zeichenkette ab Datenwort … ohne Nullbyte") are thrown.
inline std::vector<WorldMapPlace> loadWorldMapPlaces(const SctFile& file) { return game::mapRecordsOf(file); }

}  // namespace halvex
