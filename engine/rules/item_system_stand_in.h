#pragma once
// A stand-in for the game's items until they are built: it keeps the
// catalogue and the door-key and ammunition tables it is given, with the
// problems met while reading them, and as the World's item sink it does
// nothing (no starting items, no locked exits, nothing saved). The item
// system replaces this file.

#include <string>
#include <vector>

#include "engine/gamedata/door_keys.h"
#include "engine/gamedata/game_data.h"
#include "engine/world/item_sink.h"

namespace halvex {

class ItemSystem : public game::ItemSink {
 public:
  // The catalogue must outlive the item system.
  ItemSystem(const GameData& catalogue, DoorKeyTables tables);

  // For a new game: nothing to forget yet.
  void reset() {}

  const GameData& catalogue() const { return *catalogue_; }
  const std::vector<DoorKeyEntry>& doorKeys() const { return tables_.doorKeys; }
  const std::vector<AmmoEntry>& ammunition() const { return tables_.ammo; }
  // What reading the tables met, one text each (such as a missing table).
  const std::vector<std::string>& problems() const { return tables_.warnings; }

 private:
  const GameData* catalogue_;
  DoorKeyTables tables_;
};

}  // namespace halvex
