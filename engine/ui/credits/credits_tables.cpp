/*
 * Finds and checks the credits tables inside the game's program file, or falls back to a built-in
 * list. loadCreditsTable reads the file and calls findCreditsTables, which tries every signature
 * position with parseCreditsTables; that reads the picture records and then the program, throwing
 * at the first value out of range. Any exception on that path makes loadCreditsTable log one line
 * and return builtInCredits.
 */
#include "engine/ui/credits/credits_tables.h"

#include <array>
#include <stdexcept>

#include "common/files.h"
#include "engine/core/log.h"
#include "engine/render/surface.h"

namespace halvex {
namespace {

// Also the size table of the program's ops: 2 marks an op followed by an operand word.
constexpr std::array<std::uint32_t, 6> kSignature = {1, 1, 2, 2, 2, 0};
constexpr std::uint64_t kSignatureSize = 24;
constexpr std::uint64_t kPictureEntrySize = 28;
// Entries start at 24, 52 up to 248 for the ninth; the word at 276 must then be the terminator.
constexpr std::uint64_t kLastPictureEntry = 275;  // an entry starting later is a tenth
constexpr std::uint64_t kProgramStart = 312;
// Bounds the read when no end step is found.
constexpr std::size_t kLongestProgram = 4096;

bool signatureAt(ByteView bytes, std::uint64_t offset) {
  for (std::size_t i = 0; i < kSignature.size(); ++i) {
    if (bytes.readU32(offset + 4 * i) != kSignature[i]) return false;
  }
  return true;
}

CreditsPicture readPicture(const std::vector<PeSection>& sections, ByteView data, std::uint64_t entry) {
  CreditsPicture picture;
  picture.name = peString(sections, data.readU32(entry));
  const std::uint32_t x = data.readU32(entry + 4);
  const std::uint32_t y = data.readU32(entry + 8);
  const bool onPage = x < static_cast<std::uint32_t>(kFrameWidth) && y < static_cast<std::uint32_t>(kFrameHeight);
  // The name must be a bare file name, with no separator, dot or colon, and the corner must lie on
  // the page.
  if (picture.name.empty() || picture.name.find_first_of("\\/.:") != std::string::npos || !onPage) {
    throw std::runtime_error("Eintrag der Bildtabelle passt nicht");
  }
  picture.x = static_cast<std::int32_t>(x);
  picture.y = static_cast<std::int32_t>(y);
  return picture;
}

std::vector<CreditsPicture> readPictureRecords(const std::vector<PeSection>& sections, ByteView data) {
  std::vector<CreditsPicture> pictures;
  for (std::uint64_t entry = kSignatureSize;; entry += kPictureEntrySize) {
    // The terminator is checked before the bound, so a table of nine entries ends without error.
    if (data.readU32(entry) == 0) break;
    if (entry > kLastPictureEntry) throw std::runtime_error("Bildtabelle ohne Ende");
    pictures.push_back(readPicture(sections, data, entry));
  }
  if (pictures.empty()) throw std::runtime_error("Bildtabelle leer");
  return pictures;
}

std::vector<CreditsStep> readProgram(const std::vector<PeSection>& sections, ByteView data,
                                     std::int32_t pictureCount) {
  std::vector<CreditsStep> program;
  std::uint64_t at = kProgramStart;
  for (;;) {
    const std::uint32_t word = data.readU32(at);
    at += 4;
    CreditsStep step;
    // A word below 6 is an op; any larger word is read as the address of a text line.
    if (word < kSignature.size()) {
      step.op = static_cast<std::int32_t>(word);
      // Ops 2, 3 and 4 read an operand word.
      if (kSignature[word] == 2) {
        step.operand = data.readI32(at);
        at += 4;
      }
      // Picture operands run from -1 to the count minus one.
      if (step.op == kCreditsPicture && (step.operand < -1 || step.operand >= pictureCount)) {
        throw std::runtime_error("Bildnummer im Programm passt nicht");
      }
      // The unsigned cast rejects negative colours along with those above 255.
      if (step.op == kCreditsColour && static_cast<std::uint32_t>(step.operand) > 255) {
        throw std::runtime_error("Farbe im Programm passt nicht");
      }
    } else {
      step.op = kCreditsText;
      step.text = peString(sections, word);
    }
    program.push_back(std::move(step));
    // The end step is kept, so every program ends with op 5.
    if (program.back().op == kCreditsEnd) return program;
    if (program.size() >= kLongestProgram) throw std::runtime_error("Programm ohne Ende");
  }
}

}  // namespace

CreditsTable parseCreditsTables(const std::vector<PeSection>& sections, ByteView data) {
  CreditsTable table;
  table.pictures = readPictureRecords(sections, data);
  table.program = readProgram(sections, data, static_cast<std::int32_t>(table.pictures.size()));
  return table;
}

CreditsTable findCreditsTables(ByteView exe) {
  const std::vector<PeSection> sections = readPeSections(exe);
  for (const PeSection& section : sections) {
    // Every 4-byte step where the 24 signature bytes still fit in the section.
    for (std::uint64_t at = 0; section.bytes.fits(at, kSignatureSize); at += 4) {
      if (!signatureAt(section.bytes, at)) continue;
      try {
        // The view runs from the signature to the section's end, so a table cut short fails with a
        // read error.
        return parseCreditsTables(sections, section.bytes.sub(at, section.bytes.size - at));
      } catch (const std::exception&) {
        // Not these tables: the scan goes on.
      }
    }
  }
  throw std::runtime_error("Abspann-Tabellen nicht gefunden");
}

std::string creditsPicturePath(const DataRoot& root, const std::string& name) {
  const std::string path = root.path("levels/credit/" + name);
  return fileExists(path) ? path : path + ".raw";
}

CreditsTable loadCreditsTable(const DataRoot& root) {
  try {
    const ByteBuffer exe = readFile(joinPath(root.gameFolder(), "halvex.exe"));
    CreditsTable table = findCreditsTables(viewOf(exe));
    // Every picture must have its file, else the built-in list is used instead.
    for (const CreditsPicture& picture : table.pictures) {
      if (!fileExists(creditsPicturePath(root, picture.name))) {
        throw std::runtime_error("Bildtabelle passt nicht zu levels/credit");
      }
    }
    return table;
  } catch (const std::exception& e) {
    // Any failure here, from reading the file onward, is logged and replaced by the built-in list.
    logLine("Abspann ohne Text, nur Bilder: %s", e.what());
    return builtInCredits();
  }
}

CreditsTable builtInCredits() {
  CreditsTable table;
  table.pictures = {{"vemur", 0, 0},   {"mub", 0, 171},   {"quenalia", 200, 0},
                    {"tylak", 0, 0},   {"wesk", 160, 148}, {"halvex", 100, 10},
                    {"nerilune", 0, 0}, {"zelgurth", 136, 0}, {"halvex2", 0, 0}};
  const auto lineFeeds = [&table](int n) {
    for (int i = 0; i < n; ++i) table.program.push_back({kCreditsLineFeed, 0, {}});
  };
  // 16 line feeds, then per picture one step and 14 line feeds, then the -1 step, 4 line feeds and
  // the end: 16 + 9 × 15 + 6 = 157 steps.
  lineFeeds(16);
  for (std::int32_t n = 0; n < static_cast<std::int32_t>(table.pictures.size()); ++n) {
    table.program.push_back({kCreditsPicture, n, {}});
    lineFeeds(14);
  }
  table.program.push_back({kCreditsPicture, -1, {}});
  lineFeeds(4);
  table.program.push_back({kCreditsEnd, 0, {}});
  return table;
}

}  // namespace halvex
