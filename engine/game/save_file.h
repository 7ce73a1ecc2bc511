#pragma once
// The save file: the bytes "RSAV", the format version 1 and the chunk
// count, then tagged chunks (a four-letter tag, a uint32 payload length,
// the payload), then the CRC-32 of everything before it. The engine writes
// INFO (name, time, room, tick), PREV (the picture), SESS (the session
// state) and ITEM (the item records) in this order; the reader takes them
// in any order, lets a later chunk of a tag overwrite an earlier one and
// skips tags it does not know. All numbers little-endian.
//
// Every fault is a runtime error beginning "Spielstand: ", or the byte
// views' out-of-range error.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/game/save_game.h"

namespace halvex::game {

// The whole file image, checksum included. The name is cut to its first 32
// bytes; a preview whose pixels are not width × height is written as none.
std::vector<std::uint8_t> serializeSaveGame(const SaveGame& save);

// Checks and reads a file image. With headerOnly the SESS and ITEM payloads
// are checked as chunks only and not copied.
SaveGame parseSaveContainer(const std::uint8_t* bytes, std::uint32_t length, bool headerOnly);

// The whole file read and parsed; readFile's errors pass on.
SaveGame readSaveFile(const std::string& path);

// Removes the temporary files that saves to the path by runs killed on the
// way left beside it: writeFile's own (".korvel-tmp-save01.sav.Ab12Cd")
// and those of the ".tmp" file older versions wrote first
// (".korvel-tmp-save01.sav.tmp.Ab12Cd"); only regular files of exactly
// these forms (removeWriteLeftovers). Nothing else is touched, a
// "save01.sav.tmp" neither.
void removeSaveLeftovers(const std::string& path);

// Writes the save to the path through writeFile: whole into a hidden
// temporary file beside it (flushed to disk), which then takes the path's
// name in one step, so an older save is replaced only once the new one is
// whole and no other name of the folder is used. What killed saves to the
// path left goes first (removeSaveLeftovers); the path's folder is made
// first when missing (one level). A failed write leaves the old file
// untouched and throws writeFile's error, which names the path.
void writeSaveFile(const std::string& path, const SaveGame& save);

}  // namespace halvex::game
