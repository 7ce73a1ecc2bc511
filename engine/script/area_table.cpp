/*
 * Finds the area table in the data area of levels.sct without running the script. Each statement
 * that assigns a lone data address to a variable is taken as a possible table start. readAreaTable
 * walks its area rows, reading every area's name and room list from the words that the file's data
 * references mark as references. A single TableBudget is shared across all candidates of one
 * search, and out is written only once a whole table has been read.
 */
#include "engine/script/area_table.h"

#include <algorithm>
#include <stdexcept>

#include "common/files.h"

namespace halvex {
namespace {

constexpr std::uint32_t kAreaRowWords = 4;
constexpr std::uint32_t kRoomRowWords = 16;

// The data word index of a lone data address assigned to a game variable,
// -1 when the statement is no such assignment.
std::int64_t candidateStart(const SctFile& file, const SctStatement& statement) {
  // Only a plain assignment whose target is a game variable and whose whole expression is one
  // data-address operand qualifies. Its operand's first field is the data word where the table
  // would begin.
  if (statement.kind != SctStatementKind::Assignment) return -1;
  if (file.operands[statement.operand].kind != SctOperandKind::Variable) return -1;
  const std::span<const SctTerm> terms = file.termsOf(statement.expression);
  if (terms.size() != 1 || terms.front().kind != SctTermKind::Operand) return -1;
  const SctOperand& value = file.operands[terms.front().operand];
  if (value.kind != SctOperandKind::DataAddress) return -1;
  return value.first;
}

// The string a reference word points at, its bytes taken from the budget;
// false when they exceed it.
bool readName(const SctFile& file, std::uint32_t reference, TableBudget& budget, std::string& name,
              std::string& lowerName) {
  // The reference word's value is taken as the string's position in the data area.
  name = file.dataString(static_cast<std::uint32_t>(file.dataWord(reference)));
  // The name's length is charged to the budget before lowering, so a name that is too long fails
  // the candidate.
  if (!budget.takeName(name.size())) return false;
  lowerName = toLower(name);
  return true;
}

// Appends the rooms of the list at data word g; false when it is no list.
bool readRooms(const SctFile& file, std::uint32_t g, std::vector<RoomEntry>& rooms, TableBudget& budget) {
  const std::uint32_t count = file.dataWordCount();
  for (;; g += kRoomRowWords) {
    if (g >= count) return false;
    if (file.dataWord(g) == 0) return true;
    // The sum is computed in 64 bits so that g near the top of the range cannot wrap. With count
    // 100, a row at g 90 would need words up to 105 and is refused.
    if (!isDataRefWord(file, g) || std::uint64_t{g} + kRoomRowWords > count) return false;
    // A row is charged to the budget before it is appended, so the row limit also caps the memory
    // used for rooms.
    if (!budget.takeRow()) return false;
    RoomEntry& room = rooms.emplace_back();
    if (!readName(file, g, budget, room.name, room.lowerName)) return false;
    // Copies words g+1 to g+15 as the room's initial words; the range was checked above.
    for (std::uint32_t k = 0; k < room.initialWords.size(); ++k) room.initialWords[k] = file.dataWord(g + 1 + k);
  }
}

}  // namespace

// binary_search needs dataRefs to be sorted in ascending order.
bool isDataRefWord(const SctFile& file, std::uint32_t index) {
  return std::binary_search(file.dataRefs.begin(), file.dataRefs.end(), index);
}

bool readAreaTable(const SctFile& file, std::uint32_t first, AreaTable& out, TableBudget& budget) {
  const std::uint32_t count = file.dataWordCount();
  AreaTable areas;
  // The index is 64-bit so that a += 4 cannot wrap back below count.
  for (std::uint64_t a = first;; a += kAreaRowWords) {
    if (a >= count) return false;
    const auto row = static_cast<std::uint32_t>(a);
    if (file.dataWord(row) == 0) {
      // A terminator in the very first row means no areas, which is not taken as a table.
      if (areas.empty()) return false;
      out = std::move(areas);
      return true;
    }
    // Only the first two words of an area row must be references; the other two are never read.
    if (!isDataRefWord(file, row) || !isDataRefWord(file, row + 1)) return false;
    AreaEntry& area = areas.emplace_back();
    if (!readName(file, row, budget, area.name, area.lowerName)) return false;
    // The row's second word holds the data word index at which the area's room list starts.
    if (!readRooms(file, static_cast<std::uint32_t>(file.dataWord(row + 1)), area.rooms, budget)) return false;
  }
}

// Gives this one candidate a fresh, full budget of its own.
bool readAreaTable(const SctFile& file, std::uint32_t first, AreaTable& out) {
  TableBudget budget;
  return readAreaTable(file, first, out, budget);
}

// The budget and the table object are shared across candidates. A failed candidate leaves the
// table unchanged, because readAreaTable assigns out only on success.
AreaTable findAreaTable(const SctFile& file) {
  TableBudget budget;
  AreaTable table;
  for (const SctScript& script : file.scripts) {
    for (const SctStatement& statement : file.statementsIn(script.statements)) {
      const std::int64_t start = candidateStart(file, statement);
      if (start < 0) continue;
      if (readAreaTable(file, static_cast<std::uint32_t>(start), table, budget)) return table;
      // Once the budget is spent, the remaining statements of this script are not tried.
      if (budget.spent()) break;
    }
  }
  throw std::runtime_error("levels.sct: keine Gebietstabelle gefunden");
}

AreaTable loadAreaTable(const DataRoot& dataRoot) {
  const ByteBuffer bytes = readFile(dataRoot.path(kAreaTableFile));
  return findAreaTable(loadSct(viewOf(bytes)));
}

}  // namespace halvex
