/*
 * Shows a scrolling list of text rows with a selected row (-1 for none), a first visible row top
 * and a row under the mouse. setItems and select keep selected within the items and scroll top
 * just far enough to show it. handleInput recomputes the hovered row, moves the selection with the
 * arrow and page keys, and reports a left click on a row. draw paints only the rows from top that
 * fit in the rectangle, washing the selected one and lighting it or the hovered one.
 */
#include "engine/ui/widgets/list_box.h"

#include <algorithm>
#include <utility>

#include "engine/render/rect_drawing.h"
#include "platform/virtual_keys.h"

namespace halvex {

namespace vk = krv::platform::vk;

namespace {

constexpr std::uint32_t kSelectedLight = 0xFFFFFF;
constexpr int kSelectedAlpha = 40;
constexpr int kTextInset = 4;

}  // namespace

// A row height below 2 becomes 1, so visibleRows never divides by zero or a negative.
ListBox::ListBox(std::int32_t id, int x, int y, int w, int h, int rowHeight)
    : id(id), rect{x, y, w, h}, rowHeight(rowHeight < 2 ? 1 : rowHeight) {}

std::int32_t ListBox::visibleRows() const { return rowHeight <= 0 ? 0 : rect.h / rowHeight; }

void ListBox::setItems(std::vector<std::string> list) {
  items = std::move(list);
  // The selection is pulled down to the last item, or to -1 for an empty list. top is clamped so
  // the last page stays full: 20 items with 13 visible rows allow top up to 7.
  if (selected >= count()) selected = count() - 1;
  top = std::min(top, std::max(0, count() - visibleRows()));
}

void ListBox::select(std::int32_t index) {
  if (items.empty()) {
    selected = -1;
    return;
  }
  // Scrolls only as far as needed: selecting 15 with top 0 and 13 visible rows sets top to 3.
  selected = std::clamp(index, 0, count() - 1);
  if (selected < top) {
    top = selected;
  } else if (static_cast<std::int64_t>(selected) >= static_cast<std::int64_t>(top) + visibleRows()) {
    top = selected - visibleRows() + 1;
  }
}

void ListBox::selectWide(std::int64_t index) {
  // Clamping the 64-bit index to the int32 range before select keeps selected + 1 and the page
  // jumps from overflowing.
  select(static_cast<std::int32_t>(std::clamp<std::int64_t>(index, INT32_MIN, INT32_MAX)));
}

std::int32_t ListBox::handleInput(const game::InputFrame& frame) {
  hovered = -1;
  if (rect.contains(frame.mouseX, frame.mouseY) && rowHeight > 0) {
    // The row under the mouse counts from top, so a scrolled list maps the same pixel to a later
    // item.
    const std::int64_t row = (frame.mouseY - rect.y) / rowHeight + static_cast<std::int64_t>(top);
    if (row < count()) hovered = static_cast<std::int32_t>(row);
  }
  if (!items.empty()) {
    const std::int64_t rows = visibleRows();
    if (frame.keyPressed[vk::kDown]) selectWide(selected < 0 ? 0 : std::int64_t{selected} + 1);
    // Up or Down with nothing selected selects row 0. The page keys step from the raw index, so
    // from -1 PageDown lands on rows - 1.
    if (frame.keyPressed[vk::kUp]) select(selected < 0 ? 0 : std::max(selected - 1, 0));
    if (frame.keyPressed[vk::kPageDown]) selectWide(std::int64_t{selected} + rows);
    if (frame.keyPressed[vk::kPageUp]) selectWide(std::int64_t{selected} - rows);
  }
  // Only a left click on an item returns a row, and it sets the selection without scrolling. Key
  // moves return -1, so callers compare selected with its value before the call, as SlotMenu does.
  if (!frame.leftPressed || hovered < 0) return -1;
  selected = hovered;
  return hovered;
}

void ListBox::draw(Surface& surface, const Font& font, const Palette& normal, const Palette& highlight) const {
  const std::int32_t rows = visibleRows();
  // Centres the text vertically: a row height of 22 and a line height of 12 give (22 - 12 - 2) / 2
  // = 4.
  const int textDown = (rowHeight - font.lineHeight() - 2) / 2;
  for (std::int32_t i = 0; i < rows; ++i) {
    const std::int64_t n = static_cast<std::int64_t>(top) + i;
    if (n < 0 || n >= count()) continue;
    const int rowY = clampToInt(static_cast<long long>(rect.y) + static_cast<long long>(i) * rowHeight);
    if (n == selected) blendRect(surface, Rect{rect.x, rowY, rect.w, rowHeight}, kSelectedLight, kSelectedAlpha);
    const bool lit = n == selected || n == hovered;
    font.drawText(surface, lit ? highlight : normal, rect.x + kTextInset, rowY + textDown,
                  items[static_cast<std::size_t>(n)]);
  }
}

}  // namespace halvex
