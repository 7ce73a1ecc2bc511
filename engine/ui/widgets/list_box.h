#pragma once
// A scrolling list of text rows: one row may be selected, the row under the
// pointer is lit, the arrow and Page keys move the selection and a click
// selects a row. The menus' load page and the save and load pages use it.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/rect.h"
#include "engine/formats/palette.h"
#include "engine/render/font.h"
#include "engine/render/surface.h"
#include "engine/world/input_frame.h"

namespace halvex {

class ListBox {
 public:
  // A row height below 2 becomes 1.
  ListBox(std::int32_t id, int x, int y, int w, int h, int rowHeight);

  // Replaces the rows; a selection at or past the new count becomes the
  // last row (-1 for an empty list), and the top row moves up so that the
  // list fills the box where it can.
  void setItems(std::vector<std::string> list);
  // The row clamped into the list and scrolled into view; -1 for an empty
  // list.
  void select(std::int32_t index);
  // Keys move the selection; the result is the row clicked on this tick,
  // -1 for none.
  std::int32_t handleInput(const game::InputFrame& frame);
  // The visible rows, the selected one lit; text wider than the box is not
  // cut.
  void draw(Surface& surface, const Font& font, const Palette& normal, const Palette& highlight) const;
  // h / row height; 0 for a row height that is not positive.
  std::int32_t visibleRows() const;

  std::int32_t id = 0;
  Rect rect;
  int rowHeight = 1;
  std::vector<std::string> items;
  std::int32_t selected = -1;  // -1 none
  std::int32_t hovered = -1;   // the row under the pointer on the last update
  std::int32_t top = 0;        // the first visible row

 private:
  std::int32_t count() const { return static_cast<std::int32_t>(items.size()); }
  // select() for a row computed in 64 bits, brought into int32 first.
  void selectWide(std::int64_t index);
};

}  // namespace halvex
