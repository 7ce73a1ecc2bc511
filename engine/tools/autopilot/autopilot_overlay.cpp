// The autopilot's overlay: its lines top right over the frame.

#include <algorithm>

#include "engine/core/text_encoding.h"
#include "engine/render/asset_cache.h"
#include "engine/render/surface.h"
#include "engine/tools/autopilot/autopilot.h"

namespace halvex {
namespace {

constexpr const char* kOverlayFont = "systfont";
constexpr int kMargin = 4;
constexpr int kLineGap = 2;
constexpr std::uint32_t kBlack = 0;

}  // namespace

// Converts each line from UTF-8 to Latin-1 before measuring, so measuring and drawing use the same
// bytes. The box is the widest line plus a margin on each side, capped at the surface width and
// placed against the right edge. Example: widest 100 on a 320-wide surface gives w 108 and x 212.
Rect drawOverlayText(Surface& surface, AssetCache& assets, const std::vector<std::string>& lines) {
  const Font& font = *assets.font(kOverlayFont);
  std::vector<std::string> drawn;
  drawn.reserve(lines.size());
  int widest = 0;
  for (const std::string& line : lines) {
    drawn.push_back(krv::utf8ToLatin1(line));
    widest = std::max(widest, font.textWidth(drawn.back()));
  }
  const int lineHeight = font.lineHeight() + kLineGap;
  Rect box;
  box.w = std::min(surface.width(), widest + 2 * kMargin);
  box.x = surface.width() - box.w;
  // The height is the line count times (font line height plus gap) plus both margins, computed in
  // 64 bits before clampToInt narrows it.
  box.h = clampToInt(static_cast<long long>(lines.size()) * lineHeight + 2 * kMargin);
  surface.fillRect(box.x, box.y, box.w, box.h, kBlack);
  int y = kMargin;
  for (const std::string& line : drawn) {
    font.drawText(surface, assets.basePalette(), box.x + kMargin, y, line);
    y += lineHeight;
  }
  return box;
}

}  // namespace halvex
