#pragma once
// The command lists' part of a saved game's session state: a uint32 count,
// then one record per list in character-id order, little-endian. Since
// session version 15 a record holds every field of a CommandListState in
// its order: nine int32, three float32 and the stopped byte (49 bytes).
// Versions 7 to 14 held a short record: int32 character id, start address,
// program counter and counter, two flag bytes and the stopped byte; it is
// read as a list running from its start address, in phase 2 when either
// flag byte is set, else 1. Older versions have no such part.
//
// The reader gives the states for CommandLists::restore; it checks the
// count first ("Spielstand: Anzahl unplausibel" when it exceeds the bytes
// left / 16) and throws the byte views' out-of-range error for a record cut
// short.

#include <cstdint>
#include <vector>

#include "engine/core/byte_view.h"
#include "engine/world/command_lists.h"

namespace halvex::game {

inline constexpr std::int32_t kFirstCommandListVersion = 7;
inline constexpr std::int32_t kFirstFullCommandListVersion = 15;
inline constexpr std::uint32_t kCommandListRecordSize = 49;

// Appends the part of the states (CommandLists::snapshot) to out.
void writeCommandListPart(const std::vector<CommandListState>& states, std::vector<std::uint8_t>& out);

// Reads the part at the reader's position for a session of that version;
// nothing is read below version 7.
std::vector<CommandListState> readCommandListPart(ByteReader& reader, std::int32_t sessionVersion);

}  // namespace halvex::game
