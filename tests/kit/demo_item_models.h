#pragma once
// Floor models for the items a player of the demo finds and buys: the
// harbour chest's hall key, sabre, leather shield, salve and gold, and the
// trader's knives and healing potion. Each is a small box model of the
// item's colour, chars/items/<name>.chr, where the item table looks for it,
// so that an item on the floor shows where it lies.

#include <array>
#include <span>

#include "tests/kit/figure_palette.h"
#include "tests/kit/game_folder.h"

namespace kit {

struct DemoItemBox {
  const char* name;           // the item's first name
  std::array<float, 3> half;  // half the box's size along x, y, z, in room units
  FigureColour colour;
};

// The boxes, one an item.
std::span<const DemoItemBox> demoItemBoxes();

void addDemoItemModels(MinimalGameFolder& game);

}  // namespace kit
