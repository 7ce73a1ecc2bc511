#pragma once
// A game folder of one test into which data scripts are written.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/data_root.h"
#include "tests/kit/data_table_script.h"
#include "tests/kit/temp_folder.h"

namespace halvex {

struct TableFolder {
  kit::TempFolder folder;
  DataRoot root{folder.path()};

  // Writes the script at the path relative to the data folder.
  void put(const std::string& relative, const kit::DataTableScript& script) const;
  void put(const std::string& relative, const std::string& bytes) const;
  // The file's path, as the loaders' messages name it.
  std::string path(const std::string& relative) const { return root.path(relative); }
};

// A weapons.sct whose item_table holds the records, then a record with
// word 0 = -1, followed by the blocks.
kit::DataTableScript itemTableScript(
    const std::vector<std::vector<kit::TableCell>>& records,
    const std::vector<std::pair<std::string, std::vector<kit::TableCell>>>& blocks = {});

// What loadItemTables reads: the minimal game's global.eng, an extra.sct
// with the two extra templates Pfeil and Feuerpfeil, the damage script and
// the weapons script.
void putItemScripts(const TableFolder& table, const kit::DataTableScript& weapons,
                    const kit::DataTableScript& damage = {});

// The words of the data memory a data image of the script has: the file's
// data words and the names the VM appends to them.
std::uint32_t memoryWords(const kit::DataTableScript& script, const std::string& relative);

// The data word `index` of that memory (0 beyond it).
std::int32_t memoryWord(const kit::DataTableScript& script, const std::string& relative, std::uint32_t index);

}  // namespace halvex
