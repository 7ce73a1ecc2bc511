// Drawing the save and load pages.

#include <algorithm>

#include "engine/core/text_encoding.h"
#include "engine/render/rect_drawing.h"
#include "engine/ui/widgets/menu_colours.h"
#include "engine/ui/menus/slot_menu.h"

namespace halvex {

using namespace menu_colours;

namespace {

// The opacity of the black wash that draw lays over the whole surface before anything else, so
// every later element shows above it.
constexpr int kListShade = 170;
constexpr int kTitleY = 40;
constexpr int kScrollBarGap = 6;
constexpr int kScrollBarWidth = 3;

// The frame sits 2 pixels outside the preview on each side: 418 + 2 = 420, and 164 = 160 + 4.
constexpr Rect kPreviewFrame{418, 90, 164, 124};
constexpr Rect kPreview{420, 92, 160, 120};
constexpr std::uint32_t kNoPreview = 0x101010;
constexpr int kNoPreviewTextY = 146;

constexpr int kDetailsX = 410;
constexpr int kDetailsY = 226;
constexpr int kDetailsGap = 8;
constexpr int kBelowList = 12;
constexpr int kBelowName = 8;

constexpr Rect kConfirmBox{120, 230, 400, 110};
constexpr int kConfirmShade = 220;
constexpr int kConfirmTextY = 250;

// A preview whose pixels are as many as its sides say, counted in 64 bits.
bool hasPreview(const SaveSlotEntry& slot) {
  // Multiplying in 64 bits keeps large sizes from overflowing. A 160 by 120 preview needs exactly
  // 19200 pixels; any mismatch draws the empty box instead, so drawPreview never reads past
  // previewPixels.
  if (slot.previewWidth <= 0 || slot.previewHeight <= 0) return false;
  const std::uint64_t count = std::uint64_t{static_cast<std::uint32_t>(slot.previewWidth)} *
                              static_cast<std::uint32_t>(slot.previewHeight);
  return count == slot.previewPixels.size();
}

}  // namespace

void SlotMenu::draw(Surface& surface) const {
  blendRect(surface, Rect{0, 0, surface.width(), surface.height()}, 0, kListShade);
  const Font& font = *assets_->font("font");
  const Font& small = *assets_->font("systfont");
  const Palette& grey = *assets_->tintedPalette(kGrey);
  const Palette& brown = *assets_->tintedPalette(kBrown);
  const Palette& red = *assets_->tintedPalette(kRed);
  const Palette& purple = *assets_->tintedPalette(kPurple1);
  const std::uint32_t frame = assets_->basePalette().colour(kFrameColour);

  font.drawCentred(surface, brown, kTitleY, assets_->text(mode == kSlotMenuSave ? "SAVE" : "LOAD"));
  const Rect& r = list.rect;
  // The outline is drawn kListFrame pixels outside the list rectangle on every side.
  drawRectOutline(surface, Rect{r.x - kListFrame, r.y - kListFrame, r.w + 2 * kListFrame, r.h + 2 * kListFrame}, 1,
                  frame);
  list.draw(surface, small, grey, brown);
  drawScrollBar(surface, frame);

  const SaveSlotEntry* slot = selectedSlot();
  drawRectOutline(surface, kPreviewFrame, 1, frame);
  // Only existing slots get a picture; free slots and no selection show the EMPTY box.
  drawPreview(surface, slot != nullptr && slot->exists ? slot : nullptr);
  if (slot != nullptr && slot->exists) drawDetails(surface, *slot);

  // The message sits below the list, pushed down one line height plus kBelowName whenever the name
  // line is shown.
  int belowY = r.y + r.h + kBelowList;
  if (nameEntry) {
    small.drawText(surface, grey, r.x, belowY, krv::utf8ToLatin1("Name: ") + typedName + "_");
    // The save page enters a name all the time, and a failed save leaves it
    // open: its message goes below the name.
    belowY += small.lineHeight() + kBelowName;
  }
  if (!message.empty()) small.drawText(surface, red, r.x, belowY, krv::utf8ToLatin1(message));

  // While a question is open, its shaded box is drawn over the page and only the yes and no
  // buttons are drawn.
  const std::vector<MenuButton>* shown = &buttons;
  if (confirmation != kSlotConfirmNone) {
    blendRect(surface, kConfirmBox, 0, kConfirmShade);
    drawRectOutline(surface, kConfirmBox, 1, frame);
    small.drawCentred(surface, brown, kConfirmTextY,
                      assets_->text(confirmation == kSlotConfirmReplace ? "REPLACE" : "SURE"));
    shown = &confirmButtons;
  }
  // Disabled buttons are drawn in purple instead of grey.
  for (const MenuButton& button : *shown) button.draw(surface, font, button.enabled ? grey : purple, brown);
}

void SlotMenu::drawScrollBar(Surface& surface, std::uint32_t colour) const {
  const auto count = static_cast<std::int64_t>(list.items.size());
  const std::int64_t visible = list.visibleRows();
  // No bar is drawn when every row fits in the list.
  if (count == 0 || count <= visible) return;
  const Rect& r = list.rect;
  // The thumb's place and length follow from top and the visible share, computed in 64 bits. For
  // example, 30 rows, 13 visible, height 286 and top 10 give y = 92 + 2860 / 30 = 187 and height =
  // 3718 / 30 = 123.
  const auto y = static_cast<int>(r.y + std::int64_t{list.top} * r.h / count);
  const auto height = static_cast<int>(visible * r.h / count);
  surface.fillRect(r.x + r.w + kScrollBarGap, y, kScrollBarWidth, height, colour);
}

void SlotMenu::drawPreview(Surface& surface, const SaveSlotEntry* slot) const {
  if (slot == nullptr || !hasPreview(*slot)) {
    surface.fillRect(kPreview.x, kPreview.y, kPreview.w, kPreview.h, kNoPreview);
    const Font& small = *assets_->font("systfont");
    const std::string empty = assets_->text("EMPTY");
    small.drawText(surface, *assets_->tintedPalette(kGrey), kPreview.x + (kPreview.w - small.textWidth(empty)) / 2,
                   kNoPreviewTextY, empty);
    return;
  }
  // A picture larger than 160 by 120 is cropped to its top-left part, while the source row still
  // advances by the full previewWidth.
  const int rows = std::min(slot->previewHeight, kPreview.h);
  const int columns = std::min(slot->previewWidth, kPreview.w);
  for (int y = 0; y < rows; ++y) {
    const int sy = kPreview.y + y;
    // Each pixel is checked against the surface, so a surface smaller than the preview place is
    // not overrun.
    if (sy < 0 || sy >= surface.height()) continue;
    const std::uint32_t* source = slot->previewPixels.data() + static_cast<std::size_t>(y) * slot->previewWidth;
    for (int x = 0; x < columns; ++x) {
      const int sx = kPreview.x + x;
      if (sx >= 0 && sx < surface.width()) surface.row(sy)[sx] = source[x];
    }
  }
}

void SlotMenu::drawDetails(Surface& surface, const SaveSlotEntry& slot) const {
  const Font& small = *assets_->font("systfont");
  const Palette& grey = *assets_->tintedPalette(kGrey);
  // A damaged slot shows only the red line, with none of the name, place, date or play time.
  if (slot.damaged) {
    small.drawText(surface, *assets_->tintedPalette(kRed), kDetailsX, kDetailsY, krv::utf8ToLatin1("Datei beschädigt"));
    return;
  }
  // The four detail lines are spaced one line height plus kDetailsGap apart, starting at
  // kDetailsY.
  const int step = small.lineHeight() + kDetailsGap;
  small.drawText(surface, *assets_->tintedPalette(kBrown), kDetailsX, kDetailsY, slot.name);
  small.drawText(surface, grey, kDetailsX, kDetailsY + step, slot.placeLabel);
  small.drawText(surface, grey, kDetailsX, kDetailsY + 2 * step, slot.dateText);
  small.drawText(surface, grey, kDetailsX, kDetailsY + 3 * step, "Spielzeit " + slot.playTimeText);
}

}  // namespace halvex
