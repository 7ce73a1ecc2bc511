/*
 * Writes data scripts into a test's temporary game folder and reads them back. put stores bytes
 * under the halvex subfolder that DataRoot resolves. itemTableScript and putItemScripts build the
 * item-related scripts, and memoryWords and memoryWord load a script into a ScriptDataImage to
 * inspect its data memory.
 */
#include "tests/gamedata/table_folder.h"

#include "engine/formats/eng_text.h"
#include "engine/gamedata/extra_damage_tables.h"
#include "engine/gamedata/item_tables.h"
#include "engine/script/script_data_image.h"
#include "tests/kit/eng_file.h"
#include "tests/kit/game_folder.h"

namespace halvex {

void TableFolder::put(const std::string& relative, const kit::DataTableScript& script) const {
  // Both overloads prefix halvex/, so relative is the path inside the data folder, the same path
  // that path() takes.
  folder.write("halvex/" + relative, script.bytes());
}

void TableFolder::put(const std::string& relative, const std::string& bytes) const {
  folder.write("halvex/" + relative, bytes);
}

kit::DataTableScript itemTableScript(
    const std::vector<std::vector<kit::TableCell>>& records,
    const std::vector<std::pair<std::string, std::vector<kit::TableCell>>>& blocks) {
  using namespace kit::cells;
  kit::DataTableScript weapons;
  weapons.setGlobal("item_table", "items");
  std::vector<std::vector<kit::TableCell>> all = records;
  // The extra record always follows the caller's records, so an empty records list still gives
  // item_table one record.
  all.push_back(record(24, {{0, word(-1)}}));
  weapons.records("items", all);
  for (const auto& [label, cells] : blocks) weapons.block(label, cells);
  return weapons;
}

void putItemScripts(const TableFolder& table, const kit::DataTableScript& weapons,
                    const kit::DataTableScript& damage) {
  using namespace kit::cells;
  table.folder.write("halvex/" + std::string(kGlobalTextFile), kit::writeEng(kit::kitGlobalEng()));
  kit::DataTableScript extras;
  extras.setGlobal("extra_templates", "extras");
  extras.block("extras", {str("Pfeil"), zeros(2), str("Feuerpfeil"), zeros(2), zeros(3)});
  table.put(kExtraTemplatesFile, extras);
  table.put(kDamageTableFile, damage);
  table.put(kItemTableFile, weapons);
}

std::uint32_t memoryWords(const kit::DataTableScript& script, const std::string& relative) {
  ScriptDataImage image(relative, script.bytes());
  return image.vm().dataWordCount();
}

std::int32_t memoryWord(const kit::DataTableScript& script, const std::string& relative, std::uint32_t index) {
  ScriptDataImage image(relative, script.bytes());
  // Each call builds a new image from the script's bytes; an index at or past the word count gives
  // 0 rather than a read.
  return index < image.vm().dataWordCount() ? image.vm().dataWord(index) : 0;
}

}  // namespace halvex
