#pragma once
// The item start options of a game: "-item" and "-equip" give the selected
// hero an item (equipped for "-equip"), "-gold" gives the party money and
// "-drop" lays an item on the floor beside the hero, each by the number
// that follows the option.

#include <string>
#include <vector>

namespace halvex::game {

class ItemSystem;
class World;

// True for the four options above, which take a value.
bool isItemOption(const std::string& arg);

// Applies the options, given as pairs (option, value), for the World's
// selected hero, then reports the items of the room and of the
// characters. Nothing without a selected hero; a value that is no number
// counts as 0, and an option without value is ignored.
void applyItemOptions(const std::vector<std::string>& options, World& world, ItemSystem& items);

}  // namespace halvex::game
