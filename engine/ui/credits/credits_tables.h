#pragma once
// The end credits' pictures and program. The game's program file
// halvex.exe carries them as tables behind a 24-byte signature; when they
// cannot be used, a built-in list of the pictures without text stands in.
//
// From the signature on (little-endian 32-bit words; a VA is a virtual
// address inside the EXE):
//   0          the signature 1, 1, 2, 2, 2, 0, which is also the program's
//              size table: 2 for an op that an operand word follows
//   24 + 28n   picture n: VA of its name, x, y, four words not read; an
//              entry whose first word is 0 ends the table, at most 9
//   312        the program: an op word 0..5, with its operand word for
//              ops 2, 3 and 4; any other word is the VA of a text line
//
//   const CreditsTable table = loadCreditsTable(root);  // never throws for table faults

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/byte_view.h"
#include "engine/core/data_root.h"
#include "engine/formats/pe_sections.h"

namespace halvex {

// The program's ops.
inline constexpr std::int32_t kCreditsLineFeed = 0;
inline constexpr std::int32_t kCreditsCentre = 1;
inline constexpr std::int32_t kCreditsColour = 2;   // operand: colour offset 0..255
inline constexpr std::int32_t kCreditsLeftX = 3;    // operand: any x
inline constexpr std::int32_t kCreditsPicture = 4;  // operand: picture, -1 fades to black
inline constexpr std::int32_t kCreditsEnd = 5;
inline constexpr std::int32_t kCreditsText = 6;     // a line of text

struct CreditsPicture {
  std::string name;  // a file under "levels/credit/", without extension
  std::int32_t x = 0;  // 0..639, the top-left corner on the page
  std::int32_t y = 0;  // 0..479
};

struct CreditsStep {
  std::int32_t op = 0;
  std::int32_t operand = 0;
  std::string text;  // op 6 only, Latin-1
};

struct CreditsTable {
  std::vector<CreditsPicture> pictures;
  std::vector<CreditsStep> program;  // ends with op 5
};

// The tables of halvex.exe in the game folder, each picture's file present;
// otherwise (any fault of the file, the tables or the pictures) the one log
// line "Abspann ohne Text, nur Bilder: %s" and builtInCredits().
CreditsTable loadCreditsTable(const DataRoot& root);

// Scans every section of the PE file at steps of 4 bytes for the signature
// and returns the first tables there that parse; readPeSections' errors
// pass, and "Abspann-Tabellen nicht gefunden" ends a scan without one.
CreditsTable findCreditsTables(ByteView exe);

// The tables in data, which runs from the signature to its section's end.
// Throws "Bildtabelle ohne Ende", "Eintrag der Bildtabelle passt nicht",
// "Bildtabelle leer", "Bildnummer im Programm passt nicht", "Farbe im
// Programm passt nicht", "Programm ohne Ende", peString's errors and the
// byte view's read error for a table cut short.
CreditsTable parseCreditsTables(const std::vector<PeSection>& sections, ByteView data);

// Nine pictures and 157 steps without text: each picture in turn, then the
// fade to black.
CreditsTable builtInCredits();

// The file of a credits picture: "levels/credit/<name>", or that with
// ".raw" when the first is no file.
std::string creditsPicturePath(const DataRoot& root, const std::string& name);

}  // namespace halvex
