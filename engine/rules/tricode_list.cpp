/*
 * Builds the tricode list by running the hero list's data script on its own. It uses a do-nothing
 * interface and fresh variables, then reads the (code, name) word pairs of the table whose address
 * the script leaves in the global tricode_names_pp. codeOf and nameOf scan the entries in table
 * order, and the first match wins. speakerKey and isPartyCode work on their own strings and do not
 * consult the list.
 */
#include "engine/rules/tricode_list.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

#include "common/files.h"
#include "engine/script/engine_globals.h"
#include "engine/script/game_variables.h"
#include "engine/script/null_api.h"
#include "engine/script/script_vm.h"
#include "engine/script/sct_file.h"

namespace halvex {
namespace {

// Kept in upper case, because isPartyCode upper-cases its input before comparing; the first code
// equals kHeroTricode.
constexpr std::array<std::string_view, 6> kPartyCodes = {"VMR", "ISM", "NER", "MUB", "PIR", "RAV"};

// Only ASCII 'A' to 'Z' count. codeOf uses this to find the end of a leading word, and nameOf to
// cut the leading run.
bool isCapital(char c) { return c >= 'A' && c <= 'Z'; }

// The position of tricode_names_pp among the engine globals, found once.
int tricodeGlobal() {
  // The function-local static is initialised on the first call only, so a -1 from a missing name
  // stays cached for every later call.
  static const int index = engineGlobalIndex("tricode_names_pp");
  return index;
}

}  // namespace

// Works byte by byte, so the bytes of non-ASCII characters pass through unchanged.
std::string upperCase(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// The data script runs alone, as at the start of a game: a do-nothing
// interface, cleared variables, its initial script only.
TricodeList TricodeList::load(const DataRoot& dataRoot) {
  const ByteBuffer bytes = readFile(dataRoot.path(kHeroListFile));
  const SctFile file = loadSct(viewOf(bytes));
  NullApi api;
  GameVariables variables;
  ScriptVm vm(api, variables);
  // The script must be loaded before runInit, which runs its initial script and fills the globals
  // read below.
  vm.load(file, "chars", "chars");
  vm.runInit();

  const int global = tricodeGlobal();
  if (global < 0) throw std::runtime_error("charstat.sct: Spielvariable tricode_names_pp unbekannt");
  const std::int32_t table = variables.globals[static_cast<std::size_t>(global)];
  if (!vm.isDataAddress(table)) throw std::runtime_error("charstat.sct: tricode_names_pp nicht gesetzt");

  TricodeList list;
  // Even words of the table hold code addresses and odd words hold name addresses, so at most 2 *
  // 2048 = 4096 words are read. The first code word that is no data address ends the table.
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(2 * kTricodeLimit); i += 2) {
    const std::int32_t code = vm.wordAt(table, i);
    if (!vm.isDataAddress(code)) break;
    const std::int32_t name = vm.wordAt(table, i + 1);
    // A name word that is no data address gives an empty name, and the entry is still kept.
    list.entries.push_back({upperCase(std::string(vm.stringAt(code))),
                            vm.isDataAddress(name) ? std::string(vm.stringAt(name)) : std::string()});
  }
  if (list.entries.empty()) throw std::runtime_error("charstat.sct: Kürzelliste leer");
  return list;
}

std::string TricodeList::codeOf(const std::string& name) const {
  const std::string wanted = upperCase(name);
  // An empty name would be a prefix of every entry and match the first one, so it is answered with
  // no code instead.
  if (wanted.empty()) return {};
  for (const TricodeEntry& entry : entries) {
    if (!entry.name.starts_with(wanted)) continue;
    // Looking for "KAR" skips a stored "KARL", whose next byte 'L' is a capital. A stored "KARL of
    // X" matches "KARL" because a space follows. A name stored in lower case never matches, since
    // wanted is upper-cased.
    if (entry.name.size() == wanted.size() || !isCapital(entry.name[wanted.size()])) return entry.code;
  }
  return {};
}

std::string TricodeList::nameOf(const std::string& code) const {
  const std::string wanted = upperCase(code);
  for (const TricodeEntry& entry : entries) {
    if (entry.code != wanted) continue;
    // The run stops at the first byte outside 'A' to 'Z', so a stored "KARLvon" gives "KARL". A
    // name that starts with any other byte gives an empty result even though the code was found.
    const auto end = std::find_if_not(entry.name.begin(), entry.name.end(), isCapital);
    return std::string(entry.name.begin(), end);
  }
  return {};
}

// The steps run in a fixed order. "hvmr!*" becomes "HVMR" after the trailing marks are stripped
// and then "VMR" once the H goes. For "nmub.2", the marks are checked before the digits, so the
// result is "MUB." with the dot kept. Only one leading kind letter is removed, and even a plain
// name such as "BOB" loses its first B.
std::string speakerKey(const std::string& name, const std::string& override) {
  if (!override.empty()) return upperCase(override);
  std::string key = upperCase(name);
  while (!key.empty() && (key.back() == '.' || key.back() == '!' || key.back() == '*')) key.pop_back();
  if (!key.empty() && std::string_view("HNFBI").find(key.front()) != std::string_view::npos) key.erase(0, 1);
  while (!key.empty() && key.back() >= '0' && key.back() <= '9') key.pop_back();
  return key;
}

// Case is ignored because the input is upper-cased against the upper-case list.
bool isPartyCode(const std::string& code) {
  const std::string wanted = upperCase(code);
  return std::find(kPartyCodes.begin(), kPartyCodes.end(), wanted) != kPartyCodes.end();
}

}  // namespace halvex
