#pragma once
// Data scripts that hold tables, written with the SCT assembler: the data
// area holds labelled blocks of records, and script 0 sets engine globals
// to the blocks' addresses (or to plain numbers), as the game's data
// scripts do before the engine reads their tables.
//
// A block is a list of cells, written one after the other:
//   word(n), words({...})   plain words
//   real(f)                 a float stored as its 32 bits
//   ptr(label[, k])         a pointer to the data word k words after label
//   str("text")             a pointer to the text; the texts are stored
//                           after all blocks
//   text("text")            the text itself here: its bytes, a NUL, zeros
//                           up to a whole word
//   label(name)             names the position of the next cell
//   zeros(n)                n words 0
// and record(n, {{k, cell}, ...}) gives a record of n words, all 0 but the
// given one-word cells at their positions.
// Labels name data words; block names and labels share one name space,
// and names beginning with "text_" are the builder's own.
//
//   kit::DataTableScript script;
//   script.setGlobal("extra_templates", "extras");
//   script.block("extras", {str("Pfeil"), words({0, 0}),
//                           str("Feuerpfeil"), words({0, 0}),
//                           word(0)});
//   folder.write("halvex/chars/extra.sct", script.bytes());

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "tests/kit/game_folder.h"
#include "tests/kit/sct_module.h"

namespace kit {

struct TableCell {
  enum class Kind { Words, Pointer, String, Text, Label, Zeros };
  Kind kind = Kind::Words;
  std::vector<std::int64_t> numbers;  // Words; Zeros: the count; Pointer: the word offset
  std::string text;                   // Pointer, Label: a name; String, Text: the text (bytes)
};

namespace cells {

TableCell word(std::int64_t value);
TableCell words(std::initializer_list<std::int64_t> values);
TableCell real(float value);
TableCell ptr(std::string label, std::int64_t wordOffset = 0);
TableCell str(std::string text);
TableCell text(std::string text);
TableCell label(std::string name);
TableCell zeros(std::uint32_t count);

// A record of count one-word cells: word(0) but at the given positions.
std::vector<TableCell> record(std::size_t count, std::vector<std::pair<std::size_t, TableCell>> set);

}  // namespace cells

class DataTableScript {
 public:
  // Script 0 assigns the address of the data word k words after label.
  DataTableScript& setGlobal(std::string global, std::string label, std::int64_t wordOffset = 0);
  // Script 0 assigns a plain number.
  DataTableScript& setGlobalValue(std::string global, std::int64_t value);
  // Script 0 assigns a plain number to the typed game variable (type 4) of
  // that kind and byte offset: a word of the object in script_object for
  // most kinds (a character script's stats are kind 3).
  DataTableScript& setTypedWord(std::uint32_t kind, std::uint32_t offset, std::int64_t value);
  // Script 0 carries out a statement of the assembler's text form, such as
  // "call fn_84(0, 16)", after the assignments before it.
  DataTableScript& addStatement(std::string statement);
  // A block of cells at a label; blocks lie in the order they are added.
  DataTableScript& block(std::string label, std::vector<TableCell> cells);
  // A block of records, one after the other.
  DataTableScript& records(std::string label, const std::vector<std::vector<TableCell>>& records);

  // The assembler text, the assembled module (for data labels) and the file.
  std::string text() const;
  SctModule module() const;
  std::vector<std::uint8_t> bytes() const;

  // Writes the file to game.folder + "/halvex/" + relative and lists it.
  void writeTo(MinimalGameFolder& game, const std::string& relative) const;

 private:
  struct Block {
    std::string label;
    std::vector<TableCell> cells;
  };
  std::vector<std::string> assignments_;
  std::vector<Block> blocks_;
};

}  // namespace kit
