#pragma once
// The name of a room as the save pages show it.

#include <functional>
#include <map>
#include <string>

namespace halvex::game {

// The global texts: key to text (Latin-1), as the AssetCache holds them.
using GlobalTexts = std::map<std::string, std::string, std::less<>>;

// "area/room": the text of ROOM (upper-cased byte by byte) when the texts
// hold one; else the text of AREA, or the area itself, followed by
// " (room)" when there is a room part.
std::string roomLabel(const GlobalTexts& texts, const std::string& roomName);

}  // namespace halvex::game
