/*
 * Builds the table of script functions at compile time from the rows of script_functions.def,
 * placing each row at its own number and giving it a knowledge class taken from its name and
 * argument count. A static_assert stops the build unless the row count equals kScriptFunctionCount
 * and every slot holds a named row with the matching number. Lookup by number indexes the table
 * directly, and lookup by name scans it in number order.
 */
#include "engine/script/script_function_table.h"

#include <array>

namespace halvex {
namespace {

constexpr bool isUnnamed(std::string_view name) { return name.substr(0, 3) == "fn_"; }

// An fn_ name with 2 arguments gives kFunctionUnnamedFixed, the same name with 255 gives
// kFunctionUnnamedAny, and any other name gives kFunctionNamed.
constexpr std::uint32_t knowledgeOf(std::string_view name, std::uint8_t argumentCount) {
  if (!isUnnamed(name)) return kFunctionNamed;
  return argumentCount >= kAnyArgumentCount ? kFunctionUnnamedAny : kFunctionUnnamedFixed;
}

constexpr ScriptFunctionInfo kRowsInSlotOrder[] = {
#define KRV_SCRIPT_FUNCTION(n, name, argc, declared, value, category, signature) \
  {n, #name, argc, declared, value, 0, knowledgeOf(#name, argc), category, signature},
#include "engine/script/script_functions.def"
};

constexpr std::array<ScriptFunctionInfo, kScriptFunctionCount> byNumber() {
  std::array<ScriptFunctionInfo, kScriptFunctionCount> table{};
  for (const ScriptFunctionInfo& row : kRowsInSlotOrder) table[row.number] = row;
  return table;
}

constexpr std::array<ScriptFunctionInfo, kScriptFunctionCount> kTable = byNumber();

constexpr bool everyNumberOnce() {
  if (std::size(kRowsInSlotOrder) != kScriptFunctionCount) return false;
  for (std::uint32_t n = 0; n < kScriptFunctionCount; ++n) {
    // A slot that no row filled keeps the default row with number 0, so it fails this test for
    // every n above 0.
    if (kTable[n].number != n || std::string_view(kTable[n].name).empty()) return false;
  }
  return true;
}
static_assert(everyNumberOnce(), "every function number needs exactly one row");

}  // namespace

const ScriptFunctionInfo* scriptFunctionInfo(std::uint32_t number) {
  return number < kScriptFunctionCount ? &kTable[number] : nullptr;
}

int scriptFunctionNumber(std::string_view name) {
  for (const ScriptFunctionInfo& row : kTable) {
    if (name == row.name) return static_cast<int>(row.number);
  }
  return -1;
}

}  // namespace halvex
