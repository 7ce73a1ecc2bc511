// The menu widgets drawn at chosen pixels: the selected row lit, hovered
// text in the highlight colour, a pressed caption one pixel lower and the
// slider's knob at its value.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/surface.h"
#include "engine/ui/widgets/list_box.h"
#include "engine/ui/widgets/menu_button.h"
#include "engine/ui/widgets/slider.h"
#include "tests/kit/kit_menu.h"
#include "tests/ui/menu_input.h"
#include "tests/ui/text_pixels.h"

namespace halvex::test {
namespace {

// Indexes passed to tintedPalette: one for normal text, one for the highlight colour.
constexpr int kGreyTint = 0;
constexpr int kBrown = 2;

class WidgetDrawing : public MenuAssetsTest {
 protected:
  // The font and palettes come from the assets that MenuAssetsTest provides.
  static const Font& font() { return *assets().font("systfont"); }
  static const Palette& grey() { return *assets().tintedPalette(kGreyTint); }
  static const Palette& brown() { return *assets().tintedPalette(kBrown); }
};


TEST_F(WidgetDrawing, ListRowsSelectedLitHoveredHighlighted) {
  ListBox list(6, 150, 110, 340, 5 * 22, 22);
  list.setItems({"eins", "zwei", "drei"});
  list.select(1);
  // y = 157 lies in row 2 (154..175), so handleInput marks row 2 as hovered.
  list.handleInput(pointerAt(200, 110 + 2 * 22 + 3));  // hovers row 2
  Surface surface(640, 480);
  list.draw(surface, font(), grey(), brown());

  // Text is centred vertically in a row: the row height minus the line height and 2 pixels,
  // halved.
  const int textDown = (22 - font().lineHeight() - 2) / 2;
  EXPECT_TRUE(textDrawnAt(surface, font(), grey(), 154, 110 + textDown, "eins"));
  // The selected row 1 and the hovered row 2 both use the palette passed last to draw, while row 0
  // uses the first; text begins 4 pixels right of the box.
  EXPECT_TRUE(textDrawnAt(surface, font(), brown(), 154, 132 + textDown, "zwei"));
  EXPECT_TRUE(textDrawnAt(surface, font(), brown(), 154, 154 + textDown, "drei"));
  // The selected row is white at alpha 40 over black, edge to edge; the
  // others stay black, and nothing lies below the last row.
  EXPECT_EQ(surface.pixel(150, 132), 0x272727u);
  // 489 is the box's last column (150 + 340 − 1) and row 1 spans y 132..153, so 131 and 154 belong
  // to rows 0 and 2.
  EXPECT_EQ(surface.pixel(489, 153), 0x272727u);
  EXPECT_EQ(surface.pixel(489, 131), 0u);
  EXPECT_EQ(surface.pixel(489, 154), 0u);
  EXPECT_EQ(surface.pixel(490, 140), 0u);
  // y 181 lies in the fourth row slot of the box, which has no item.
  for (int x = 150; x < 490; ++x) EXPECT_EQ(surface.pixel(x, 176 + 5), 0u) << x;
}

TEST_F(WidgetDrawing, ListShowsTheRowsFromTheTop) {
  ListBox list(6, 150, 110, 340, 2 * 22, 22);
  list.setItems({"eins", "zwei", "drei"});
  // Two visible rows with row 2 selected put "zwei" in the first slot and the selected "drei" in
  // the second.
  list.select(2);  // top becomes 1
  Surface surface(640, 480);
  list.draw(surface, font(), grey(), brown());
  const int textDown = (22 - font().lineHeight() - 2) / 2;
  EXPECT_TRUE(textDrawnAt(surface, font(), grey(), 154, 110 + textDown, "zwei"));
  EXPECT_TRUE(textDrawnAt(surface, font(), brown(), 154, 132 + textDown, "drei"));
}

TEST_F(WidgetDrawing, ButtonCaptionCentredLitAndPressedOnePixelLower) {
  MenuButton button;
  button.rect = Rect{170, 338, 300, 30};
  button.text = "Beenden";
  // The caption is centred horizontally in the 300-pixel rectangle and vertically with the same
  // formula as list rows.
  const int x = 170 + (300 - font().textWidth(button.text)) / 2;
  const int y = 338 + (30 - font().lineHeight() - 2) / 2;

  Surface still(640, 480);
  button.draw(still, font(), grey(), brown());
  EXPECT_TRUE(textDrawnAt(still, font(), grey(), x, y, button.text));

  // (200, 350) is inside the rectangle 170..469 × 338..367, so the caption switches to the
  // highlight palette.
  button.update(pointerAt(200, 350));
  Surface hovered(640, 480);
  button.draw(hovered, font(), grey(), brown());
  EXPECT_TRUE(textDrawnAt(hovered, font(), brown(), x, y, button.text));

  button.update(leftPress(200, 350));
  // Pressing and then moving off while held leaves pressed set and hovered clear, so the lower,
  // highlighted caption here comes from pressed alone.
  button.update(pointerAt(10, 10, true));  // pressed, the pointer gone
  ASSERT_TRUE(button.pressed);
  ASSERT_FALSE(button.hovered);
  Surface pressed(640, 480);
  button.draw(pressed, font(), grey(), brown());
  EXPECT_TRUE(textDrawnAt(pressed, font(), brown(), x, y + 1, button.text));

  button.enabled = false;
  button.pressed = false;
  Surface disabled(640, 480);
  // A disabled button draws with the palette given as its normal one, here tint 6.
  button.draw(disabled, font(), *assets().tintedPalette(6), brown());
  EXPECT_TRUE(textDrawnAt(disabled, font(), *assets().tintedPalette(6), x, y, button.text));
}

TEST_F(WidgetDrawing, SliderKnobAtItsValue) {
  const SpriteSet& set = *assets().spriteSet("slider");
  const Palette& palette = assets().basePalette();
  const std::uint32_t track = palette.colour(kit::kSliderTrackIndex);
  const std::uint32_t knob = palette.colour(kit::kSliderKnobIndex);
  const std::uint32_t dragged = palette.colour(kit::kSliderDraggedKnobIndex);
  struct Case {
    std::int32_t value;
    bool dragging;
    int knobX;  // 225 + 151 × value / 100
  };
  // 33 gives 225 + 4983 / 100 = 274 with integer division; 100 gives 376, one column past the
  // track's right end at 375.
  for (const Case& c : {Case{0, false, 225}, Case{50, false, 300}, Case{100, false, 376}, Case{33, true, 274}}) {
    SCOPED_TRACE(c.value);
    Slider slider(1, 300, 100, 100, c.value);
    // dragging is set directly to choose between the knob's two colours without any input.
    slider.dragging = c.dragging;
    Surface surface(640, 480);
    slider.draw(surface, set, palette);
    const std::uint32_t shown = c.dragging ? dragged : knob;
    // The track lies centred on (300, 100); the knob's anchor pixel shows
    // the track through it.
    const int clearOfTheKnob = c.knobX > 300 ? 224 : 375;
    EXPECT_EQ(surface.pixel(clearOfTheKnob, 98), track);
    EXPECT_EQ(surface.pixel(clearOfTheKnob, 101), track);
    EXPECT_EQ(surface.pixel(clearOfTheKnob, 102), 0u);
    // The knob spans knobX − 3..knobX + 3 and y 94..105; its corners show the knob colour and the
    // pixels just beyond them stay black.
    EXPECT_EQ(surface.pixel(c.knobX - 3, 94), shown);
    EXPECT_EQ(surface.pixel(c.knobX + 3, 105), shown);
    // At value 100 the anchor lies past the track, so the transparent anchor shows black instead
    // of track.
    EXPECT_EQ(surface.pixel(c.knobX, 100), c.knobX <= 375 ? track : 0u);
    EXPECT_EQ(surface.pixel(c.knobX - 4, 94), 0u);
    EXPECT_EQ(surface.pixel(c.knobX + 4, 105), 0u);
  }
}

}  // namespace
}  // namespace halvex::test
