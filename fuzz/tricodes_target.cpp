#include <string>

#include "engine/rules/tricode_list.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/reader_guard.h"
#include "fuzz/scratch_game.h"
#include "fuzz/sct_mend.h"

namespace halvex {

namespace {

// Names and codes asked besides the list's own: the hero's, an empty one,
// lower case, a name with a tail and one that is only a prefix.
constexpr const char* kAskedNames[] = {"VEMUR", "", "vemur", "VEMUR2", "VEM", "Karo der Fischer"};
constexpr const char* kAskedCodes[] = {kHeroTricode, "", "vmr", "KAR", "ANO", "\xe4\xf6\xfc"};

}  // namespace

int fuzzTricodes(const std::uint8_t* data, std::size_t size) {
  static const ScratchGame game("tricodes");
  game.put(kHeroListFile, mendSct(data, size));
  TricodeList list;
  if (!readerAccepts({"SCT: ", "charstat.sct: "}, [&] { list = TricodeList::load(game.root()); })) return 0;
  expectResult(!list.entries.empty() && list.entries.size() <= kTricodeLimit, "Kürzel: Anzahl der Einträge");
  for (const TricodeEntry& entry : list.entries) {
    expectResult(upperCase(entry.code) == entry.code, "Kürzel: nicht groß geschrieben");
    // The first entry of the code gives a name that leads back to a code.
    const std::string name = list.nameOf(entry.code);
    if (!name.empty()) expectResult(!list.codeOf(name).empty(), "Kürzel: Name ohne Kürzel");
    list.codeOf(entry.name);
  }
  for (const char* name : kAskedNames) list.codeOf(name);
  for (const char* code : kAskedCodes) list.nameOf(code);
  return 0;
}

}  // namespace halvex
