// The credits' page: the current picture, then the text lines in the font,
// each glyph's pixels shifted by the line's colour offset.

#include <algorithm>
#include <cstring>
#include <string_view>

#include "engine/ui/credits/credits.h"

namespace halvex {
namespace {

constexpr std::int64_t kCentreX = kFrameWidth / 2;
constexpr std::int64_t kDefaultX = 64;
// Applies only when the next character is a blank.
constexpr std::int64_t kBlankShift = 6;
constexpr std::string_view kShiftedBack = "wWmMnN";   // before a blank: 6 pixels back
constexpr std::string_view kShiftedOn = ";.'";        // before a blank: 6 pixels on

// Rows outside the page are skipped, columns are not: the caller keeps the glyph inside the width.
// Pixels with mask 0 stay as they are; the offset wraps through the byte, so pixel 200 with offset
// 100 becomes 44.
void drawGlyph(std::vector<std::uint8_t>& page, const SpriteImage& glyph, std::int64_t gx, std::int64_t gy,
               std::int32_t colourOffset) {
  for (std::int64_t row = 0; row < glyph.height; ++row) {
    const std::int64_t y = gy + row;
    if (y < 0 || y >= kFrameHeight) continue;
    const std::size_t from = static_cast<std::size_t>(row * glyph.width);
    std::uint8_t* out = page.data() + static_cast<std::size_t>(y * kFrameWidth + gx);
    for (std::size_t col = 0; col < static_cast<std::size_t>(glyph.width); ++col) {
      if (glyph.mask[from + col] != 0) {
        out[col] = static_cast<std::uint8_t>(glyph.pixels[from + col] + colourOffset);
      }
    }
  }
}

}  // namespace

std::int64_t Credits::lineX(const std::string& text) const {
  // Lines not centred start at the x of the last left-x step, else at 64.
  if (!centred_) return leftAligned_ ? leftX_ : kDefaultX;
  std::int64_t width = 0;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= glyphCount_) continue;
    // A glyph adds its width and one pixel of gap, a blank only its width; codes without a glyph
    // add nothing.
    width += font_.image(c).width + (c == ' ' ? 0 : 1);
  }
  // Half the width, rounded down: a width of 101 gives 320 - 50 = 270.
  return kCentreX - (width >> 1);
}

void Credits::drawLine(const CreditsLine& line) {
  const std::string& text = *line.text;
  std::int64_t pen = line.x;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= glyphCount_) continue;
    const SpriteImage& glyph = font_.image(c);
    // A blank is never drawn and adds no gap.
    if (c == ' ') {
      pen += glyph.width;
      continue;
    }
    const SprImageEntry& entry = font_.index().images[c];
    const std::int64_t gx = pen + entry.offsetX;
    // A glyph that would cross an edge of the page is left out whole.
    if (gx >= 0 && gx + glyph.width < kFrameWidth) {
      drawGlyph(page_, glyph, gx, std::int64_t{line.y} + entry.offsetY, line.colourOffset);
    }
    // One pixel of gap after each drawn glyph, as lineX counts it.
    pen += glyph.width + 1;
    if (i + 1 < text.size() && text[i + 1] == ' ') {
      if (kShiftedBack.find(text[i]) != std::string_view::npos) pen -= kBlankShift;
      if (kShiftedOn.find(text[i]) != std::string_view::npos) pen += kBlankShift;
    }
  }
}

void Credits::draw(Surface& surface) {
  // Every draw starts from a page of index 0.
  page_.assign(static_cast<std::size_t>(kFrameWidth) * kFrameHeight, 0);
  if (currentPicture_ >= 0) {
    const CreditsPicture& place = table_.pictures[static_cast<std::size_t>(currentPicture_)];
    const RawImage& image = images_[static_cast<std::size_t>(currentPicture_)];
    // The picture is cut at the right and bottom edges; its corner lies on the page by the table's
    // rules.
    const int columns = std::min(image.width, kFrameWidth - place.x);
    const int rows = std::min(image.height, kFrameHeight - place.y);
    for (int row = 0; row < rows; ++row) {
      std::memcpy(page_.data() + static_cast<std::size_t>(place.y + row) * kFrameWidth + place.x,
                  image.pixels.data() + static_cast<std::size_t>(row) * image.width, static_cast<std::size_t>(columns));
    }
  }
  // Text is drawn over the picture.
  for (const CreditsLine& line : pageLines_) drawLine(line);
  surface.clear(0);
  // Colours come from the displayed palette, so a fade changes the picture without repainting the
  // page.
  surface.blitIndexed(IndexedImage{kFrameWidth, kFrameHeight, page_.data()}, displayed_,
                      (surface.width() - kFrameWidth) / 2, (surface.height() - kFrameHeight) / 2);
}

}  // namespace halvex
