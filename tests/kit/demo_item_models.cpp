/*
 * Writes one floor-standing box model for each entry of kItemBoxes into a game folder as
 * chars/items/<name>.chr, encoding the files once per process.
 */
#include "tests/kit/demo_item_models.h"

#include <array>
#include <string>
#include <vector>

#include "tests/kit/box_model.h"
#include "tests/kit/chr_writer.h"

namespace kit {
namespace {

// Sizes in room units; a figure is about 180 tall.
constexpr DemoItemBox kItemBoxes[] = {
    {"schluessel", {10, 3, 4}, kFigureOchre},  {"saebel", {4, 3, 34}, kFigureGrey},
    {"lederschild", {18, 3, 18}, kFigureBrown}, {"salbe", {7, 6, 7}, kFigureGreen},
    {"gold", {9, 5, 9}, kFigureOchre},          {"messer", {3, 2, 14}, kFigureGrey},
    {"heiltrank", {6, 10, 6}, kFigureRed},
};

}  // namespace

std::span<const DemoItemBox> demoItemBoxes() { return kItemBoxes; }

void addDemoItemModels(MinimalGameFolder& game) {
  // Built on the first call only; every later call adds the same file bytes.
  static const std::vector<DataFile> files = [] {
    std::vector<DataFile> made;
    for (const DemoItemBox& box : kItemBoxes) {
      const std::array<float, 3> min{-box.half[0], 0.0f, -box.half[2]};
      // y runs from 0 up to twice the half height, so the box rests on the floor: gold's half {9,
      // 5, 9} gives x −9..9, y 0..10, z −9..9.
      const std::array<float, 3> max{box.half[0], 2.0f * box.half[1], box.half[2]};
      made.push_back({std::string("chars/items/") + box.name + ".chr",
                      writeChr(boxModel({BoxPart(-1, {0, 0, 0}, min, max, box.colour)}))});
    }
    return made;
  }();
  addDataFiles(game, files);
}

}  // namespace kit
