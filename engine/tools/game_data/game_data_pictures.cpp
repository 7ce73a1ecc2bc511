/*
 * Draws the dump's pictures onto a Surface. sheetAnimations builds an ordered list of slots with
 * each file listed once, using SheetList. drawAnimationSheet poses one page of that list, building
 * a fresh ModelViewer per cell at half the length that animationSeconds reads from the file, then
 * copies the picture into its cell and labels it. drawItemPage lays the items out in a grid with
 * their symbols and shortened labels. drawLabel turns the callers' UTF-8 back into Latin-1 for the
 * font.
 */
#include "engine/tools/game_data/game_data_pictures.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "common/files.h"
#include "engine/core/byte_view.h"
#include "engine/core/text_encoding.h"
#include "engine/formats/anm_animation.h"
#include "engine/gamedata/anim_kinds.h"
#include "engine/tools/viewers/model_viewer.h"
#include "engine/world/world.h"

namespace halvex {

namespace {

constexpr const char* kLabelFont = "systfont";
constexpr int kItemColumns = 10;
constexpr int kItemRowHeight = 58;
constexpr int kSymbolTop = 22;
constexpr int kItemLabelTop = 42;
constexpr int kKindLabelRise = 22;

// Collects slot pointers in order, skipping slots without a file and any file already taken, so
// the first slot to name a file keeps it. The pointers point into the folder's slot vectors, which
// must outlive the list and stay unchanged; take hands the list over once.
class SheetList {
 public:
  void add(const AnimSlot& slot) {
    if (slot.file.empty()) return;
    for (const AnimSlot* taken : slots_) {
      if (taken->file == slot.file) return;
    }
    slots_.push_back(&slot);
  }
  void addAll(const std::vector<AnimSlot>& slots) {
    for (const AnimSlot& slot : slots) add(slot);
  }
  std::vector<const AnimSlot*> take() { return std::move(slots_); }

 private:
  std::vector<const AnimSlot*> slots_;
};

// Copies the picture with its top-left corner at (x, y), clipped.
void copyPicture(Surface& surface, const Surface& picture, int x, int y) {
  // Only the overlapping rectangle is copied: a 126-pixel picture at x = −10 on a 640-pixel
  // surface fills surface columns 0 to 115 from picture column 10 on.
  const int left = std::max(x, 0);
  const int right = std::min(x + picture.width(), surface.width());
  const int top = std::max(y, 0);
  const int bottom = std::min(y + picture.height(), surface.height());
  // An empty vertical overlap needs no check, because the row loop then does not run.
  if (left >= right) return;
  for (int row = top; row < bottom; ++row) {
    std::memcpy(surface.row(row) + left, picture.row(row - y) + (left - x),
                static_cast<std::size_t>(right - left) * sizeof(std::uint32_t));
  }
}

// The item's label, shortened until it fits the width (but never below
// four characters).
std::string itemLabel(const ItemDef& item, const Font& font, int width) {
  // Characters come off the end while the label is too wide and more than three remain, so the
  // shortest label has three characters.
  std::string label = std::to_string(item.index) + " " + shownName(item);
  while (label.size() > 3 && font.textWidth(label) > width) label.pop_back();
  return label;
}

}  // namespace

std::vector<const AnimSlot*> sheetAnimations(const CharacterFolder& folder) {
  SheetList list;
  // These three slots lead the sheet whenever the folder has them.
  for (const std::size_t slot : {0u, 2u, 8u}) {
    if (slot < folder.movementSlots.size()) list.add(folder.movementSlots[slot]);
  }
  // For a folder named orc the prefix is "chars/orc/".
  const std::string ownFolder = "chars/" + folder.name + "/";
  for (const std::vector<AnimSlot>* slots : {&folder.movementSlots, &folder.attackSlots, &folder.extraSlots}) {
    for (const AnimSlot& slot : *slots) {
      if (slot.file.starts_with(ownFolder)) list.add(slot);
    }
  }
  for (const AnimSlot& slot : folder.movementSlots) {
    if (slot.kind != 0) list.add(slot);
  }
  // These catch-all passes add the remaining slots; files already taken are skipped.
  list.addAll(folder.attackSlots);
  list.addAll(folder.extraSlots);
  list.addAll(folder.movementSlots);
  return list.take();
}

double animationSeconds(const DataRoot& dataRoot, const std::string& animationPath) {
  try {
    const ByteBuffer bytes = readFile(dataRoot.path(animationPath));
    const Animation animation = parseAnm(bytes.data(), viewOf(bytes).size);
    // The frame count is lastFrame + 1, divided by the frame rate.
    return (static_cast<double>(animation.lastFrame) + 1.0) / game::kAnimationFramesPerSecond;
  } catch (const std::exception&) {
    // Any std::exception from reading or parsing gives one second, so one bad file does not stop
    // the sheet.
    return 1.0;
  }
}

void drawAnimationSheet(Surface& surface, const DataRoot& dataRoot, AssetCache& cache, const CharacterFolder& folder,
                        const std::vector<const AnimSlot*>& animations, unsigned first) {
  surface.clear(kGameDataBackground);
  // A 640×480 surface gives 128×120 cells; each picture is 2 pixels smaller and placed 1 pixel in,
  // leaving a frame between cells.
  const int cellWidth = surface.width() / kSheetColumns;
  const int cellHeight = surface.height() / kSheetRows;
  for (int c = 0; c < kSheetCells; ++c) {
    // Adding in size_t keeps first + c from overflowing when first is large.
    const std::size_t index = std::size_t{first} + static_cast<std::size_t>(c);
    if (index >= animations.size()) break;
    const AnimSlot& slot = *animations[index];
    Surface picture(cellWidth - 2, cellHeight - 2);
    // Each cell builds its own viewer and poses it, without a window, at half the animation's
    // length.
    ModelViewer viewer(dataRoot, folder.modelPath, slot.file, 0.0f);
    viewer.update(nullptr, animationSeconds(dataRoot, slot.file) * 0.5);
    viewer.draw(picture);
    const int x = (c % kSheetColumns) * cellWidth + 1;
    const int y = (c / kSheetColumns) * cellHeight + 1;
    copyPicture(surface, picture, x, y);
    drawLabel(surface, cache, x, y, krv::latin1ToUtf8(slot.name));
    // The kind label sits 22 pixels above the cell's bottom edge.
    drawLabel(surface, cache, x, y + cellHeight - kKindLabelRise, movementKindName(slot.kind));
  }
}

void drawItemPage(Surface& surface, const GameData& data, AssetCache& cache) {
  surface.clear(kGameDataBackground);
  const Font& font = *cache.font(kLabelFont);
  const Palette& palette = cache.basePalette();
  const int columnWidth = surface.width() / kItemColumns;
  for (std::size_t k = 0; k < data.items.size(); ++k) {
    const ItemDef& item = data.items[k];
    const int x = static_cast<int>(k % kItemColumns) * columnWidth;
    // A long long row keeps row × 58 from overflowing; on 768 pixels rows 0 to 13 fit, so at most
    // 140 items are drawn.
    const long long row = static_cast<long long>(k / kItemColumns);
    // Rows below the page are clipped away whole.
    if (row * kItemRowHeight >= surface.height()) break;
    const int y = static_cast<int>(row) * kItemRowHeight;
    // Items without an icon sheet get only their label.
    if (!item.iconSheet.empty()) {
      cache.spriteSet(item.iconSheet)->draw(surface, palette, item.iconIndex, x + columnWidth / 2, y + kSymbolTop);
    }
    font.drawText(surface, palette, x + 1, y + kItemLabelTop, itemLabel(item, font, columnWidth - 2));
  }
}

void drawLabel(Surface& surface, AssetCache& cache, int x, int y, const std::string& text) {
  const Font& font = *cache.font(kLabelFont);
  // The font draws Latin-1, so the UTF-8 that callers pass is converted back here.
  const std::string latin1 = krv::utf8ToLatin1(text);
  // The box is the text width plus 4, cut at the surface's right edge, and one line plus 2 pixels
  // high.
  const int width = std::min(font.textWidth(latin1) + 4, surface.width() - x);
  surface.fillRect(x, y, width, font.lineHeight() + 2, 0x000000);
  font.drawText(surface, cache.basePalette(), x + 2, y, latin1);
}

}  // namespace halvex
