#include <map>
#include <memory>
#include <string>

#include "engine/gamedata/build_game_data.h"

namespace halvex {
namespace {

// By game folder; an entry without a catalogue is one whose build failed.
std::map<std::string, std::unique_ptr<GameData>>& gameDataCache() {
  static std::map<std::string, std::unique_ptr<GameData>> cache;
  return cache;
}

}  // namespace

const GameData* gameDataFor(const DataRoot& dataRoot) {
  std::unique_ptr<GameData>& entry = gameDataCache()[dataRoot.gameFolder()];
  if (!entry) entry = std::make_unique<GameData>(buildGameData(dataRoot));
  return entry.get();
}

void clearGameDataCache() { gameDataCache().clear(); }

}  // namespace halvex
