/*
 * Builds an effect sheet from a named SPR file and keeps a pointer to each of its images, in index
 * order.
 */
#include "engine/render/effect_sheet.h"

namespace halvex {

EffectSheet::EffectSheet(std::string name, std::vector<std::uint8_t> bytes) : set_(std::move(name), std::move(bytes)) {
  const int count = set_.imageCount();
  images_.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) images_.push_back(&set_.image(i));
}

}  // namespace halvex
