#pragma once
// The demo game written once into a temporary folder for a test suite,
// with its assets and its item tables, as korvel reads them.

#include <memory>

#include "engine/core/data_root.h"
#include "engine/gamedata/game_data.h"
#include "engine/gamedata/item_tables.h"
#include "engine/render/asset_cache.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/temp_folder.h"

namespace halvex::test {

class DemoFolder {
 public:
  DemoFolder() {
    kit::writeDemoGame(folder_.path());
    loadItemTables(root_, items_);
    assets_ = std::make_unique<AssetCache>(root_);
  }
  AssetCache& assets() { return *assets_; }
  const GameData& items() const { return items_; }  // the item tables alone

 private:
  kit::TempFolder folder_;
  DataRoot root_{folder_.path()};
  GameData items_;
  std::unique_ptr<AssetCache> assets_;
};

}  // namespace halvex::test
