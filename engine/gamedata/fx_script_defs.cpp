/*
 * Reads the eight effect-script tables from the data script and keeps them per game folder.
 * readTables follows each table's global to a list of script addresses, and readScript decodes
 * each script's steps until the end mark or the word limit. loadFxScriptDefs catches every
 * std::exception, so a read that fails part way keeps the scripts already appended.
 * fxScriptDefsFor stores that result, partial or not, in a static map keyed by game folder until
 * clearFxScriptDefsCache empties it.
 */
#include "engine/gamedata/fx_script_defs.h"

#include <exception>
#include <map>
#include <memory>

#include "engine/gamedata/table_reader.h"

namespace halvex {
namespace {

constexpr const char* kTableNames[kFxTableCount] = {
    "area_fire_fx_scripts", "area_earth_fx_scripts", "area_light_fx_scripts", "area_acid_fx_scripts",
    "area_ice_fx_scripts",  "area_lightning_fx_scripts", "char_gen_fx_scripts", "misc_fx_scripts",
};
constexpr std::int64_t kScriptLimit = 200;
constexpr std::int64_t kScriptWordLimit = 2000;
constexpr std::int32_t kFxListEnd = -1;
constexpr std::int64_t kLongStepArgs = 5;

FxScript readScript(TableReader& table, std::int32_t address) {
  FxScript script;
  // Word 0 is the script's first word, so steps begin at word 1.
  script.first = table.word(address, 0);
  // A script without its end mark stops at the word limit rather than
  // reading the zeros past the data for ever.
  for (std::int64_t c = 1; c < kScriptWordLimit;) {
    FxStep step;
    step.kind = table.word(address, c);
    if (step.kind == kFxListEnd) break;
    // A kind-6 step takes 6 words and keeps tick 0; a step at c = 1 reads words 2 to 6, and the
    // next step starts at word 7.
    if (step.kind == kFxLongStepKind) {
      for (std::int64_t a = 1; a <= kLongStepArgs; ++a) step.args.push_back(table.word(address, c + a));
      c += 1 + kLongStepArgs;
    } else {
      // A short step takes 3 words; at c = 1 the argument is word 2, the tick word 3, and the next
      // step starts at word 4.
      step.args.push_back(table.word(address, c + 1));
      step.tick = table.word(address, c + 2);
      c += 3;
    }
    script.steps.push_back(std::move(step));
  }
  return script;
}

void readTables(const DataRoot& dataRoot, FxScriptDefs& defs) {
  ScriptDataImage image(dataRoot, kFxScriptFile);
  TableReader table(image);
  for (std::uint8_t t = 0; t < kFxTableCount; ++t) {
    const std::int32_t start = table.global(kTableNames[t]);
    // An unset global, or one outside the data, leaves that table empty and goes on with the next
    // table.
    if (!table.isData(start)) continue;
    for (std::int64_t i = 0; i < kScriptLimit; ++i) {
      const std::int32_t address = table.word(start, i);
      // The first word that is no data address, such as 0, ends the list.
      if (!table.isData(address)) break;
      defs.tables[t].push_back(readScript(table, address));
    }
  }
}

std::map<std::string, std::unique_ptr<FxScriptDefs>>& cache() {
  static std::map<std::string, std::unique_ptr<FxScriptDefs>> folders;
  return folders;
}

}  // namespace

const FxScript* FxScriptDefs::entry(std::uint8_t table, std::int32_t j) const {
  // A negative j gives null before the cast to size_t, which would otherwise turn it into a huge
  // index.
  if (table >= kFxTableCount || j < 0) return nullptr;
  const std::vector<FxScript>& scripts = tables[table];
  return static_cast<std::size_t>(j) < scripts.size() ? &scripts[static_cast<std::size_t>(j)] : nullptr;
}

std::string fxTableName(std::uint8_t table) { return table < kFxTableCount ? kTableNames[table] : ""; }

FxScriptDefs loadFxScriptDefs(const DataRoot& dataRoot) {
  FxScriptDefs defs;
  try {
    readTables(dataRoot, defs);
  } catch (const std::exception&) {
    // A missing or invalid file leaves the tables read so far.
  }
  return defs;
}

const FxScriptDefs& fxScriptDefsFor(const DataRoot& dataRoot) {
  // operator[] inserts an empty slot for a folder not seen yet; the next line fills it.
  std::unique_ptr<FxScriptDefs>& slot = cache()[dataRoot.gameFolder()];
  // The definitions live behind a unique_ptr, so the returned reference stays valid when later
  // folders are added to the map.
  if (!slot) slot = std::make_unique<FxScriptDefs>(loadFxScriptDefs(dataRoot));
  return *slot;
}

void clearFxScriptDefsCache() { cache().clear(); }

}  // namespace halvex
