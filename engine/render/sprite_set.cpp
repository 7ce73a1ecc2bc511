/*
 * Wraps one SPR file whose bytes and parsed index are shared by all copies, with one slot per
 * image that image fills by decoding on first call. draw and drawAt differ only in whether the
 * index offsets move the corner. Both go through blit, which draws nothing when a corner falls
 * outside int. drawPart clips and copies by hand so that it can stop after a number of columns.
 */
#include "engine/render/sprite_set.h"

#include <algorithm>
#include <stdexcept>

namespace halvex {

namespace {

bool fitsInt(long long v) { return v >= INT_MIN && v <= INT_MAX; }

}  // namespace

SpriteSet::SpriteSet(std::string name, std::vector<std::uint8_t> bytes)
    : name_(std::move(name)), bytes_(std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes))) {
  index_ = std::make_shared<const SprIndex>(parseSprIndex(bytes_->data(), bytes_->size()));
  // One empty slot per index entry; because the slot vector sits behind a shared pointer, a decode
  // through one copy fills it for every copy.
  slots_ = std::make_shared<std::vector<std::unique_ptr<SpriteImage>>>(index_->images.size());
}

const SpriteImage& SpriteSet::image(int i) const {
  if (!contains(i)) throw std::out_of_range("SpriteSet " + name_ + ": Bild " + std::to_string(i) + " fehlt");
  std::unique_ptr<SpriteImage>& slot = (*slots_)[static_cast<std::size_t>(i)];
  // The slot is assigned only after decodeSprImage returns, so a throwing decode leaves it empty.
  if (!slot) slot = std::make_unique<SpriteImage>(decodeSprImage(i, *index_));
  return *slot;
}

Rect SpriteSet::imageRect(int i, int x, int y) const {
  if (!contains(i)) return Rect{x, y, 0, 0};
  const SprImageEntry& entry = index_->images[static_cast<std::size_t>(i)];
  // Offsets are added in long long so that a large offset cannot overflow int before clampToInt
  // gets the sum.
  return Rect{clampToInt(static_cast<long long>(x) + entry.offsetX),
              clampToInt(static_cast<long long>(y) + entry.offsetY), entry.width, entry.height};
}

bool SpriteSet::isBlank(int i) const {
  if (!contains(i)) return true;
  const SprImageEntry& entry = index_->images[static_cast<std::size_t>(i)];
  return entry.width <= 1 && entry.height <= 1;
}

void SpriteSet::blit(Surface& surface, const Palette& palette, int i, long long x, long long y) const {
  // A corner beyond the range of int puts the whole image off the surface.
  if (!fitsInt(x) || !fitsInt(y)) return;
  const SpriteImage& picture = image(i);
  surface.blitIndexed(picture.indexed(), palette, static_cast<int>(x), static_cast<int>(y), picture.mask.data());
}

void SpriteSet::draw(Surface& surface, const Palette& palette, int i, int x, int y) const {
  if (!contains(i)) return;
  const SprImageEntry& entry = index_->images[static_cast<std::size_t>(i)];
  blit(surface, palette, i, static_cast<long long>(x) + entry.offsetX, static_cast<long long>(y) + entry.offsetY);
}

void SpriteSet::drawAt(Surface& surface, const Palette& palette, int i, int x, int y) const {
  if (!contains(i)) return;
  blit(surface, palette, i, x, y);
}

void SpriteSet::drawPart(Surface& surface, const Palette& palette, int i, int x, int y, int n) const {
  if (!contains(i) || n <= 0) return;
  const SpriteImage& picture = image(i);
  const SprImageEntry& entry = index_->images[static_cast<std::size_t>(i)];
  const long long left = static_cast<long long>(x) + entry.offsetX;
  const long long top = static_cast<long long>(y) + entry.offsetY;
  // An n beyond the width draws the whole width; n = 10 on a 32-wide image copies columns 0 to 9.
  const long long columns = std::min(n, picture.width);
  // Clipping example: with left = −5 and columns = 10, x0 = 0 and x1 = 5, so the source column c −
  // left starts at 5.
  const long long x0 = std::max<long long>(left, 0);
  const long long y0 = std::max<long long>(top, 0);
  const long long x1 = std::min<long long>(left + columns, surface.width());
  const long long y1 = std::min<long long>(top + picture.height, surface.height());
  for (long long r = y0; r < y1; ++r) {
    // Source rows keep the image's full width as their stride, even though only the first columns
    // are read.
    const std::size_t source = static_cast<std::size_t>(r - top) * picture.width;
    const std::uint8_t* indices = picture.pixels.data() + source;
    const std::uint8_t* opaque = picture.mask.data() + source;
    std::uint32_t* out = surface.row(static_cast<int>(r));
    for (long long c = x0; c < x1; ++c) {
      if (opaque[c - left] != 0) out[c] = palette.colour(indices[c - left]);
    }
  }
}

}  // namespace halvex
