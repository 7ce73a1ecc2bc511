/*
 * Builds save-file images for reader tests. The payload builders encode the INFO, PREV and ITEM
 * contents, kitSaveFile puts them in order with the SESS bytes, and saveFileBytes writes the
 * magic, version, chunk count, chunks, tail and a bitwise CRC-32 trailer over every earlier byte.
 * The optional fields of KitSaveFile replace a counted value, so damagedSaveFile can spoil one
 * part while saveFileBytes still computes the CRC over the bytes actually written. kitRoomSnapshot
 * fills a KitSave from a session state.
 */
#include "tests/kit/save_file_writer.h"

#include <algorithm>
#include <utility>

#include "tests/kit/byte_out.h"
#include "tests/kit/combat_part_writer.h"
#include "tests/kit/item_block_writer.h"
#include "tests/kit/session_state_writer.h"

namespace kit {
namespace {

void appendText(Bytes& out, const std::string& text) { out.insert(out.end(), text.begin(), text.end()); }

// A u32 byte count, then the bytes, with no terminator; "ab" becomes 02 00 00 00 61 62.
void appendString(Bytes& out, const std::string& text) {
  appendU32Le(out, static_cast<std::uint32_t>(text.size()));
  appendText(out, text);
}

// Two's-complement bits, low word first, so −1 becomes eight 0xFF bytes.
void appendI64(Bytes& out, std::int64_t value) {
  const auto bits = static_cast<std::uint64_t>(value);
  appendU32Le(out, static_cast<std::uint32_t>(bits & 0xFFFFFFFFu));
  appendU32Le(out, static_cast<std::uint32_t>(bits >> 32));
}

// Gives the first chunk with the tag, or nullptr; kitSaveFile always adds PREV and ITEM, so
// damagedSaveFile finds them.
KitSaveChunk* findChunk(KitSaveFile& file, const std::string& tag) {
  for (KitSaveChunk& chunk : file.chunks) {
    if (chunk.tag == tag) return &chunk;
  }
  return nullptr;
}

// Removes every chunk with the tag, not just the first.
void dropChunk(KitSaveFile& file, const std::string& tag) {
  std::erase_if(file.chunks, [&](const KitSaveChunk& chunk) { return chunk.tag == tag; });
}

}  // namespace

// Reflected CRC-32 that shifts right and xors 0xEDB88320 when the low bit falls out; for the bytes
// of "123456789" it gives the standard check value 0xCBF43926.
std::uint32_t crc32Bitwise(const Bytes& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const std::uint8_t byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1u) != 0 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
  }
  return crc ^ 0xFFFFFFFFu;
}

Bytes saveFileBytes(const KitSaveFile& file) {
  Bytes out;
  appendText(out, file.magic);
  appendU32Le(out, file.version);
  appendU32Le(out, file.chunkCount.value_or(static_cast<std::uint32_t>(file.chunks.size())));
  for (const KitSaveChunk& chunk : file.chunks) {
    appendText(out, chunk.tag);
    appendU32Le(out, chunk.length.value_or(static_cast<std::uint32_t>(chunk.payload.size())));
    out.insert(out.end(), chunk.payload.begin(), chunk.payload.end());
  }
  out.insert(out.end(), file.tail.begin(), file.tail.end());
  // The CRC covers magic, header, chunks and tail as written, including any overridden counts, so
  // only an explicit trailer makes it wrong.
  appendU32Le(out, file.trailer.value_or(crc32Bitwise(out)));
  return out;
}

Bytes saveInfoPayload(const std::string& name, std::int64_t savedAt, const std::string& room, std::int64_t tick) {
  Bytes out;
  appendString(out, name);
  appendI64(out, savedAt);
  appendString(out, room);
  appendI64(out, tick);
  return out;
}

// Drops each pixel's top byte: 0x00123456 is written as 12 34 56.
Bytes savePreviewPayload(std::uint16_t width, std::uint16_t height, const std::vector<std::uint32_t>& pixels) {
  Bytes out;
  appendU16Le(out, width);
  appendU16Le(out, height);
  for (const std::uint32_t p : pixels) {
    out.push_back(static_cast<std::uint8_t>((p >> 16) & 0xFF));
    out.push_back(static_cast<std::uint8_t>((p >> 8) & 0xFF));
    out.push_back(static_cast<std::uint8_t>(p & 0xFF));
  }
  return out;
}

Bytes saveItemPayload(const std::vector<std::array<std::uint32_t, 5>>& records) {
  Bytes out;
  appendU32Le(out, static_cast<std::uint32_t>(records.size()));
  for (const auto& record : records) {
    for (const std::uint32_t word : record) appendU32Le(out, word);
  }
  return out;
}

// The length overrides stay empty, so each chunk's real payload size is written.
KitSaveFile kitSaveFile(const KitSave& save) {
  KitSaveFile file;
  file.chunks = {
      {"INFO", saveInfoPayload(save.name, save.savedAt, save.room, save.tick), {}},
      {"PREV", savePreviewPayload(save.width, save.height, save.pixels), {}},
      {"SESS", save.session, {}},
      {"ITEM", saveItemPayload(save.items), {}},
  };
  return file;
}

// The first three damages edit the finished bytes and return them; the rest change the file and
// fall through to saveFileBytes, which recomputes the CRC.
Bytes damagedSaveFile(const KitSave& save, SaveDamage damage) {
  KitSaveFile file = kitSaveFile(save);
  switch (damage) {
    case SaveDamage::Cut: {
      Bytes bytes = saveFileBytes(file);
      // A file already shorter than 15 bytes stays whole.
      bytes.resize(std::min<std::size_t>(bytes.size(), 15));
      return bytes;
    }
    case SaveDamage::ByteFlipped: {
      Bytes bytes = saveFileBytes(file);
      // Flips the byte at index size / 2, so the stored CRC no longer matches the content.
      bytes[bytes.size() / 2] ^= 0xFF;
      return bytes;
    }
    case SaveDamage::WrongTrailer: {
      Bytes bytes = saveFileBytes(file);
      // The body excludes the 4-byte trailer; its size is the trailer's offset, where the CRC plus
      // one is written.
      const Bytes body(bytes.begin(), bytes.end() - 4);
      putU32(bytes, body.size(), crc32Bitwise(body) + 1);
      return bytes;
    }
    case SaveDamage::Version2:
      file.version = 2;
      break;
    case SaveDamage::ChunkCountTooHigh:
      file.chunkCount = static_cast<std::uint32_t>(file.chunks.size() + 1);
      break;
    case SaveDamage::PreviewTooLarge:
      // The pixels stay the same, so width × (height + 1) × 3 bytes are announced but only width ×
      // height × 3 follow.
      findChunk(file, "PREV")->payload = savePreviewPayload(save.width, static_cast<std::uint16_t>(save.height + 1),
                                                             save.pixels);
      break;
    case SaveDamage::ItemCountImpossible:
      // Overwrites the record count at payload offset 0 with one more than the records written.
      putU32(findChunk(file, "ITEM")->payload, 0, static_cast<std::uint32_t>(save.items.size() + 1));
      break;
    case SaveDamage::BytesAfterLastChunk:
      file.tail = {1, 2, 3, 4};
      break;
    case SaveDamage::NoInfo:
      dropChunk(file, "INFO");
      break;
    case SaveDamage::NoSession:
      dropChunk(file, "SESS");
      break;
  }
  return saveFileBytes(file);
}

KitSave kitRoomSnapshot(const std::string& room, std::int64_t tick) {
  KitSessionState state = kitSessionState(room);
  state.tick = tick;
  state.itemsPresent = 1;  // a fresh game's items, as a session writes them
  state.items = writeItemBlock(ItemBlock{});
  state.combat = combatPartBytes(KitCombatPart{});  // a fight without fighters, as a session writes it
  KitSave save;
  save.name = "Schnappschuss " + room;
  save.room = room;
  save.tick = tick;
  save.session = sessionStateBytes(state);
  return save;
}

}  // namespace kit
