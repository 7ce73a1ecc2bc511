#include "engine/gamedata/room_script_census.h"

#include <algorithm>
#include <exception>

#include "common/files.h"
#include "engine/gamedata/data_files.h"
#include "engine/gamedata/game_data.h"
#include "engine/script/sct_file.h"

namespace halvex {
namespace {

constexpr std::string_view kLevelsFolder = "/levels/";

// The calls of one file, counted only once its whole walk has succeeded.
std::vector<ScriptCallRef> callsOf(const std::string& fullPath) {
  const ByteBuffer bytes = readFile(fullPath);
  const SctFile file = loadSct(viewOf(bytes));
  std::vector<ScriptCallRef> calls;
  walkScriptCalls(file, [&](const ScriptCallRef& call) { calls.push_back(call); });
  return calls;
}

}  // namespace

std::optional<std::string> censusRoomPath(const std::string& dataPath) {
  const std::size_t levels = dataPath.find(kLevelsFolder);
  if (levels == std::string::npos) return std::nullopt;
  const std::size_t start = levels + kLevelsFolder.size();
  const std::size_t end = dataPath.rfind('/');
  if (end < start) return dataPath.substr(start);
  return dataPath.substr(start, end - start);
}

void runRoomScriptCensus(const DataRoot& dataRoot, GameData& data) {
  const DataPathMaker dataPath(dataRoot);
  RoomScriptCensus& census = data.census;
  for (const std::string& file : dataRoot.listFiles("sct")) {
    // Only the path below the data folder is searched, so that a game
    // folder below some folder named levels does not make every script a
    // room script.
    const std::string below = dataPath(file);
    const std::optional<std::string> roomPath = censusRoomPath("/" + below);
    if (below.empty() || !roomPath) continue;
    try {
      const std::vector<ScriptCallRef> calls = callsOf(file);
      ++census.files;
      for (const ScriptCallRef& call : calls) countCensusCall(census, *roomPath, call);
    } catch (const std::exception& e) {
      std::string shown = toLower(file);
      std::replace(shown.begin(), shown.end(), '\\', '/');
      data.warnings.push_back(shown + ": " + e.what());
    }
  }
  for (CharacterTemplate& entry : data.templates) {
    const auto found = census.enemyTypes.find(entry.index);
    entry.roomUses = found == census.enemyTypes.end() ? 0 : found->second;
  }
}

}  // namespace halvex
