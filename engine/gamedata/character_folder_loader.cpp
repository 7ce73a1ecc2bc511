/*
 * Fills a CharacterFolder from one folder below chars/. It collects the folder's animation files,
 * measures the model, runs the character script as a data image and copies its non-zero object
 * words, stats, inventory and selected weapon, then builds the slots. Model and script failures
 * are appended to the record's errors rather than thrown, so the later steps still run with
 * whatever was read.
 */
#include "engine/gamedata/character_folder_loader.h"

#include <exception>
#include <memory>

#include "engine/gamedata/character_folder.h"
#include "engine/gamedata/data_files.h"
#include "engine/gamedata/model_measures.h"
#include "engine/script/game_variable_names.h"
#include "engine/script/script_data_image.h"

namespace halvex {
namespace {

struct VariableBlock {
  std::uint32_t kind;
  std::uint32_t bytes;
};

// Each entry is (kind, bytes). readCharacterObject steps through each block in 4-byte words, so
// kind 2 with 256 bytes gives offsets 0 to 252.
constexpr VariableBlock kVariableBlocks[] = {{1, 24}, {2, 256}, {3, 220}, {4, 60},  {5, 252},
                                             {6, 64}, {7, 32},  {10, 64}, {11, 32}, {12, 64}};
// Upper bound on the inventory word list passed to wordList.
constexpr std::uint32_t kInventoryLimit = 256;

// Returns null only when construction throws, and that exception text is appended without a
// trailing "; ". An aborted run or a data access outside memory still returns the image, so its
// values are used.
std::unique_ptr<ScriptDataImage> openScript(const DataRoot& dataRoot, const std::string& path,
                                            CharacterFolder& record) {
  try {
    auto image = std::make_unique<ScriptDataImage>(dataRoot, path);
    if (image->aborted()) record.errors += "Skript abgebrochen; ";
    if (image->vm().counters().dataOutside != 0) record.errors += "Datenzugriff außerhalb; ";
    return image;
  } catch (const std::exception& e) {
    record.errors += e.what();
    return nullptr;
  }
}

void readCharacterObject(const GameVariables& variables, CharacterFolder& record) {
  for (const VariableBlock& block : kVariableBlocks) {
    for (std::uint32_t offset = 0; offset < block.bytes; offset += 4) {
      const std::int32_t value = variables.getObjectWord(kDataImageScriptObject, block.kind, offset);
      // Zero words are skipped, so variables holds only what the script left non-zero.
      if (value == 0) continue;
      record.variables.push_back({static_cast<std::int32_t>(block.kind), static_cast<std::int32_t>(offset), value,
                                  describeGameVariable(kVariableTyped, block.kind, offset)});
    }
  }
  for (std::size_t i = 0; i < kStatCount; ++i) {
    record.stats[i] = variables.getObjectWord(kDataImageScriptObject, kStatsKind, kStatWords[i]);
  }
  // hasStats needs one of these three words to be non-zero; other stat words alone never set it.
  record.hasStats = record.stats[kStatHp] != 0 || record.stats[kStatLevel] != 0 || record.stats[kStatStrength] != 0;
}

void readScriptValues(ScriptDataImage& image, CharacterFolder& record) {
  readCharacterObject(image.variables(), record);
  const std::int32_t inventory = image.global("global_inventory_p");
  // The inventory is read only when the global points into data memory; otherwise the record keeps
  // an empty list.
  if (image.vm().isDataAddress(inventory)) record.inventory = image.wordList(inventory, -1, kInventoryLimit);
  const std::int32_t weapon = image.global("global_selected_weapon");
  // When the global still holds kDataImageSelectedWeapon, the script did not set it, and -1 is
  // stored.
  record.selectedWeapon = weapon == static_cast<std::int32_t>(kDataImageSelectedWeapon) ? -1 : weapon;
}

}  // namespace

void loadCharacterFolder(const DataRoot& dataRoot, const AnimationFiles& files, const GameData& data,
                         const std::string& name, const std::string& modelPath, const std::string& scriptPath,
                         CharacterFolder& record) {
  record.name = name;
  record.modelPath = modelPath;
  record.scriptPath = scriptPath;
  // files holds the data paths of all animation files; folderOfPath keeps those that lie below
  // this folder at any depth.
  for (const std::string& file : files) {
    if (folderOfPath(file) == name) record.animationFiles.push_back(file);
  }
  if (!modelPath.empty()) {
    try {
      measureModel(dataRoot, modelPath, record);
    } catch (const std::exception& e) {
      record.errors += std::string("Modell: ") + e.what() + "; ";
    }
  }
  std::unique_ptr<ScriptDataImage> image;
  if (!scriptPath.empty()) image = openScript(dataRoot, scriptPath, record);
  if (image) readScriptValues(*image, record);
  // Movement slots are built after the script values are read, and the script's overrides are
  // applied on top of them.
  buildMovementSlots(files, name, data, record);
  if (image) {
    TableReader script(*image);
    applySlotOverrides(script, files, name, record);
  }
  // Attack slots are built from the files only when the earlier steps left none.
  if (record.attackSlots.empty()) buildAttackSlots(files, name, data, record);
}

}  // namespace halvex
