/*
 * Keeps one game-data catalogue per game folder, built on the first request for that folder and
 * kept even when the build fails, as null. Clearing the cache frees every catalogue, and the next
 * request for a folder builds its catalogue again.
 */
#include <exception>
#include <map>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/gamedata/build_game_data.h"
#include "engine/world/animation_store.h"

namespace halvex::game {
namespace {

// By game folder; null where the build failed.
std::map<std::string, std::unique_ptr<GameData>>& catalogues() {
  static std::map<std::string, std::unique_ptr<GameData>> cache;
  return cache;
}

}  // namespace

const GameData* animationStoreCatalogue(const DataRoot& root) {
  // try_emplace adds an empty entry only the first time a folder is seen, so a failed build is
  // logged once and not tried again until the cache is cleared.
  const auto [entry, added] = catalogues().try_emplace(root.gameFolder());
  if (added) {
    try {
      entry->second = std::make_unique<GameData>(buildGameData(root));
    } catch (const std::exception& e) {
      logLine("Spieldaten (engine/gamedata): %s, Rückfall auf die Heuristik", e.what());
    }
  }
  return entry->second.get();
}

void clearAnimationStoreCatalogues() { catalogues().clear(); }

}  // namespace halvex::game
