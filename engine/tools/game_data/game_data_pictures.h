#pragma once
// The game-data dump's pictures: all items with their symbols on one page,
// and a sheet of one character's animations, each posed at its middle.

#include <string>
#include <vector>

#include "engine/core/data_root.h"
#include "engine/gamedata/game_data.h"
#include "engine/render/asset_cache.h"
#include "engine/render/surface.h"

namespace halvex {

inline constexpr std::uint32_t kGameDataBackground = 0x1E1E2D;
inline constexpr int kSheetColumns = 5;
inline constexpr int kSheetRows = 4;
inline constexpr int kSheetCells = kSheetColumns * kSheetRows;

// The folder's slots that have an animation file, each file once: the
// stand, walk and run slots (0, 2, 8); the slots whose file lies in the
// folder's own folder (movement, attack, room-script slots); the movement
// slots of a kind; then every attack, room-script and movement slot.
std::vector<const AnimSlot*> sheetAnimations(const CharacterFolder& folder);

// How long the animation file plays at its normal speed, a frame a tick;
// 1.0 when it cannot be read or parsed.
double animationSeconds(const DataRoot& dataRoot, const std::string& animationPath);

// Up to 20 of the animations from number first on, in 5 columns and 4
// rows, each posed at half its length with its slot name and movement kind
// below the picture's corners. The model's and animations' errors pass.
void drawAnimationSheet(Surface& surface, const DataRoot& dataRoot, AssetCache& cache, const CharacterFolder& folder,
                        const std::vector<const AnimSlot*>& animations, unsigned first);

// Every item in 10 columns of rows 58 pixels high: its symbol centred at
// (column middle, row top + 22), its number and name in systfont at
// (column left + 1, row top + 42), cut to the column.
void drawItemPage(Surface& surface, const GameData& data, AssetCache& cache);

// UTF-8 text in systfont on a black box at (x, y).
void drawLabel(Surface& surface, AssetCache& cache, int x, int y, const std::string& text);

}  // namespace halvex
