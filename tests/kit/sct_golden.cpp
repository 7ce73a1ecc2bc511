/*
 * Pairs each committed golden SCT file, read from the folder named by KORVEL_KIT_SCT_GOLDEN_DIR,
 * with the assembler text that must reproduce it. sctGoldens reads all three files on every call,
 * and sctGolden picks one of them by name.
 */
#include "tests/kit/sct_golden.h"

#include <stdexcept>

#include "tests/kit/messages.h"

#ifndef KORVEL_KIT_SCT_GOLDEN_DIR
#error "KORVEL_KIT_SCT_GOLDEN_DIR names the folder of the golden SCT files"
#endif

namespace kit {

namespace {

// The word-by-word account of each file is in make_golden.py beside them.
constexpr const char* kSmallest = R"(
script {}
)";

// "case 9:" stands last in the block, so its target is the block's end; "case 4:" and "default:"
// both mark the return.
constexpr const char* kSwitch = R"(
script {
  switch (var(2, 1, 3) + 1) {
    case 1:
      call 7(5)
      break
    case 4:
    default:
      return
    case 9:
  }
}
)";

constexpr const char* kDataReference = R"(
checksummed
script {
  word(count) += 5
  call 12(addr(title), word(table)[word(count)])
}
data {
  count: word 0
  table: word 10 20 30
  title: string "Tor"
  link:  pointer table
}
)";

SctGolden load(const std::string& name, const char* source) {
  const std::string text = readText(std::string(KORVEL_KIT_SCT_GOLDEN_DIR) + "/" + name + ".sct");
  // An empty text throws here, so a golden never carries a zero-length file.
  if (text.empty()) throw std::runtime_error("kit: golden SCT file " + name + " missing");
  return SctGolden{name, std::vector<std::uint8_t>(text.begin(), text.end()), source};
}

}  // namespace

std::vector<SctGolden> sctGoldens() {
  return {load("smallest", kSmallest), load("switch", kSwitch), load("data_reference", kDataReference)};
}

// Every golden is loaded, not only the one asked for, so any missing file throws here too.
SctGolden sctGolden(const std::string& name) {
  for (SctGolden& golden : sctGoldens()) {
    if (golden.name == name) return std::move(golden);
  }
  throw std::out_of_range("kit: no golden SCT file " + name);
}

}  // namespace kit
