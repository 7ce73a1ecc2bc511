// Drawing the title menu's pages.

#include "engine/render/rect_drawing.h"
#include "engine/render/text_colour.h"
#include "engine/ui/menus/main_menu.h"
#include "engine/ui/menus/main_menu_ids.h"
#include "engine/ui/widgets/menu_colours.h"

namespace halvex {

using namespace menu_colours;

namespace {

// On the main page only this box (x 180 to 460, y 330 to 458) is darkened, at alpha 110; every
// other page shades the whole screen.
constexpr Rect kMainBox{180, 330, 280, 128};
constexpr int kMainBoxAlpha = 110;
constexpr int kPageShade = 150;
constexpr std::uint32_t kOptionBox = 0x302010;
constexpr int kOptionBoxAlpha = 120;
constexpr int kLabelX = 100;

// The title key and line of each page; none for the main page and the
// pages that do not exist.
struct PageTitle {
  const char* key;
  int y;
};
// Indexed by page number 0 to 5; page 0 has no key, so the main page shows no title.
constexpr PageTitle kTitles[] = {{nullptr, 0}, {"LOAD", 64}, {"OPTIONS", 90}, {"PREFS", 50}, {"SOUND", 90}, {"SURE", 200}};

// The preferences page's row labels.
struct RowLabel {
  const char* key;
  int y;
};
// Rows 36 pixels apart from 156 to 300, drawn at x 100 beside the preference buttons.
constexpr RowLabel kPrefsLabels[] = {
    {"MENU_SET", 156}, {"ENERGY", 192}, {"AUTO_RAN", 228}, {"DIALOGUE", 264}, {"LFTMOUSE", 300}};

// The fonts and colours of the pages.
struct MenuLook {
  // References to fonts and palettes fetched once per drawWidgets call.
  const Font& font;
  const Font& small;
  const Palette& normal;
  const Palette& highlight;
  const Palette& disabled;
};

}  // namespace

void MainMenu::draw(Surface& surface) const {
  // Without the background the picture already on the surface stays and is only shaded.
  if (drawBackground) {
    surface.clear(0);
    surface.blitIndexed(background_.indexed(), background_.palette, (surface.width() - background_.width) / 2,
                        (surface.height() - background_.height) / 2);
  }
  if (page == kMainMenuPageMain) {
    blendRect(surface, kMainBox, 0, kMainBoxAlpha);
  } else {
    blendRect(surface, Rect{0, 0, surface.width(), surface.height()}, 0, kPageShade);
    drawTitle(surface);
  }
  drawWidgets(surface);
}

void MainMenu::drawTitle(Surface& surface) const {
  // A page outside the table, or one without a title key, draws no title.
  if (page < 0 || page >= static_cast<std::int32_t>(std::size(kTitles)) || kTitles[page].key == nullptr) return;
  const Font& font = *assets_->font("font");
  const std::string title = assets_->text(kTitles[page].key);
  font.drawCentred(surface, *assets_->tintedPalette(kBrown), kTitles[page].y, title);
}

void MainMenu::drawWidgets(Surface& surface) const {
  const MenuLook look{*assets_->font("font"), *assets_->font("systfont"), *assets_->tintedPalette(kGrey),
                      *assets_->tintedPalette(kBrown), *assets_->tintedPalette(kPurple1)};
  if (page == kMainMenuPageLoad) {
    list.draw(surface, look.small, look.normal, look.highlight);
    const Rect& r = list.rect;
    // The outline lies kListFrame pixels outside the list's rectangle on every side.
    drawRectOutline(surface, Rect{r.x - kListFrame, r.y - kListFrame, r.w + 2 * kListFrame, r.h + 2 * kListFrame}, 1,
                    assets_->basePalette().colour(kFrameColour));
  }
  if (page == kMainMenuPagePrefs) {
    for (const RowLabel& label : kPrefsLabels) {
      look.small.drawText(surface, look.normal, kLabelX, label.y, assets_->text(label.key));
    }
  }
  if (!sliders.empty()) {
    const SpriteSet& set = *assets_->spriteSet("slider");
    for (std::size_t i = 0; i < sliders.size(); ++i) {
      const Slider& slider = sliders[i];
      const int labelY = slider.hitBox.y + (slider.hitBox.h - look.small.lineHeight() - 2) / 2;
      // sliderLabels holds one text per slider at the same index.
      look.small.drawText(surface, look.normal, kLabelX, labelY, sliderLabels[i]);
      slider.draw(surface, set, assets_->basePalette());
    }
  }
  // The load and preference pages use the small font for their captions.
  const bool smallCaptions = page == kMainMenuPageLoad || page == kMainMenuPagePrefs;
  for (const MenuButton& button : buttons) {
    // Each preference button except Back gets a translucent brown box behind its caption.
    if (page == kMainMenuPagePrefs && button.id != main_menu_ids::kBack) {
      blendRect(surface, button.rect, kOptionBox, kOptionBoxAlpha);
    }
    button.draw(surface, smallCaptions ? look.small : look.font, button.enabled ? look.normal : look.disabled,
                look.highlight);
  }
}

}  // namespace halvex
