#pragma once
// Save files for the tests of their reader. Layout, all numbers
// little-endian:
//   0  4  the bytes "RSAV"
//   4  4  format version (1)
//   8  4  chunk count (4)
//  12  …  chunks: 4 tag letters in reading order, u32 payload length, payload
//  end-4  u32 CRC-32 (reflected 0xEDB88320, preset and final inversion all
//         ones) of every byte before it
// Payloads: INFO string name (≤ 32 bytes), i64 saved-at seconds, string
// room "area/room", i64 tick; PREV u16 width, u16 height, width × height
// pixels of three bytes r, g, b; SESS the session state as it is; ITEM u32
// count, then five u32 words per record. A string is a u32 byte count and
// the bytes; an i64 its low word first.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/kit/byte_writer.h"

namespace kit {

// CRC-32 worked out bit by bit, without a table.
std::uint32_t crc32Bitwise(const Bytes& bytes);

struct KitSaveChunk {
  std::string tag;  // four letters
  Bytes payload;
  std::optional<std::uint32_t> length;  // written instead of the payload's length
};

struct KitSaveFile {
  std::string magic = "RSAV";
  std::uint32_t version = 1;
  std::optional<std::uint32_t> chunkCount;  // written instead of the number of chunks
  std::vector<KitSaveChunk> chunks;
  Bytes tail;                             // between the last chunk and the trailer
  std::optional<std::uint32_t> trailer;   // written instead of the CRC
};

Bytes saveFileBytes(const KitSaveFile& file);

Bytes saveInfoPayload(const std::string& name, std::int64_t savedAt, const std::string& room, std::int64_t tick);
// Pixels 0x00RRGGBB; the width and height written as given, whatever the
// number of pixels.
Bytes savePreviewPayload(std::uint16_t width, std::uint16_t height, const std::vector<std::uint32_t>& pixels);
Bytes saveItemPayload(const std::vector<std::array<std::uint32_t, 5>>& records);

// The four chunks in the engine's order: INFO of the name, time 0, the
// room and the tick; PREV of the picture; SESS of the session state; ITEM
// of the records.
struct KitSave {
  std::string name = "Kit";
  std::int64_t savedAt = 0;
  std::string room;
  std::int64_t tick = 0;
  std::uint16_t width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  Bytes session;
  std::vector<std::array<std::uint32_t, 5>> items;
};
KitSaveFile kitSaveFile(const KitSave& save);

// A snapshot of a kit room as the engine names it ("Schnappschuss " and
// the room), holding the room's session state of kitSessionState at that
// World tick, with a fresh game's items and a combat part without
// fighters.
KitSave kitRoomSnapshot(const std::string& room, std::int64_t tick);

// Ways to spoil a good save file.
enum class SaveDamage {
  Cut,                 // only the first 15 bytes
  ByteFlipped,         // one byte of the middle inverted
  WrongTrailer,        // the CRC plus one
  Version2,            // format version 2, checksum right
  ChunkCountTooHigh,   // one chunk more counted than there is
  PreviewTooLarge,     // PREV says one row more than its pixels
  ItemCountImpossible, // ITEM counts more records than its bytes hold
  BytesAfterLastChunk, // four bytes between the last chunk and the trailer
  NoInfo,              // the INFO chunk left out
  NoSession,           // the SESS chunk left out
};
// The file of the save with the damage; every damage but the first three
// keeps the checksum right.
Bytes damagedSaveFile(const KitSave& save, SaveDamage damage);

}  // namespace kit
