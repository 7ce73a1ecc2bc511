/*
 * Builds SCT assembler text from queued script-0 statements and labelled data blocks, then
 * assembles it. The builder calls only append to the two lists. text() renders them in insertion
 * order and turns each str() cell into a pointer to a numbered text_N label, whose strings follow
 * all the blocks. module(), bytes() and writeTo() each regenerate and reassemble that text from
 * scratch.
 */
#include "tests/kit/data_table_script.h"

#include <bit>
#include <cstdio>
#include <utility>

#include "tests/kit/sct_assembler.h"
#include "tests/kit/sct_names.h"
#include "tests/kit/temp_folder.h"

namespace kit {
namespace {

// The text as an assembler string literal: printable ASCII as it is, the
// quote and the backslash escaped, every other byte as \xNN.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // The quote and the backslash are tested first, because both are printable and would otherwise
    // be copied unescaped.
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte >= 0x20 && byte < 0x7F) {
      out += c;
    } else {
      // Holds four characters plus the terminator; for example, byte 0x0A becomes \x0A.
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      out += escape;
    }
  }
  return out + "\"";
}

std::string labelPlus(const std::string& label, std::int64_t offset) {
  if (offset == 0) return label;
  // Writes the magnitude after an explicit operator. For example, ("moves", -3) gives "moves - 3"
  // and ("moves", 0) gives plain "moves".
  return label + (offset > 0 ? " + " : " - ") + std::to_string(offset > 0 ? offset : -offset);
}

}  // namespace

namespace cells {

TableCell word(std::int64_t value) { return {TableCell::Kind::Words, {value}, {}}; }
TableCell words(std::initializer_list<std::int64_t> values) { return {TableCell::Kind::Words, values, {}}; }
// Stores the float's bit pattern as a word; for example, 1.0f becomes 1065353216.
TableCell real(float value) { return word(std::bit_cast<std::uint32_t>(value)); }
TableCell ptr(std::string label, std::int64_t wordOffset) {
  return {TableCell::Kind::Pointer, {wordOffset}, std::move(label)};
}
TableCell str(std::string text) { return {TableCell::Kind::String, {}, std::move(text)}; }
TableCell text(std::string text) { return {TableCell::Kind::Text, {}, std::move(text)}; }
TableCell label(std::string name) { return {TableCell::Kind::Label, {}, std::move(name)}; }
TableCell zeros(std::uint32_t count) { return {TableCell::Kind::Zeros, {count}, {}}; }

std::vector<TableCell> record(std::size_t count, std::vector<std::pair<std::size_t, TableCell>> set) {
  // Every position defaults to word(0). at() throws std::out_of_range for a position at or past
  // count, and a later pair for the same position overwrites an earlier one.
  std::vector<TableCell> cells(count, word(0));
  for (auto& [k, cell] : set) cells.at(k) = std::move(cell);
  return cells;
}

}  // namespace cells

DataTableScript& DataTableScript::setGlobal(std::string global, std::string label, std::int64_t wordOffset) {
  // For example, setGlobal("g", "moves", 2) queues "var(g) = addr(moves + 2)".
  assignments_.push_back("var(" + global + ") = addr(" + labelPlus(label, wordOffset) + ")");
  return *this;
}

DataTableScript& DataTableScript::setGlobalValue(std::string global, std::int64_t value) {
  assignments_.push_back("var(" + global + ") = " + std::to_string(value));
  return *this;
}

DataTableScript& DataTableScript::setTypedWord(std::uint32_t kind, std::uint32_t offset, std::int64_t value) {
  assignments_.push_back("var(4, " + std::to_string(kind) + ", " + std::to_string(offset) + ") = " +
                         std::to_string(value));
  return *this;
}

DataTableScript& DataTableScript::addStatement(std::string statement) {
  assignments_.push_back(std::move(statement));
  return *this;
}

DataTableScript& DataTableScript::block(std::string label, std::vector<TableCell> cells) {
  blocks_.push_back({std::move(label), std::move(cells)});
  return *this;
}

DataTableScript& DataTableScript::records(std::string label, const std::vector<std::vector<TableCell>>& records) {
  std::vector<TableCell> cells;
  // Records are concatenated without separators, so each record's width is whatever its cells add
  // up to.
  for (const std::vector<TableCell>& record : records) cells.insert(cells.end(), record.begin(), record.end());
  return block(std::move(label), std::move(cells));
}

std::string DataTableScript::text() const {
  std::string out = "script init {\n";
  for (const std::string& assignment : assignments_) out += "  " + assignment + "\n";
  out += "}\ndata {\n";
  std::vector<std::string> texts;
  for (const Block& block : blocks_) {
    out += block.label + ":\n";
    for (const TableCell& cell : block.cells) {
      switch (cell.kind) {
        case TableCell::Kind::Words:
          out += "  word";
          for (const std::int64_t n : cell.numbers) out += " " + std::to_string(n);
          break;
        case TableCell::Kind::Pointer: out += "  pointer " + labelPlus(cell.text, cell.numbers.at(0)); break;
        case TableCell::Kind::String:
          // Numbering by texts.size() across all blocks keeps the text_N labels unique. The
          // strings are only collected here and written after the last block.
          out += "  pointer text_" + std::to_string(texts.size());
          texts.push_back(cell.text);
          break;
        case TableCell::Kind::Text: out += "  string " + quoted(cell.text); break;
        // Written unindented as "name:" on its own line, naming whichever cell follows.
        case TableCell::Kind::Label: out += cell.text + ":"; break;
        case TableCell::Kind::Zeros: out += "  zeros " + std::to_string(cell.numbers.at(0)); break;
      }
      out += "\n";
    }
  }
  for (std::size_t i = 0; i < texts.size(); ++i) out += "text_" + std::to_string(i) + ": string " + quoted(texts[i]) + "\n";
  return out + "}\n";
}

// Assembles afresh on every call, and bytes() and writeTo() go through here too, so each of them
// rebuilds the text.
SctModule DataTableScript::module() const { return assembleSct(text(), scriptNames()); }

std::vector<std::uint8_t> DataTableScript::bytes() const { return writeSct(module()); }

void DataTableScript::writeTo(MinimalGameFolder& game, const std::string& relative) const {
  // The path goes under "halvex/", and game.files records it with that same prefix relative to the
  // folder.
  writeFileAt(game.folder + "/halvex/" + relative, bytes());
  game.files.push_back("halvex/" + relative);
}

}  // namespace kit
