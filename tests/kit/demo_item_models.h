#pragma once
// Floor models for the items a player of the demo finds and buys: the
// harbour chest's hall key, sabre, leather shield, salve and gold, and the
// trader's knives and healing potion. Each is a small box model of the
// item's colour, chars/items/<name>.chr, where the item table looks for it,
// so that an item on the floor shows where it lies.

#include "tests/kit/game_folder.h"

namespace kit {

void addDemoItemModels(MinimalGameFolder& game);

}  // namespace kit
