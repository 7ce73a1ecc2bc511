#include "engine/rules/item_system_stand_in.h"

#include <utility>

namespace halvex {

ItemSystem::ItemSystem(const GameData& catalogue, DoorKeyTables tables)
    : catalogue_(&catalogue), tables_(std::move(tables)) {}

}  // namespace halvex
