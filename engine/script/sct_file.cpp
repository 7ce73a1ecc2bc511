/*
 * Validates a compiled-script file in a fixed order and fills an SctFile from it. loadSct strips
 * and checks the optional checksum word, then reads and checks the eight header words and copies
 * the data area. It then hands the code area and the script starts to an SctParser, checks that
 * the scripts tile the code, and checks that the reference table agrees with every data index the
 * parser met. Any fault throws through sctError, so a returned file has passed every check.
 */
#include "engine/script/sct_file.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "engine/core/hex_string.h"
#include "engine/script/sct_error.h"
#include "engine/script/sct_parser.h"

namespace halvex {
namespace {

// Header size in bytes; checkHeader requires the code area to start right after it.
constexpr std::uint32_t kHeaderBytes = 0x20;
// Smallest accepted size; it keeps the word read at byte 32 in bodyOf inside the file.
constexpr std::uint32_t kSmallestFile = 36;
constexpr std::uint32_t kChecksumBytes = 4;

[[noreturn]] void outsideData(std::uint32_t n) {
  sctError("Datenwort " + std::to_string(n) + " außerhalb der Daten");
}

// The body of the file (everything after the checksum word of the
// checksummed variant), after the size and variant checks.
ByteView bodyOf(ByteView bytes, SctFile& file) {
  if (bytes.size < kSmallestFile || bytes.size % 4 != 0) {
    sctError("Dateigröße " + std::to_string(bytes.size) + " unplausibel");
  }
  // The checksummed variant is recognised by its body's end-offset word (header word 7, at byte 4
  // + 28) equalling the body size. Example: a 100-byte file is checksummed when the word at byte
  // 32 is 96; its checksum is the byte sum of bytes 4 to 99, compared with the word at byte 0.
  if (bytes.readU32(32) == bytes.size - kChecksumBytes) {
    std::uint32_t sum = 0;
    for (std::uint32_t i = kChecksumBytes; i < bytes.size; ++i) sum += bytes.data[i];
    file.checksummed = true;
    file.checksum = bytes.readU32(0);
    if (sum != file.checksum) sctError("Prüfsumme passt nicht");
    return bytes.sub(kChecksumBytes, bytes.size - kChecksumBytes);
  }
  // Plain variant: the body is the whole file, and its end-offset word at byte 28 must equal the
  // file size.
  if (bytes.readU32(28) != bytes.size) sctError("Endversatz passt nicht zur Dateigröße");
  return bytes;
}

// The header rules: the code, the script table, the data and the reference
// table follow one another without gaps up to the body's end.
void checkHeader(const std::array<std::uint32_t, 8>& h, std::uint64_t length) {
  if (h[kSctCodeOffset] != kHeaderBytes) sctError("Codeversatz " + hexString(h[kSctCodeOffset]) + " statt 0x20");
  // Offsets are widened to 64 bits so that sums such as table + 4 * scripts cannot wrap.
  const std::uint64_t table = h[kSctScriptTableOffset];
  // The bytes between 0x20 and the table are the code, so codeWordCount cannot underflow once this
  // holds.
  if (table < kHeaderBytes || table > length || table % 4 != 0) sctError("Tabellenversatz passt nicht");
  const std::uint64_t scripts = h[kSctScriptCount];
  // At least one script, and the table must fit: with length 0x200 and table 0x100 at most 64
  // entries are allowed.
  if (scripts == 0 || scripts > (length - table) / 4) sctError("Skriptzahl unplausibel");
  const std::uint64_t data = table + 4 * scripts;
  if (h[kSctDataOffset] != data) sctError("Daten folgen nicht auf die Skripttabelle");
  const std::uint64_t dataSize = h[kSctDataSize];
  if (dataSize % 4 != 0 || dataSize > length - data) sctError("Datengröße passt nicht");
  const std::uint64_t references = data + dataSize;
  if (h[kSctReferenceTableOffset] != references) sctError("Verweise folgen nicht auf die Daten");
  const std::uint64_t referenceCount = h[kSctReferenceCount];
  // The end offset is compared with the computed end; bodyOf has already tied it to the body size,
  // so together the reference table ends exactly at the body's end.
  if (referenceCount > (length - references) / 4 || h[kSctEndOffset] != references + 4 * referenceCount) {
    sctError("Verweistabelle trifft das Dateiende nicht");
  }
}

void parseScripts(SctFile& file, SctParser& parser, const std::vector<std::uint32_t>& starts) {
  file.scripts.resize(starts.size());
  for (std::uint32_t i = 0; i < starts.size(); ++i) {
    SctBlock block;
    try {
      // Faults inside a script are rethrown with the script's table index in front.
      block = parser.parseScript(starts[i]);
    } catch (const std::runtime_error& e) {
      sctError("Skript " + std::to_string(i) + ": " + e.what());
    }
    SctScript& script = file.scripts[i];
    script.start = starts[i];
    // The length counts code words from the block's first word up to its end.
    script.length = block.end - starts[i];
    script.statements = block.statements;
  }
}

// The scripts, taken by start word, must cover the code without gaps; a
// script inside the one before is nested in it.
void tileScripts(SctFile& file) {
  std::vector<std::uint32_t> order(file.scripts.size());
  std::iota(order.begin(), order.end(), 0u);
  // The stable sort keeps scripts with equal starts in table order, so the first of them becomes
  // top-level and the later ones nest in it.
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    return file.scripts[a].start < file.scripts[b].start;
  });
  // covered is the code word where the top-level scripts so far end; top and topEnd are the last
  // top-level script and its end.
  std::uint64_t covered = 0;
  std::uint64_t topEnd = 0;
  std::int32_t top = -1;
  for (const std::uint32_t i : order) {
    SctScript& script = file.scripts[i];
    const std::uint64_t end = static_cast<std::uint64_t>(script.start) + script.length;
    // Example: starts 0 (length 10), 4 (length 3) and 10 (length 5) in 15 code words. Script 0 is
    // top-level. Script 4 ends at 7, which is at most 10, so it gets the first as parent. Script
    // 10 is top-level again, and covered reaches 15.
    if (script.start == covered) {
      top = static_cast<std::int32_t>(i);
      topEnd = covered = end;
    } else if (script.start < covered) {
      // A script starting inside the current top-level one must also end inside it.
      if (end > topEnd) sctError("Skript " + std::to_string(i) + " überlappt ein anderes");
      script.parent = top;
    } else {
      // A start beyond covered would leave code words that belong to no script.
      sctError("Lücke im Code vor Skript " + std::to_string(i));
    }
  }
  if (covered != file.codeWordCount()) sctError("Code hinter dem letzten Skript");
}

void readReferences(ByteView table, SctFile& file) {
  const std::uint32_t dataWords = file.dataWordCount();
  for (std::uint32_t offset = 0; offset < table.size; offset += 4) {
    const std::uint32_t entry = table.readU32(offset);
    // The top byte is the tag and the low 24 bits the index: entry 0xC0000005 is a data reference
    // to data word 5.
    const std::uint32_t tag = entry >> 24;
    const std::uint32_t index = entry & 0xFFFFFFu;
    if (tag == kSctCodeReference) {
      file.codeRefs.push_back(index);
    } else if (tag == kSctDataReference) {
      if (index >= dataWords) sctError("Datenverweis " + hexString(entry) + " außerhalb der Daten");
      // The value stored at a referenced data word must itself be below the data word count.
      if (static_cast<std::uint32_t>(file.dataWord(index)) >= dataWords) {
        sctError("Datenverweis " + hexString(entry) + " zeigt hinaus");
      }
      file.dataRefs.push_back(index);
    } else {
      sctError("unbekannte Verweisart " + hexString(entry));
    }
  }
  // Sorted so that checkDataIndexes can compare the code references directly with the parser's
  // sorted positions.
  std::sort(file.codeRefs.begin(), file.codeRefs.end());
  std::sort(file.dataRefs.begin(), file.dataRefs.end());
}

void checkDataIndexes(const SctFile& file, const SctParser& parser) {
  const std::vector<std::uint32_t> positions = parser.dataIndexPositions();
  // The code references must name exactly the code words that hold data indexes (operand kinds 5
  // to 7). A duplicate reference also fails here, because the positions are unique.
  if (file.codeRefs != positions) {
    sctError("Codeverweise (" + std::to_string(file.codeRefs.size()) + ") passen nicht zu den Datenindizes im Code (" +
             std::to_string(positions.size()) + ")");
  }
  for (const std::uint32_t position : positions) {
    // Each such index must address a word inside the data.
    if (parser.codeWord(position) >= file.dataWordCount()) sctCodeError("Datenindex außerhalb der Daten", position);
  }
}

}  // namespace

std::int32_t SctFile::dataWord(std::uint32_t n) const {
  if (n >= dataWordCount()) outsideData(n);
  // Words are little-endian: the bytes 0xFE 0xFF 0xFF 0xFF give -2 after the signed cast.
  const std::uint8_t* p = data.data() + static_cast<std::size_t>(n) * 4;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                                   (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24));
}

std::string SctFile::dataString(std::uint32_t n) const {
  if (n >= dataWordCount()) outsideData(n);
  const auto begin = data.begin() + static_cast<std::ptrdiff_t>(n) * 4;
  // The string may run on past word n into later words; only the end of the data stops the search.
  const auto end = std::find(begin, data.end(), std::uint8_t{0});
  if (end == data.end()) sctError("Zeichenkette ab Datenwort " + std::to_string(n) + " ohne Nullbyte");
  return std::string(begin, end);
}

SctFile loadSct(ByteView bytes) {
  SctFile file;
  // bodyOf also fills checksummed and checksum.
  const ByteView body = bodyOf(bytes, file);
  ByteReader reader(body);
  // The first eight body words are the header; the size check in bodyOf guarantees the body has at
  // least 32 bytes.
  for (std::uint32_t& word : file.header) word = reader.readU32();
  // Every offset used below is validated here first, so the sub-views stay inside the body.
  checkHeader(file.header, body.size);

  const std::array<std::uint32_t, 8>& h = file.header;
  const ByteView dataArea = body.sub(h[kSctDataOffset], h[kSctDataSize]);
  // Copied into the file's own vector, so dataWord and dataString do not depend on the input bytes
  // after loading.
  file.data.assign(dataArea.data, dataArea.data + dataArea.size);

  std::vector<std::uint32_t> starts(h[kSctScriptCount]);
  // Script starts are counted in code words from the code area's start, as tileScripts compares
  // them with codeWordCount.
  for (std::uint32_t i = 0; i < starts.size(); ++i) starts[i] = body.readU32(h[kSctScriptTableOffset] + 4ull * i);
  // The parser sees only the code area and appends its tree to the file's lists.
  SctParser parser(body.sub(kHeaderBytes, h[kSctScriptTableOffset] - kHeaderBytes), starts, file);
  // The order matters. tileScripts needs the lengths from parsing, and readReferences needs the
  // copied data for its bounds. checkDataIndexes needs both the sorted code references and every
  // data index position the parser recorded.
  parseScripts(file, parser, starts);
  tileScripts(file);
  readReferences(body.sub(h[kSctReferenceTableOffset], 4ull * h[kSctReferenceCount]), file);
  checkDataIndexes(file, parser);
  return file;
}

}  // namespace halvex
