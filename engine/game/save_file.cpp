// The save file container: its writer, its reader and the file on disk.

#include "engine/game/save_file.h"

#include <algorithm>
#include <cstring>

#include "common/files.h"
#include "engine/core/byte_append.h"
#include "engine/core/byte_view.h"
#include "engine/core/crc32.h"

namespace halvex::game {
namespace {

// The head is three uint32s (magic, format version, chunk count); the trailer is the CRC-32 word.
constexpr std::uint32_t kHeadSize = 12;
constexpr std::uint32_t kTrailerSize = 4;
// The writer always emits these four chunks; the reader instead loops over whatever count the file
// stores.
constexpr std::uint32_t kChunkCount = 4;
// Five uint32 words per item record.
constexpr std::uint32_t kItemRecordSize = 20;

// A four-letter tag as the uint32 its bytes read as.
constexpr std::uint32_t tagWord(const char (&tag)[5]) {
  // Byte 0 goes lowest, so when the word is written little-endian the tag's letters appear in the
  // file in reading order.
  return static_cast<std::uint32_t>(static_cast<unsigned char>(tag[0])) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(tag[1])) << 8) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(tag[2])) << 16) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(tag[3])) << 24);
}

constexpr std::uint32_t kMagic = tagWord("RSAV");
constexpr std::uint32_t kInfo = tagWord("INFO");
constexpr std::uint32_t kPreview = tagWord("PREV");
constexpr std::uint32_t kSession = tagWord("SESS");
constexpr std::uint32_t kItems = tagWord("ITEM");

// The layout parseSaveContainer walks: tag, uint32 payload length, then the payload bytes.
void appendChunk(ByteList& out, std::uint32_t tag, const ByteList& payload) {
  writeU32(out, tag);
  writeU32(out, static_cast<std::uint32_t>(payload.size()));
  out.insert(out.end(), payload.begin(), payload.end());
}

ByteList infoPayload(const SaveGame& save) {
  ByteList out;
  // The cut counts bytes, not characters.
  writeString(out, save.name.substr(0, kSaveNameLimit));
  writeI64(out, save.savedAt);
  writeString(out, save.roomName);
  writeI64(out, save.tick);
  return out;
}

// A preview counts only when both sides are positive and the pixel count matches exactly; anything
// else is written as a 0 × 0 picture.
bool previewWhole(const SaveGame& save) {
  return save.previewWidth > 0 && save.previewHeight > 0 &&
         save.previewPixels.size() ==
             static_cast<std::uint64_t>(save.previewWidth) * static_cast<std::uint64_t>(save.previewHeight);
}

ByteList previewPayload(const SaveGame& save) {
  ByteList out;
  if (!previewWhole(save)) {
    writeU16(out, 0);
    writeU16(out, 0);
    return out;
  }
  writeU16(out, static_cast<std::uint16_t>(save.previewWidth));
  writeU16(out, static_cast<std::uint16_t>(save.previewHeight));
  out.reserve(out.size() + save.previewPixels.size() * 3);
  // Each 0x00RRGGBB pixel becomes three bytes R, G, B and the top byte is dropped: 0x12345678 is
  // written as 34 56 78.
  for (const std::uint32_t p : save.previewPixels) {
    out.push_back(static_cast<std::uint8_t>(p >> 16));
    out.push_back(static_cast<std::uint8_t>(p >> 8));
    out.push_back(static_cast<std::uint8_t>(p));
  }
  return out;
}

// A uint32 record count, then each record's five words, 20 bytes per record.
ByteList itemPayload(const SaveGame& save) {
  ByteList out;
  writeU32(out, static_cast<std::uint32_t>(save.itemRecords.size()));
  for (const SaveItemRecord& record : save.itemRecords) {
    for (const std::uint32_t word : record) writeU32(out, word);
  }
  return out;
}

void readInfo(ByteReader& in, SaveGame& save) {
  // A longer name is cut as the writer cuts it, so that the game reads as
  // it would be written.
  save.name = in.readString().substr(0, kSaveNameLimit);
  save.savedAt = in.readI64();
  save.roomName = in.readString();
  save.tick = in.readI64();
}

void readPreview(ByteReader& in, SaveGame& save) {
  const std::uint32_t width = in.readU16();
  const std::uint32_t height = in.readU16();
  // Both up to 65535: the product of three needs more than 32 bits.
  const std::uint64_t pixels = std::uint64_t{width} * height;
  // Checked before anything is stored, so a picture too short for its sides leaves save's preview
  // as it was.
  if (pixels * 3 > in.remaining()) failSave("Vorschaubild abgeschnitten");
  // A picture with a side of 0 is none, as the writer writes it.
  if (pixels == 0) {
    save.previewWidth = 0;
    save.previewHeight = 0;
    save.previewPixels.clear();
    return;
  }
  save.previewWidth = static_cast<std::int32_t>(width);
  save.previewHeight = static_cast<std::int32_t>(height);
  // Only the 3 · pixels bytes are consumed; bytes after them in the chunk stay unread and are not
  // checked.
  const ByteView rgb = in.readView(pixels * 3);
  save.previewPixels.resize(static_cast<std::size_t>(pixels));
  for (std::size_t i = 0; i < save.previewPixels.size(); ++i) {
    const std::uint8_t* p = rgb.data + i * 3;
    save.previewPixels[i] = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
  }
}

void readItems(ByteReader& in, SaveGame& save) {
  const std::uint32_t count = in.readCount(kItemRecordSize);
  // Records are zeroed first and then filled word by word in file order.
  save.itemRecords.assign(count, SaveItemRecord{});
  for (SaveItemRecord& record : save.itemRecords) {
    for (std::uint32_t& word : record) word = in.readU32();
  }
}

}  // namespace

// The reserve is only an estimate of the file size, to avoid reallocations while appending.
std::vector<std::uint8_t> serializeSaveGame(const SaveGame& save) {
  ByteList out;
  out.reserve(kHeadSize + 64 + save.previewPixels.size() * 3 + save.sessionState.size() +
              save.itemRecords.size() * kItemRecordSize + 48);
  writeU32(out, kMagic);
  writeU32(out, kSaveFormatVersion);
  writeU32(out, kChunkCount);
  appendChunk(out, kInfo, infoPayload(save));
  appendChunk(out, kPreview, previewPayload(save));
  appendChunk(out, kSession, save.sessionState);
  appendChunk(out, kItems, itemPayload(save));
  // The CRC, started from 0, covers every byte from the magic to the end of the last chunk and is
  // appended last.
  writeU32(out, crc32Update(out.data(), static_cast<std::uint32_t>(out.size()), 0));
  return out;
}

SaveGame parseSaveContainer(const std::uint8_t* bytes, std::uint32_t length, bool headerOnly) {
  // At least head plus trailer, 16 bytes, before any field is read.
  if (length < kHeadSize + kTrailerSize) failSave("Datei zu kurz");
  const ByteView file{bytes, length};
  if (file.readU32(0) != kMagic) failSave("keine Spielstandsdatei (Kennung)");
  const std::uint32_t body = length - kTrailerSize;
  // The checksum is verified over the whole body before any chunk is parsed.
  if (file.readU32(body) != crc32Update(bytes, body, 0)) failSave("Prüfsumme falsch (Datei beschädigt)");

  // The reader sees only the body, so the trailer can never be read as chunk data; skip(4) passes
  // the magic already checked.
  ByteReader in(file.sub(0, body));
  in.skip(4);
  SaveGame save;
  save.formatVersion = in.readU32();
  // Only the current version is accepted.
  if (save.formatVersion != kSaveFormatVersion) {
    failSave("Formatversion " + std::to_string(save.formatVersion) + " ist neuer als " +
             std::to_string(kSaveFormatVersion));
  }
  bool haveInfo = false;
  bool haveSession = false;
  const std::uint32_t chunks = in.readU32();
  for (std::uint32_t i = 0; i < chunks; ++i) {
    const std::uint32_t tag = in.readU32();
    const std::uint32_t size = in.readU32();
    // Each size is checked against what is left of the body before the payload is cut out, so a
    // chunk cannot run into the trailer.
    if (size > in.remaining()) failSave("Abschnitt abgeschnitten");
    // Each payload has its own reader, and the outer reader moves past the full size however much
    // of the payload the chunk's reader uses.
    ByteReader payload(in.readView(size));
    if (tag == kInfo) {
      readInfo(payload, save);
      haveInfo = true;
    } else if (tag == kPreview) {
      readPreview(payload, save);
    } else if (tag == kSession) {
      haveSession = true;
      // With headerOnly the session bytes are not copied, but their presence still satisfies the
      // required-chunk check.
      if (!headerOnly) save.sessionState.assign(payload.data, payload.data + payload.size);
    } else if (tag == kItems && !headerOnly) {
      readItems(payload, save);
    }
  }
  // The chunks must use up the body exactly.
  if (in.remaining() != 0) failSave("Daten hinter dem letzten Abschnitt");
  // PREV and ITEM may be missing; save then keeps its defaults of no picture and no records.
  if (!haveInfo || !haveSession) failSave("Abschnitt INFO oder SESS fehlt");
  return save;
}

SaveGame readSaveFile(const std::string& path) {
  const ByteBuffer bytes = readFile(path);
  // readFile refuses anything above 1 GiB.
  return parseSaveContainer(bytes.data(), static_cast<std::uint32_t>(bytes.size()), false);
}

void removeSaveLeftovers(const std::string& path) {
  // The path's own leftovers first, then those of the ".tmp" name.
  removeWriteLeftovers(path);
  // Older korvels wrote a save to path + ".tmp" first, through a hidden
  // temporary file of that name. The ".tmp" file itself is left alone: it
  // may be the user's.
  removeWriteLeftovers(path + ".tmp");
}

void writeSaveFile(const std::string& path, const SaveGame& save) {
  // The folder must exist before writeFile can create its temporary file in it.
  createFileFolder(path);
  removeSaveLeftovers(path);
  writeFile(path, serializeSaveGame(save));
}

}  // namespace halvex::game
