#pragma once
// A stand-in for the game's items until they are built: it keeps the
// catalogue and the door-key and ammunition tables it is given, with the
// problems met while reading them, and the item records with the equipped
// classes that the scene reads (empty in play; tests fill them). As the
// World's item sink it does nothing (no starting items, no locked exits,
// nothing saved). The item system replaces this file.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/gamedata/door_keys.h"
#include "engine/gamedata/game_data.h"
#include "engine/rules/item_record.h"
#include "engine/world/item_sink.h"

namespace halvex {

class ItemSystem : public game::ItemSink {
 public:
  // The catalogue must outlive the item system.
  ItemSystem(const GameData& catalogue, DoorKeyTables tables);

  // For a new game: forgets the records.
  void reset();

  const GameData& catalogue() const { return *catalogue_; }
  const std::vector<DoorKeyEntry>& doorKeys() const { return tables_.doorKeys; }
  const std::vector<AmmoEntry>& ammunition() const { return tables_.ammo; }
  // What reading the tables met, one text each (such as a missing table).
  const std::vector<std::string>& problems() const { return tables_.warnings; }

  // The catalogue's definition of the item type, or null.
  const ItemDef* definition(std::int32_t type) const { return catalogue_->item(type); }
  // The class of equipment the type belongs to: by the definition's major
  // class, else by its category; kEquipNone without definition.
  std::uint8_t equipClassOf(std::int32_t type) const;
  // The first carried, equipped record of the owner key in that class.
  const ItemRecord* equippedOfClass(const std::string& key, std::uint8_t equipClass) const;
  // The owner's item of the class equipped last, else its hand weapon.
  const ItemRecord* activeItemOf(const std::string& key) const;
  // The records lying in the room ("area/room"), in record order.
  std::vector<const ItemRecord*> itemsInRoom(const std::string& room) const;

  std::vector<ItemRecord> records;                      // in creation order
  std::map<std::string, std::int32_t> activeClass;  // by owner key

 private:
  const GameData* catalogue_;
  DoorKeyTables tables_;
};

}  // namespace halvex
