/*
 * Assembles all game data from the data root. gen_anim comes first, because each folder's slots
 * take its names and attacks. Each character folder found by its model or script file is loaded in
 * name order. Then come the hero list, item tables and character templates. The room script census
 * follows, adding extra slots to each folder, and a final pass probes each folder's walk and run
 * animations for distance and frame counts.
 */
#include "engine/gamedata/build_game_data.h"

#include <map>
#include <string>

#include "engine/gamedata/anim_slots.h"
#include "engine/gamedata/character_folder_loader.h"
#include "engine/gamedata/character_templates.h"
#include "engine/gamedata/data_files.h"
#include "engine/gamedata/gen_anim.h"
#include "engine/gamedata/hero_list.h"
#include "engine/gamedata/item_tables.h"
#include "engine/gamedata/room_script_census.h"
#include "engine/gamedata/root_motion.h"

namespace halvex {
namespace {

// The model and the character script of one folder.
struct FolderFiles {
  std::string model;
  std::string script;
};

// The file of a folder named like the folder: chars/n/n.<ext> when there
// is one, else the first such file deeper below chars/n/ in sorted order.
void noteFolderFile(const std::string& path, std::string FolderFiles::*which,
                    std::map<std::string, FolderFiles>& folders) {
  const std::string folder = folderOfPath(path);
  if (folder.empty() || fileStem(path) != folder) return;
  std::string& chosen = folders[folder].*which;
  // For example, for "chars/orc/orc.chr" the last '/' is at index 9 = 6 + 3, so the file is
  // direct; for "chars/orc/sub/orc.chr" the index is 13 and the file is not.
  const bool direct = path.rfind('/') == std::string("chars/").size() + folder.size();
  // A deeper file is kept only until a direct one comes, and a direct one replaces whatever was
  // chosen.
  if (chosen.empty() || direct) chosen = path;
}

std::map<std::string, FolderFiles> findCharacterFolders(const DataRoot& dataRoot) {
  std::map<std::string, FolderFiles> folders;
  for (const std::string& path : listDataFiles(dataRoot, "chr")) noteFolderFile(path, &FolderFiles::model, folders);
  for (const std::string& path : listDataFiles(dataRoot, "sct")) noteFolderFile(path, &FolderFiles::script, folders);
  // These folders are removed after scanning so that they never become character records.
  folders.erase("anims");
  folders.erase("items");
  return folders;
}

AnimationFiles findAnimationFiles(const DataRoot& dataRoot) {
  AnimationFiles files;
  for (const char* extension : {"anm", "an2"}) {
    for (std::string& path : listDataFiles(dataRoot, extension)) files.insert(std::move(path));
  }
  return files;
}

void probeWalkAndRun(const DataRoot& dataRoot, GameData& data) {
  // One cache serves every folder, so a file shared by several folders is probed through the same
  // cache.
  RootMotionCache cache;
  const auto walkSlot = static_cast<std::size_t>(kWalkSlot);
  const auto runSlot = static_cast<std::size_t>(kRunSlot);
  for (CharacterFolder& folder : data.characterFolders) {
    // Checking the run slot also covers the walk slot, since slot 2 is below slot 8.
    if (folder.movementSlots.size() <= runSlot) continue;
    const RootMotion walk = probeRootMotion(cache, dataRoot, folder.movementSlots[walkSlot].file);
    const RootMotion run = probeRootMotion(cache, dataRoot, folder.movementSlots[runSlot].file);
    folder.walkDistance = walk.distance;
    folder.walkFrames = walk.frames;
    folder.runDistance = run.distance;
    folder.runFrames = run.frames;
  }
}

}  // namespace

GameData buildGameData(const DataRoot& dataRoot) {
  GameData data;
  // Loaded first because loadCharacterFolder is given data, which holds gen_anim's movement names
  // and attack groups.
  loadGenAnim(dataRoot, data);
  const AnimationFiles files = findAnimationFiles(dataRoot);
  for (const auto& [name, found] : findCharacterFolders(dataRoot)) {
    CharacterFolder record;
    loadCharacterFolder(dataRoot, files, data, name, found.model, found.script, record);
    data.characterFolders.push_back(std::move(record));
  }
  loadHeroList(dataRoot, data);
  loadItemTables(dataRoot, data);
  loadCharacterTemplates(dataRoot, data);
  // The census runs after the folders are loaded, and its extra slots are added to every folder on
  // the next line.
  runRoomScriptCensus(dataRoot, data);
  for (CharacterFolder& folder : data.characterFolders) addRoomScriptSlots(files, data.census, folder);
  // Probed last, once every folder's slots are complete.
  probeWalkAndRun(dataRoot, data);
  return data;
}

}  // namespace halvex
