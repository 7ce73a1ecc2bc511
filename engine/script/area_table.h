#pragma once
// The areas and rooms of the game, read straight from the data area of
// levels/levels.sct without running it.
//
// The table in the data area: area rows of 4 words (a reference to the
// area's name, a reference to its room list, two words not read), ended by
// a row whose first word is 0; a room list of rows of 16 words (a reference
// to the room's name, then the room's 15 initial per-room words for the
// keys 4, 8, ..., 60), ended likewise. A reference word is a data word
// listed among the file's data references.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/data_root.h"
#include "engine/script/sct_file.h"
#include "engine/script/table_budget.h"

namespace halvex {

inline constexpr const char* kAreaTableFile = "levels/levels.sct";

struct RoomEntry {
  std::string name;       // as stored
  std::string lowerName;  // A to Z lowered
  std::array<std::int32_t, 15> initialWords{};
};

struct AreaEntry {
  std::string name;
  std::string lowerName;
  std::vector<RoomEntry> rooms;  // the position is the room index of exits
};

// The position of an area is the area index of exits.
using AreaTable = std::vector<AreaEntry>;

// Reads levels/levels.sct and finds its table. Throws the errors of
// readFile and loadSct, and "levels.sct: keine Gebietstabelle gefunden".
AreaTable loadAreaTable(const DataRoot& dataRoot);

// The table of a parsed levels.sct: the first candidate that reads as a
// table. A candidate is a statement of a script's own statement list that
// assigns a lone data address to a game variable. All candidates together
// may read 65,536 room rows and 16 MiB of names; past that, or without a
// table, throws "levels.sct: keine Gebietstabelle gefunden".
AreaTable findAreaTable(const SctFile& file);

// Reads the candidate table at data word first into out; false, with out
// unchanged, when it is none or the budget runs out. A string without its
// NUL throws the error of SctFile::dataString.
bool readAreaTable(const SctFile& file, std::uint32_t first, AreaTable& out, TableBudget& budget);
bool readAreaTable(const SctFile& file, std::uint32_t first, AreaTable& out);

// Whether data word index is listed among the file's data references.
bool isDataRefWord(const SctFile& file, std::uint32_t index);

}  // namespace halvex
