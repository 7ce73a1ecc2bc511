/*
 * Builds the arena's fire caster template once and writes it into a game folder's character tables
 * through addDemoCharacterTables.
 */
#include "tests/kit/kit_arena_crowd.h"

#include "tests/kit/demo_tables.h"

namespace kit {

const KitArenaFighter& kitArenaCaster() {
  static const KitArenaFighter caster = [] {
    KitArenaFighter f;
    f.type = kKitArenaCasterType;
    f.title = "Feuerwerfer";
    f.kind = 1;
    f.style = 2;
    f.items = {kKitSword, kKitFireOrb};
    f.aiWords = {5, 1};
    f.name = kKitArenaCasterName;
    return f;
  }();
  return caster;
}

void writeArenaCasters(const std::string& gameFolder) {
  MinimalGameFolder game;
  game.folder = gameFolder;
  // Passes a one-element list holding only the caster.
  addDemoCharacterTables(game, {&kitArenaCaster(), 1});
}

}  // namespace kit
